/*
 * Runs one conversion and turns its outcome, returned or thrown, into an exit status, restoring
 * the console before any error message is written.
 */
#include "run/program.h"

#include <exception>
#include <string>

#include "run/cancel.h"
#include "run/convela.h"

namespace convela {

int run_program(Platform& platform, const Text& working_folder, const z3950::Server& catalogue) {
  RunVariables run;
  run.working_folder = working_folder;
  run.catalogue = catalogue;
  try {
    const int status = CONVELA(run, platform);
    platform.console.restore();
    return status;
  } catch (const Cancelled& cancelled) {
    platform.console.restore();
    platform.console.write_error("\n" + cancelled.message + "\n");
    return 0;
  } catch (const std::exception& error) {
    platform.console.restore();
    platform.console.write_error(std::string("\nconvela: ") + error.what() + "\n");
  } catch (...) {
    platform.console.restore();
    platform.console.write_error("\nconvela: unexpected failure\n");
  }
  // Reached only from the two failure handlers, which fall through after their message; a cancel
  // has already returned 0, like a success.
  return 1;
}

}  // namespace convela
