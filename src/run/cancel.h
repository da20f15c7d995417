// The cancel keys (Alt+C, Ctrl+Break) end the program at once, at a wait for a key or while the
// run works; the files keep what was written to them.
#pragma once

#include <string>

#include "console/console.h"
#include "run/run_variables.h"

namespace convela {

struct Cancelled {
  std::string message;  // "Cancelled at: " and the active routines, innermost first
};

// Marks a routine active while it runs.
class ActiveRoutine {
 public:
  ActiveRoutine(RunVariables& run, const char* name) : run_(run) {
    run_.active_routines.push_back(name);
  }
  ~ActiveRoutine() { run_.active_routines.pop_back(); }
  ActiveRoutine(const ActiveRoutine&) = delete;
  ActiveRoutine& operator=(const ActiveRoutine&) = delete;

 private:
  RunVariables& run_;
};

[[noreturn]] void cancel_run(const RunVariables& run);

// Looks at the keyboard while the run works; a cancel key ends the run.
void check_cancel(const RunVariables& run, Console& console);

}  // namespace convela
