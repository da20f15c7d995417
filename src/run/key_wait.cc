/*
 * Shows a prompt and takes one key, testing it for cancelling before any echo.
 */
#include "run/key_wait.h"

#include "run/cancel.h"

namespace convela {

void key_wait(const RunVariables& run, Console& console) {
  console.show_on_new_line("Press any key to continue...");
  const Key key = console.read_key();
  if (key.is_cancel()) cancel_run(run);
  // Codes below 32 are control characters and are not echoed.
  if (key.code == KeyCode::Character && key.ch >= 32) console.write_character(key.ch);
}

}  // namespace convela
