#include "record/output_record.h"

#include <algorithm>
#include <array>

#include "record/exchange_bytes.h"
#include "record/trasformazioni.h"
#include "text/blank.h"
#include "text/byte_scan.h"

namespace convela {

namespace {

constexpr size_t kMaxFieldLength = 9999;  // 4 digits in a directory entry
constexpr size_t kMaxPosition = 99999;    // 5 digits: start positions, record length
constexpr size_t kLineLength = 80;
constexpr std::string_view kLineEnd = "\r\n";

// "00" to "99", two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// Writes `n` as `width` digits, filled on the left with "0", from `at` on.
void put_digits(char* at, size_t n, size_t width) {
  size_t i = width;
  for (; i >= 2; i -= 2, n /= 100) {
    at[i - 2] = kDigitPairs[2 * (n % 100)];
    at[i - 1] = kDigitPairs[2 * (n % 100) + 1];
  }
  if (i == 1) at[0] = static_cast<char>('0' + n % 10);
}

// A field the importing programs can read: it ends with its terminator and holds no terminator
// before it. A record cut by a lying directory can give one that does not.
bool sound_field(std::string_view field) {
  return !field.empty() &&
         find_either(field, 0, kFieldTerminator[0], kRecordTerminator[0]) == field.size() - 1 &&
         field.back() == kFieldTerminator[0];
}

// A CR LF inside a field's data: in the 80-byte lines of CDS/ISIS an importer reading line by
// line would end a line there, and the record would come apart.
bool holds_line_end(std::string_view field) {
  return field.find(kLineEnd) != std::string_view::npos;
}

// Cuts the record that ends `out` from `start` on into lines of 80 bytes, the last holding the
// remaining 1 to 80, each followed by CR LF. Done in place, from the end backwards.
void in_lines_of_80(Text& out, size_t start) {
  const size_t length = out.size() - start;
  const size_t lines = (length + kLineLength - 1) / kLineLength;
  out.resize(out.size() + lines * kLineEnd.size());
  char* const record = out.data() + start;
  for (size_t line = lines; line-- > 0;) {
    const size_t from = line * kLineLength;
    const size_t bytes = std::min(kLineLength, length - from);
    const size_t to = line * (kLineLength + kLineEnd.size());
    std::copy_backward(record + from, record + from + bytes, record + to + bytes);
    std::copy(kLineEnd.begin(), kLineEnd.end(), record + to + bytes);
  }
}

}  // namespace

namespace {

// Room for `more` bytes after the first `used` of `buffer`, which grows (at least doubling) when
// they do not fit.
char* room(Text& buffer, size_t used, size_t more) {
  if (buffer.size() < used + more) buffer.resize(std::max(used + more, 2 * buffer.size()));
  return buffer.data() + used;
}

}  // namespace

void OutputRecord::start(Target target) {
  target_ = target;
  indice_size_ = 0;
  recdati_size_ = 0;
  refused_ = false;
}

void OutputRecord::put(std::string_view tag, std::string_view data) {
  // Once refused, nothing more of the record will be written.
  if (refused_ || is_blank(data)) return;
  const size_t INIZIO = recdati_size_;  // where the field starts in the data area
  char* const field = room(RECDATI, INIZIO, kMostGrowth * data.size());
  const size_t LUNG = static_cast<size_t>(TRASFORMAZIONI(data, target_, field) - field);
  if (LUNG > kMaxFieldLength || INIZIO > kMaxPosition ||
      !sound_field(std::string_view(field, LUNG)) ||
      (target_ == Target::CdsIsis && holds_line_end(std::string_view(field, LUNG)))) {
    refused_ = true;
    return;
  }
  recdati_size_ += LUNG;
  // The tag right-aligned in three characters, filled on the left with "0".
  char* const entry = room(INDICE, indice_size_, kDirectoryEntryLength);
  indice_size_ += kDirectoryEntryLength;
  const size_t fill = tag.size() < 3 ? 3 - tag.size() : 0;
  for (size_t i = 0; i < 3; ++i) entry[i] = i < fill ? '0' : tag[i - fill];
  put_digits(entry + 3, LUNG, 4);
  put_digits(entry + 7, INIZIO, 5);
}

bool OutputRecord::finish(Text& out) const {
  if (refused_) return false;
  const size_t INDIRBSE = kLeaderLength + indice_size_ + 1;  // the directory ends with 1E
  const size_t LUNGREC = INDIRBSE + recdati_size_ + 1;       // the record ends with 1D
  if (LUNGREC > kMaxPosition) return false;
  const size_t start = out.size();
  out.resize(start + LUNGREC);
  char* at = out.data() + start;
  // Leader: record length, status "0", implementation codes "0000", indicator length "0",
  // subfield identifier length "0", base address, "000", entry map "45" and "00".
  constexpr std::string_view kLeader = "000000000000000000004500";
  at = std::copy(kLeader.begin(), kLeader.end(), at);
  put_digits(at - kLeaderLength, LUNGREC, 5);
  put_digits(at - kLeaderLength + 12, INDIRBSE, 5);
  at = std::copy(INDICE.data(), INDICE.data() + indice_size_, at);
  *at++ = kFieldTerminator[0];
  at = std::copy(RECDATI.data(), RECDATI.data() + recdati_size_, at);
  *at = kRecordTerminator[0];
  if (target_ == Target::CdsIsis) in_lines_of_80(out, start);
  return true;
}

}  // namespace convela
