#include "run/output_files.h"

namespace convela {

namespace {

Text cannot_remove(const Text& name) { return "ERRORE : impossibile eliminare il file " + name; }
Text cannot_create(const Text& name) { return "ERRORE : impossibile creare il file " + name; }

}  // namespace

OutputFiles make_output_files(FileSystem& files) {
  OutputFiles out;
  for (const Text& leftover : {kOutputFile, kIsisMarcFile, kReportFile}) {
    if (files.remove(leftover) == FileStatus::Failed) {
      out.failure = cannot_remove(leftover);
      return out;
    }
  }
  out.ANDOUT = files.create(kOutputFile);
  if (out.ANDOUT == nullptr) {
    out.failure = cannot_create(kOutputFile);
    return out;
  }
  out.REPORT = files.create(kReportFile);
  if (out.REPORT == nullptr) {
    out.failure = cannot_create(kReportFile);
    out.ANDOUT.reset();  // closed first: a file held open cannot be removed everywhere
    files.remove(kOutputFile);
  }
  return out;
}

}  // namespace convela
