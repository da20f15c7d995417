// What the catalogue that imports the exchange file can hold.
#pragma once

namespace convela {

// The longest record the catalogue's master file holds, in the form written (000.ISO's line ends
// not counted): a longer one ends the import there, losing it and every record after it. The
// converted record is measured against it when it is assembled; a longer one is refused (MOTIVO
// TooLong). Not to be mistaken for the check of a downloaded file's stated length
// (run/stated_length_check.h), which compares the leader with the file's size.
inline constexpr long long kCatalogueLongestRecord = 32767;

}  // namespace convela
