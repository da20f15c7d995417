/*
 * Turns a cancel request into a Cancelled exception, which carries the names of the active
 * routines.
 */
#include "run/cancel.h"

namespace convela {

void cancel_run(const RunVariables& run) {
  // Built before the throw, since unwinding pops the names: "A" then "B" gives "Cancelled at: B
  // A".
  std::string message = "Cancelled at: ";
  for (auto name = run.active_routines.rbegin(); name != run.active_routines.rend(); ++name) {
    if (name != run.active_routines.rbegin()) message += " ";
    message += *name;
  }
  throw Cancelled{message};
}

void check_cancel(const RunVariables& run, Console& console) {
  if (console.cancel_requested()) cancel_run(run);
}

}  // namespace convela
