#include "run/leggi.h"

#include "run/cancel.h"

namespace convela {

bool LEGGI(RunVariables& run, ReadAhead& files) {
  ActiveRoutine active(run, "LEGGI");
  FileBytes read = files.next();
  run.DIMFILE[static_cast<size_t>(run.I - 1)] = read.size;
  run.MV.swap(read.bytes);
  files.give_back(std::move(read.bytes));  // the file before, done with
  return read.whole;
}

}  // namespace convela
