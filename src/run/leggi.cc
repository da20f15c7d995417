/*
 * Moves the next file read ahead into the run's buffer and notes its size.
 */
#include "run/leggi.h"

#include "run/cancel.h"

namespace convela {

bool LEGGI(RunVariables& run, ReadAhead& files) {
  ActiveRoutine active(run, "LEGGI");
  FileBytes read = files.next();
  run.DIMFILE[static_cast<size_t>(run.I - 1)] = read.size;
  run.MV.swap(read.bytes);
  return read.whole;
}

}  // namespace convela
