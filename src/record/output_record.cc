#include "record/output_record.h"

#include <algorithm>

#include "record/exchange_bytes.h"
#include "record/trasformazioni.h"
#include "text/blank.h"

namespace convela {

namespace {

constexpr size_t kMaxFieldLength = 9999;  // 4 digits in a directory entry
constexpr size_t kMaxPosition = 99999;    // 5 digits: start positions, record length
constexpr size_t kLineLength = 80;
const Text kLineEnd = "\r\n";

// Writes `n` as `width` digits, filled on the left with "0", over the bytes at `at`.
void put_digits(Text& out, size_t at, size_t n, size_t width) {
  for (size_t i = width; i-- > 0; n /= 10) out[at + i] = static_cast<char>('0' + n % 10);
}

// Leader: record length, status "0", implementation codes "0000", indicator length "0", subfield
// identifier length "0", base address, "000", entry map "45" and "00".
void put_leader(Text& out, size_t at, size_t record_length, size_t base_address) {
  out.replace(at, kLeaderLength, "000000000000000000004500");
  put_digits(out, at, record_length, 5);
  put_digits(out, at + 12, base_address, 5);
}

// A field the importing programs can read: it ends with its terminator and holds no terminator
// before it. A record cut by a lying directory can give one that does not.
bool sound_field(std::string_view field) {
  if (field.empty() || field.back() != kFieldTerminator[0]) return false;
  const std::string_view data = field.substr(0, field.size() - 1);
  return data.find(kFieldTerminator[0]) == std::string_view::npos &&
         data.find(kRecordTerminator[0]) == std::string_view::npos;
}

// The tag right-aligned in 3 characters, filled on the left with "0".
void put_tag(Text& out, size_t at, const Text& tag) {
  const size_t fill = tag.size() < 3 ? 3 - tag.size() : 0;
  for (size_t i = 0; i < 3; ++i) out[at + i] = i < fill ? '0' : tag[i - fill];
}

// Cuts the record that ends `out` from `start` on into lines of 80 bytes, the last holding the
// remaining 1 to 80, each followed by CR LF. Done in place, from the end backwards.
void in_lines_of_80(Text& out, size_t start) {
  const size_t length = out.size() - start;
  const size_t lines = (length + kLineLength - 1) / kLineLength;
  out.resize(out.size() + lines * kLineEnd.size());
  for (size_t line = lines; line-- > 0;) {
    const size_t from = start + line * kLineLength;
    const size_t bytes = std::min(kLineLength, length - line * kLineLength);
    const size_t to = start + line * (kLineLength + kLineEnd.size());
    std::copy_backward(out.begin() + static_cast<long>(from),
                       out.begin() + static_cast<long>(from + bytes),
                       out.begin() + static_cast<long>(to + bytes));
    out.replace(to + bytes, kLineEnd.size(), kLineEnd);
  }
}

}  // namespace

bool assemble_output_record(const RecordVariables& rec, Target target, Text& out) {
  const size_t start = out.size();
  size_t written = 0;
  size_t data_bytes = 0;
  for (const MaybeText& data : rec.ISISDATI) {
    if (is_blank(data)) continue;
    ++written;
    data_bytes += data->size();
  }
  const size_t directory_length = written * kDirectoryEntryLength + 1;
  // Room for the whole record at once: leader and directory are filled in once the fields'
  // lengths are known, the fields are converted in place behind them.
  out.resize(start + kLeaderLength + directory_length + kMostGrowth * data_bytes +
             kRecordTerminator.size());
  char* at = out.data() + start + kLeaderLength + directory_length;

  size_t INIZIO = 0;  // start of the next field in the data area
  size_t entry = start + kLeaderLength;
  for (size_t k = 0; k < rec.ISISDATI.size(); ++k) {
    if (is_blank(rec.ISISDATI[k])) continue;
    char* const field_start = at;
    at = TRASFORMAZIONI(*rec.ISISDATI[k], target, at);
    const size_t length = static_cast<size_t>(at - field_start);
    if (length > kMaxFieldLength || INIZIO > kMaxPosition ||
        !sound_field(std::string_view(field_start, length))) {
      out.resize(start);
      return false;
    }
    put_tag(out, entry, rec.ISISTAG[k].value_or(Text()));
    put_digits(out, entry + 3, length, 4);
    put_digits(out, entry + 7, INIZIO, 5);
    entry += kDirectoryEntryLength;
    INIZIO += length;
  }
  at = std::copy(kRecordTerminator.begin(), kRecordTerminator.end(), at);
  out.resize(static_cast<size_t>(at - out.data()));
  out[entry] = kFieldTerminator[0];

  const size_t LUNGREC = out.size() - start;
  if (LUNGREC > kMaxPosition) {
    out.resize(start);
    return false;
  }
  const size_t INDIRBSE = kLeaderLength + directory_length;
  put_leader(out, start, LUNGREC, INDIRBSE);
  if (target == Target::CdsIsis) in_lines_of_80(out, start);
  return true;
}

}  // namespace convela
