#pragma once

namespace convela {

// Opens each of standard input, output and error that is closed on the null device, so that no
// file the run opens can take its number and receive screen text or keys. Call it first.
void open_closed_standard_streams();

}  // namespace convela
