#include "run/leggi.h"

#include "run/cancel.h"

namespace convela {

void LEGGI(RunVariables& run, FileSystem& files) {
  ActiveRoutine active(run, "LEGGI");
  const auto size = static_cast<size_t>(run.DIMFILE[static_cast<size_t>(run.I)]);
  run.MV.assign(size, ' ');
  files.read(run.NF, run.MV.data(), size);
}

}  // namespace convela
