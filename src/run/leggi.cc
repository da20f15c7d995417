#include "run/leggi.h"

#include "run/cancel.h"

namespace convela {

bool LEGGI(RunVariables& run, ReadableFile* NF) {
  ActiveRoutine active(run, "LEGGI");
  const auto size = static_cast<size_t>(run.DIMFILE[static_cast<size_t>(run.I - 1)]);
  run.MV.assign(size, ' ');
  const size_t read = NF == nullptr ? 0 : NF->read(run.MV.data(), size);
  return read == size;
}

}  // namespace convela
