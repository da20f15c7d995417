// Every reason a file, or one record of it, gets the report's error line, each with the text of
// the "MOTIVO" line the report writes under it. The reasons stand in the order the report looks
// for them: the first that applies is the one named. Where each is found:
// - EmptyFile, TooLarge, Unreadable: reading the file (the run's LEGGI);
// - Xml, WebPage, LengthDiffers, NotIso2709: what the file holds, when the length its leader
//   states is not its size (refusal_of_content and refusal_of_length below; a file that starts as
//   XML or as a web page is named so whatever else failed);
// - Marc21, NoTitle, Damaged, BeyondLimits, TooLong, LineBreak: the record conversion (AREE and
//   the output record);
// - SameRecord: the run, once a record would be written (the records written so far by 001);
// - DiskRefused: writing the output (the gathered writes).
#pragma once

#include <cstdint>
#include <string_view>

#include "record/catalogue_limits.h"
#include "text/text.h"

namespace convela {

enum class Refusal : unsigned char {
  EmptyFile,      // 0 bytes
  TooLarge,       // above 256 MiB: not a downloaded record, and never read
  Unreadable,     // fewer bytes than the listing gave, or a failed read
  Xml,            // an XML download, not ISO 2709
  WebPage,        // a saved web page
  LengthDiffers,  // the record length that leader bytes 1 to 5 state is not the file's size
  NotIso2709,     // any other stated length that does not match
  Marc21,         // a field 245 and no field 200: the OPAC's other format
  NoTitle,        // no field 200: an authority or holdings record, or another format's
  Damaged,        // base address below 25, or a field that breaks the directory
  BeyondLimits,   // a field over 9999 bytes, a start over 99999, a record over 99999
  TooLong,        // a record over 32767 bytes: the catalogue's master file cannot hold it
  LineBreak,      // CR LF inside a field: it would cut one of 000.ISO's 80-byte lines
  SameRecord,     // the 001 of a record already written earlier in the run: saved twice
  DiskRefused,    // the disk refused the write (full, or protected)
  None,           // not refused
};

// Why a record was refused, with the numbers its line names.
struct Motivo {
  Refusal why = Refusal::None;
  long long stated = 0;  // LengthDiffers: leader bytes 1 to 5
  long long size = 0;    // LengthDiffers: the size of the file
  long long earlier_file = 0;    // SameRecord: the file of the copy written, by its number
  long long earlier_record = 0;  // and the copy's number in it (0 for a file's only record)
};

// The first reason that applies of two.
inline Motivo first_of(const Motivo& a, const Motivo& b) { return b.why < a.why ? b : a; }

// What the bytes hold when they are plainly no record: EmptyFile, Xml, WebPage, or None.
Refusal refusal_of_content(std::string_view bytes);
// Why the stated length check failed: LengthDiffers when leader bytes 1 to 5 are digits that are
// not the size, NotIso2709 otherwise.
Motivo refusal_of_length(std::string_view bytes);

// The text of the MOTIVO line, appended to `out`: why, and what to do. `record_id` is the record's
// 001, which SameRecord names.
void append_motivo_text(Text& out, const Motivo& motivo, std::string_view record_id = {});

}  // namespace convela
