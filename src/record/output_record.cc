#include "record/output_record.h"

#include <algorithm>
#include <cstring>

#include "record/exchange_bytes.h"
#include "record/trasformazioni.h"
#include "text/blank.h"
#include "text/byte_scan.h"
#include "text/number_text.h"

namespace convela {

namespace {

constexpr size_t kMaxFieldLength = 9999;  // 4 digits in a directory entry
constexpr size_t kMaxPosition = 99999;    // 5 digits: start positions, record length
constexpr size_t kLineLength = 80;
constexpr std::string_view kLineEnd = "\r\n";

// Why the importing programs could not read a field, the first reason of the list: a field whose
// terminators are out of place (a record cut by a lying directory can give one that holds a
// terminator before its end), one beyond the exchange format's numbers, or, in the 80-byte lines
// of CDS/ISIS, one holding CR LF: an importer reading line by line would end a line there, and
// the record would come apart. None for a sound field.
// `ends_inside`: a terminator or a CR came before the field's last byte; where none did, the
// field's last byte is all there is to look at.
Refusal field_refusal(std::string_view field, size_t start, Target target, bool ends_inside) {
  if (field.empty() || field.back() != kFieldTerminator[0] ||
      (ends_inside && find_either(field, 0, kFieldTerminator[0], kRecordTerminator[0]) != field.size() - 1)) {
    return Refusal::Damaged;
  }
  if (field.size() > kMaxFieldLength || start > kMaxPosition) return Refusal::BeyondLimits;
  if (target == Target::CdsIsis && ends_inside && field.find(kLineEnd) != std::string_view::npos) {
    return Refusal::LineBreak;
  }
  return Refusal::None;
}

// Writes the record's pieces one after another from `at`, in lines of 80 bytes each followed by
// CR LF: the record is written once, already in its lines.
class InLines {
 public:
  explicit InLines(char* at) : at_(at) {}

  void put(const char* bytes, size_t size) {
    if (size >= room_) {
      // The line begun is filled and ended; then whole lines, eighty bytes at a time.
      at_ = end_line(std::copy(bytes, bytes + room_, at_));
      bytes += room_;
      size -= room_;
      for (; size >= kLineLength; bytes += kLineLength, size -= kLineLength) {
        std::memcpy(at_, bytes, kLineLength);
        at_ = end_line(at_ + kLineLength);
      }
      room_ = kLineLength;
    }
    at_ = std::copy(bytes, bytes + size, at_);
    room_ -= size;
  }

  // The last line, holding the remaining 1 to 80 bytes, is ended too.
  void finish() {
    if (room_ != kLineLength) at_ = end_line(at_);
  }

 private:
  static char* end_line(char* at) {
    at[0] = kLineEnd[0];
    at[1] = kLineEnd[1];
    return at + 2;
  }

  char* at_;
  size_t room_ = kLineLength;  // bytes the line being written still takes
};

// Writes the record's pieces one after another from `at`, as they are: the one-line form.
class AsItIs {
 public:
  explicit AsItIs(char* at) : at_(at) {}
  void put(const char* bytes, size_t size) { at_ = std::copy(bytes, bytes + size, at_); }
  void finish() {}

 private:
  char* at_;
};

// The record's pieces in their order: leader, directory and its 1E, data area, the final 1D.
template <typename Form>
void write_record(Form form, const char* leader, std::string_view indice, std::string_view recdati) {
  form.put(leader, kLeaderLength);
  form.put(indice.data(), indice.size());
  form.put(kFieldTerminator.data(), 1);
  form.put(recdati.data(), recdati.size());
  form.put(kRecordTerminator.data(), 1);
  form.finish();
}

// The size of a record of `length` bytes in lines of 80, each ended by CR LF.
size_t in_lines_size(size_t length) {
  return length + (length + kLineLength - 1) / kLineLength * kLineEnd.size();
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
  refusal_ = Refusal::None;
  unshown_.clear();
}

void OutputRecord::put(std::string_view tag, std::string_view data) {
  if (is_blank(data)) return;
  const size_t INIZIO = recdati_size_;  // where the field starts in the data area
  char* const field = room(RECDATI, INIZIO, conversion_room(data.size()));
  bool ends_inside = false;
  const size_t LUNG = static_cast<size_t>(TRASFORMAZIONI(data, target_, field, unshown_, ends_inside) - field);
  recdati_size_ += LUNG;
  const Refusal refusal = field_refusal(std::string_view(field, LUNG), INIZIO, target_, ends_inside);
  if (refusal != Refusal::None) refusal_ = std::min(refusal_, refusal);
  // Once refused, nothing of the record will be written; its directory still grows, so that its
  // length is known.
  // The tag right-aligned in three characters, filled on the left with "0"; length; start.
  char entry[kDirectoryEntryLength];
  if (tag.size() == 3) {  // every tag the conversion writes
    std::copy(tag.begin(), tag.end(), entry);
  } else {
    const size_t fill = tag.size() < 3 ? 3 - tag.size() : 0;
    for (size_t i = 0; i < 3; ++i) entry[i] = i < fill ? '0' : tag[i - fill];
  }
  if (LUNG <= kMaxFieldLength && INIZIO <= kMaxPosition) {
    put_four_digits(entry + 3, static_cast<unsigned>(LUNG));
    put_five_digits(entry + 7, static_cast<unsigned>(INIZIO));
  } else {  // a refused record's entry: its last digits
    put_padded(entry + 3, static_cast<long long>(LUNG), 4, '0');
    put_padded(entry + 7, static_cast<long long>(INIZIO), 5, '0');
  }
  std::memcpy(room(INDICE, indice_size_, sizeof entry), entry, sizeof entry);
  indice_size_ += sizeof entry;
}

bool OutputRecord::finish(Text& out) {
  // The directory ends with 1E, the record with 1D.
  const size_t INDIRBSE = kLeaderLength + indice_size_ + 1;
  const size_t LUNGREC = INDIRBSE + recdati_size_ + 1;
  // Its length, against the exchange format and against what the catalogue holds, comes before
  // a line break in the list of reasons.
  if (LUNGREC > kMaxPosition) {
    refusal_ = std::min(refusal_, Refusal::BeyondLimits);
  } else if (LUNGREC > static_cast<size_t>(kCatalogueLongestRecord)) {
    refusal_ = std::min(refusal_, Refusal::TooLong);
  }
  if (refusal_ != Refusal::None) return false;
  // Leader: record length, status "0", implementation codes "0000", indicator length "0",
  // subfield identifier length "0", base address, "000", entry map "45" and "00".
  constexpr std::string_view kLeader = "000000000000000000004500";
  char leader[kLeaderLength];
  std::copy(kLeader.begin(), kLeader.end(), leader);
  put_five_digits(leader, static_cast<unsigned>(LUNGREC));  // both checked above: at most 99999
  put_five_digits(leader + 12, static_cast<unsigned>(INDIRBSE));
  const size_t start = out.size();
  const std::string_view indice(INDICE.data(), indice_size_);
  const std::string_view recdati(RECDATI.data(), recdati_size_);
  if (target_ == Target::CdsIsis) {
    out.resize(start + in_lines_size(LUNGREC));
    write_record(InLines(out.data() + start), leader, indice, recdati);
  } else {
    out.resize(start + LUNGREC);
    write_record(AsItIs(out.data() + start), leader, indice, recdati);
  }
  return true;
}

}  // namespace convela
