#include "run/output_files.h"

#include <array>

namespace convela {

namespace {

Text cannot_remove(const Text& name) { return "ERRORE : impossibile eliminare il file " + name; }
Text cannot_create(const Text& name) { return "ERRORE : impossibile creare il file " + name; }
Text already_there(const Text& name) {
  return "ERRORE : esiste gia' " + name + ": spostarlo o eliminarlo prima di convertire";
}

// Where an earlier run's output waits while this run's are made.
Text aside(const Text& name) { return name + ".precedente"; }

const std::array<Text, 4> kLeftovers = {kOutputFile, kIsisMarcFile, kReportFile, kListFile};

// The earlier outputs put aside so far, by their place in kLeftovers.
struct PutAside {
  std::array<bool, 4> moved{};

  void rename_back(FileSystem& files) const {
    for (size_t k = 0; k < kLeftovers.size(); ++k) {
      if (moved[k]) files.rename(aside(kLeftovers[k]), kLeftovers[k]);
    }
  }
  void remove(FileSystem& files) const {
    for (size_t k = 0; k < kLeftovers.size(); ++k) {
      if (moved[k]) files.remove(aside(kLeftovers[k]));
    }
  }
};

}  // namespace

OutputFiles make_output_files(FileSystem& files) {
  OutputFiles out;
  // A file or folder of an aside name that is there before the run is not this run's to remove
  // or to replace: the cataloguer's own, or what a run killed on the way left.
  for (const Text& leftover : kLeftovers) {
    if (files.exists(aside(leftover))) {
      out.failure = already_there(aside(leftover));
      out.advice.clear();
      return out;
    }
  }
  for (const Text& leftover : kLeftovers) {
    if (!files.can_be_removed(leftover)) {
      out.failure = cannot_remove(leftover);
      return out;
    }
  }
  PutAside put;
  for (size_t k = 0; k < kLeftovers.size(); ++k) {
    const FileStatus moved = files.rename(kLeftovers[k], aside(kLeftovers[k]));
    if (moved == FileStatus::Failed) {
      put.rename_back(files);
      out.failure = cannot_remove(kLeftovers[k]);
      return out;
    }
    put.moved[k] = moved == FileStatus::Ok;
  }
  const auto made = [&](std::unique_ptr<WritableFile>& file, const Text& name) {
    file = files.create(name);
    if (file != nullptr) return true;
    out.failure = cannot_create(name);
    return false;
  };
  if (made(out.ANDOUT, kOutputFile) && made(out.REPORT, kReportFile) && made(out.LIST, kListFile)) {
    put.remove(files);
    return out;
  }
  // Closed first: a file held open cannot be removed everywhere.
  const bool iso = out.ANDOUT != nullptr;
  const bool report = out.REPORT != nullptr;
  out.ANDOUT.reset();
  out.REPORT.reset();
  out.LIST.reset();
  if (iso) files.remove(kOutputFile);
  if (report) files.remove(kReportFile);
  put.rename_back(files);
  return out;
}

}  // namespace convela
