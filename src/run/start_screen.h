#pragma once

#include "console/console.h"

namespace convela {

// Where the form stands on the start screen.
constexpr int kFormRow = 26;
constexpr int kHintRow = 28;
constexpr int kLibraryFieldCol = 32;
constexpr int kOptionFieldCol = 49;
constexpr int kInsertIndicatorRow = 0;
constexpr int kInsertIndicatorCol = 60;

// Clears the console, sets the normal cursor and shows the 24 lines of the start screen.
void show_start_screen(Console& console);

// How many rows the start screen has scrolled up so that the form row and the hint row show on
// a console of fewer than 29 rows: the form's rows are counted from the unscrolled screen.
int scroll_for_form(Console& console);

}  // namespace convela
