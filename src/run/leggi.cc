#include "run/leggi.h"

#include "run/cancel.h"

namespace convela {

bool LEGGI(RunVariables& run, FileSystem& files) {
  ActiveRoutine active(run, "LEGGI");
  const auto size = static_cast<size_t>(run.DIMFILE[static_cast<size_t>(run.I)]);
  run.MV.assign(size, ' ');
  return files.read(run.NF, run.MV.data(), size) == size;
}

}  // namespace convela
