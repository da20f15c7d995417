// The run's outputs, made before any file of "UNIMARC" is read: the leftovers of an earlier run
// put aside, "000.ISO", "REPORT.TXT" and "ELENCO.CSV" created, then the leftovers removed. When a
// step fails (a protected folder, a file held open by another program, a folder of that name),
// nothing is converted, and every output of the earlier run stays exactly as it was: the run
// must never report records that went nowhere, nor lose the last run's result.
#pragma once

#include <memory>

#include "platform/file_system.h"
#include "text/text.h"

namespace convela {

inline const Text kOutputFile = "000.ISO";
inline const Text kIsisMarcFile = "000.MRC";
inline const Text kReportFile = "REPORT.TXT";
inline const Text kListFile = "ELENCO.CSV";

// What the screen shows below a failure of make_output_files.
inline const Text kProtectedFolderAdvice =
    "Controllare che la cartella non sia protetta in scrittura e che il file non sia aperto in "
    "un altro programma.";

struct OutputFiles {
  std::unique_ptr<WritableFile> ANDOUT;  // "000.ISO"
  std::unique_ptr<WritableFile> REPORT;  // "REPORT.TXT"
  std::unique_ptr<WritableFile> LIST;    // "ELENCO.CSV"
  // Empty when all were made; otherwise the message naming the first file that failed, and
  // none is open.
  Text failure;
  // What the screen shows below the failure.
  Text advice = kProtectedFolderAdvice;
};

// The earlier run's "000.ISO", "000.MRC", "REPORT.TXT" and "ELENCO.CSV" (a missing one is no
// error), looked at in that order: when anything already stands where one of them would be put
// aside ("000.ISO.precedente", ...), or when one of them cannot be removed, the failure names it
// and nothing is touched. Otherwise each is renamed aside, the new "000.ISO", "REPORT.TXT" and
// "ELENCO.CSV" are created, and only then are the ones put aside removed. When a rename or a
// creation fails, what was created is removed again and what was put aside is renamed back.
OutputFiles make_output_files(FileSystem& files);

// The message of a failed final rename; the screen shows it and the report ends with it.
inline const Text kRenameFailure =
    "ERRORE : impossibile rinominare il file 000.ISO in 000.MRC: i record sono in 000.ISO";

}  // namespace convela
