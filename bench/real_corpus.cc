/*
 * Makes new records by varying real ones, and measures a set of records. generate_like parses the
 * originals with fields_of, leaves out those whose numbers do not hold, and lets Variations pick
 * one at random, copy its fields, alter them and have record_of compute the directory and lengths
 * afresh. Variations first collects title words and subject and author fields from the parsed
 * originals, and draws its replacements from these pools. shape_of uses the same parser, so it
 * leaves out the same records as generate_like.
 */
#include "real_corpus.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace convela::corpus {

namespace {

struct Parsed {
  std::string leader;
  std::vector<Field> fields;
};

// The fields of a well-formed record; nothing when its numbers do not hold.
std::optional<std::vector<Field>> fields_of(const std::string& record) {
  // The least a record can hold: 24 bytes of leader, the directory's terminator and the record's.
  if (record.size() < 26) return std::nullopt;
  const std::size_t base = std::strtoul(record.substr(12, 5).c_str(), nullptr, 10);
  if (base < 25 || base > record.size()) return std::nullopt;
  std::vector<Field> fields;
  // base - 1 is where the directory's terminator stands. With base 49 the entries at 24 and 36 are
  // read, and the loop stops at 48.
  for (std::size_t at = 24; at + 12 <= base - 1; at += 12) {
    const std::size_t length = std::strtoul(record.substr(at + 3, 4).c_str(), nullptr, 10);
    const std::size_t start = std::strtoul(record.substr(at + 7, 5).c_str(), nullptr, 10);
    // The length counts the field's terminator, so 0 cannot be right and would make length - 1
    // below wrap. A length that is no number also reads as 0 and ends here.
    if (length == 0 || base + start + length > record.size()) return std::nullopt;
    fields.push_back({record.substr(at, 3), record.substr(base + start, length - 1)});
  }
  return fields;
}

bool is_subject_or_author(const std::string& tag) {
  // Tags are three characters long, so comparing them as text orders them as numbers: 600 to 607
  // pass, 608 and 676 do not.
  return (tag[0] == '6' && tag < "608") || tag[0] == '7';
}

// Two-byte accented Latin letters (U+00C0 to U+00FF), any of which may stand for another.
bool accented_at(const std::string& text, std::size_t i) {
  return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xC3 &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0xBF;
}

class Variations {
 public:
  Variations(const std::vector<Parsed>& originals, std::uint32_t seed)
      : originals_(originals), random_(seed) {
    for (const Parsed& original : originals_) {
      for (const Field& f : original.fields) {
        if (is_subject_or_author(f.tag)) spare_fields_.push_back(f);
        if (f.tag == "200") title_words(f.data);
      }
    }
  }

  std::string record() {
    const Parsed& original = originals_[below(originals_.size())];
    std::vector<Field> fields = original.fields;
    for (Field& f : fields) {
      if (f.tag == "001" || f.tag == "010" || f.tag == "011") new_digits(f.data);
      if (f.tag == "200" && chance(60)) new_title_word(f.data);
      if (chance(15)) other_accent(f.data);
    }
    // As often one subject or author fewer as one more.
    if (chance(30)) drop_subject_or_author(fields);
    if (chance(30) && !spare_fields_.empty()) add_subject_or_author(fields);
    return record_of(original.leader, fields);
  }

 private:
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

  void title_words(const std::string& title) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= title.size(); ++i) {
      if (i == title.size() || title[i] == ' ' || title[i] == '\x1F') {
        if (i - start >= 3 && title[start] != '\x1F') words_.push_back(title.substr(start, i - start));
        start = i + 1;
      }
    }
  }

  void new_digits(std::string& text) {
    for (char& c : text) {
      if (c >= '0' && c <= '9') c = static_cast<char>('0' + below(10));
    }
  }

  // One word of the title, past subfield a's pair, for a word of another real title.
  void new_title_word(std::string& title) {
    if (words_.empty()) return;
    // Starting at 4 passes the two indicators, the delimiter and the code, so the space found is
    // the first one in the title proper. In a title reading "La casa sul lago" it is casa that
    // gets replaced; a title with no space from there on is left alone.
    const std::size_t from = title.find(' ', std::min<std::size_t>(title.size(), 4));
    if (from == std::string::npos) return;
    const std::size_t end = title.find_first_of(" \x1F", from + 1);
    const std::size_t to = end == std::string::npos ? title.size() : end;
    title.replace(from + 1, to - from - 1, words_[below(words_.size())]);
  }

  // One accented letter for another of the same block.
  void other_accent(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (accented_at(text, i)) {
        // The lead byte C3 stays and only the second byte changes, so the text keeps its length
        // and its UTF-8 form.
        text[i + 1] = static_cast<char>(0xA0 + below(0x20));  // one of U+00E0 to U+00FF
        return;
      }
    }
  }

  void drop_subject_or_author(std::vector<Field>& fields) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (is_subject_or_author(fields[i].tag)) found.push_back(i);
    }
    if (!found.empty()) fields.erase(fields.begin() + static_cast<long>(found[below(found.size())]));
  }

  void add_subject_or_author(std::vector<Field>& fields) {
    const Field& spare = spare_fields_[below(spare_fields_.size())];
    // The spare field goes in after the leading fields whose tags are not greater than its own,
    // which keeps a record in tag order if it was so before.
    std::size_t at = 0;
    while (at < fields.size() && fields[at].tag <= spare.tag) ++at;
    fields.insert(fields.begin() + static_cast<long>(at), spare);
  }

  // A reference: the vector given to the constructor must outlive this object.
  const std::vector<Parsed>& originals_;
  std::mt19937 random_;
  std::vector<Field> spare_fields_;
  std::vector<std::string> words_;
};

}  // namespace

std::vector<GeneratedFile> generate_like(const std::vector<std::string>& originals,
                                         std::size_t count, std::uint32_t seed) {
  std::vector<Parsed> parsed;
  for (const std::string& record : originals) {
    if (std::optional<std::vector<Field>> fields = fields_of(record)) {
      parsed.push_back({record.substr(0, 24), *fields});
    }
  }
  // Without this, record would ask for a number below 0 originals, where n - 1 wraps.
  if (parsed.empty()) return {};
  Variations variations(parsed, seed);
  return numbered_files("real", count, [&] { return variations.record(); });
}

std::vector<std::string> records_in(const std::filesystem::path& folder) {
  std::vector<std::string> records;
  // Throws if the folder cannot be opened. The order of the entries is unspecified, and
  // generate_like picks originals by position, so that order is part of its input.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".mrc") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    records.push_back(bytes.str());
  }
  return records;
}

Shape shape_of(const std::vector<std::string>& records) {
  Shape shape;
  std::size_t bytes = 0, fields = 0, letters = 0, accented = 0;
  for (const std::string& record : records) {
    const std::optional<std::vector<Field>> parsed = fields_of(record);
    if (!parsed) continue;
    ++shape.records;
    bytes += record.size();
    fields += parsed->size();
    for (const Field& f : *parsed) {
      for (std::size_t i = 0; i < f.data.size(); ++i) {
        const auto b = static_cast<unsigned char>(f.data[i]);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
          ++letters;
          // A base letter followed by a combining mark (CC 80 to CD AF) is one accented letter.
          if (i + 1 < f.data.size() && (static_cast<unsigned char>(f.data[i + 1]) == 0xCC ||
                                        static_cast<unsigned char>(f.data[i + 1]) == 0xCD)) {
            ++accented;
          }
        } else if (b >= 0xC3 && b <= 0xC9) {  // U+00C0 to U+024F: Latin letters with marks
          // Only the lead byte counts; the byte after it, 80 to BF, matches neither test. A word
          // like perché thus gives 6 letters, 1 of them accented.
          ++letters;
          ++accented;
        }
      }
    }
  }
  if (shape.records == 0) return shape;
  const double n = static_cast<double>(shape.records);
  shape.bytes_per_record = static_cast<double>(bytes) / n;
  shape.fields_per_record = static_cast<double>(fields) / n;
  shape.accented_share = letters == 0 ? 0 : static_cast<double>(accented) / static_cast<double>(letters);
  return shape;
}

}  // namespace convela::corpus
