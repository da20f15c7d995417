// The run's two outputs, made before any file of "UNIMARC" is read: the leftovers of an earlier
// run removed, then "000.ISO" and "REPORT.TXT" created. When one of these steps fails (a protected
// folder, a file held open by another program, a folder of that name), nothing is converted: the
// run must never report records that went nowhere.
#pragma once

#include <memory>

#include "platform/file_system.h"
#include "text/text.h"

namespace convela {

inline const Text kOutputFile = "000.ISO";
inline const Text kIsisMarcFile = "000.MRC";
inline const Text kReportFile = "REPORT.TXT";

struct OutputFiles {
  std::unique_ptr<WritableFile> ANDOUT;  // "000.ISO"
  std::unique_ptr<WritableFile> REPORT;  // "REPORT.TXT"
  // Empty when both were made; otherwise the message naming the first file that failed, and
  // neither file is open.
  Text failure;
};

// Removes "000.ISO", "000.MRC" and "REPORT.TXT" (a missing one is no error), then creates
// "000.ISO" and "REPORT.TXT". On the first step that fails it stops, removes again what it had
// created, and says which file failed.
OutputFiles make_output_files(FileSystem& files);

// What the screen shows below a failure of make_output_files.
inline const Text kProtectedFolderAdvice =
    "Controllare che la cartella non sia protetta in scrittura e che il file non sia aperto in "
    "un altro programma.";

// The message of a failed final rename; the screen shows it and the report ends with it.
inline const Text kRenameFailure =
    "ERRORE : impossibile rinominare il file 000.ISO in 000.MRC: i record sono in 000.ISO";

}  // namespace convela
