/*
 * Builds UNIMARC files from a seed: Generator draws words, wraps them in subfields and fields, and
 * hands the field list to record_of, which works out the directory and the leader's numbers. Some
 * finished records are then given other endings or damaged. One random engine feeds every draw, so
 * adding, removing or reordering a draw changes the rest of the corpus for the same seed. generate
 * makes one Generator, and numbered_files asks it for one file after another. record_of and
 * numbered_files hold no random state.
 */
#include "corpus.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace convela::corpus {

namespace {

// A hex escape takes in as many hex digits as follow it, so a literal is split where the next
// letter is one: in the Spanish word the a after \xB1 would otherwise be read as part of the
// escape.
const char* const kWords[] = {
    "La", "casa", "sul", "lago", "storia", "d'Italia", "citt\xC3\xA0", "perch\xC3\xA9", "caf\xC3\xA8",
    "Citt\xC3\xA0", "\xC3\x88" "poca", "Fran\xC3\xA7" "ois", "Espa\xC3\xB1" "a", "M\xC3\xBC" "nchen",
    "Stra\xC3\x9F" "e", "\xC3\x85" "se", "d\xC3\xA9j\xC3\xA0", "[s.l.]", "[s.n.]", "1999", "ed.",
    "Roma", "Firenze", "Giunti", "vol.", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
    "e\xCC\x80", "n\xC2\xBA", "\xC3\x97", "<<", ">>", "O'Brien", "\"virgolette\"", "\t", "x,", "y;"};

const char* const kMappedTags[] = {"200", "205", "210", "215", "300", "316", "326", "010", "700",
                                   "701", "702", "710", "711", "712", "720", "721", "722", "600",
                                   "601", "606", "607", "676", "463", "464", "101", "102", "410"};
const char* const kDroppedTags[] = {"001", "005", "100", "105", "181", "225", "327", "421", "461",
                                    "599", "608", "703", "730", "790", "801", "856", "899", "960"};
const char kCodes[] = "abcdefghvxyz12349";

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  // Both ends of the distribution are included, so this gives 0 to n - 1. n must be at least 1, as
  // 0 would wrap around.
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

  std::string words(std::size_t most) {
    std::string text;
    const std::size_t n = 1 + below(most);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) text += ' ';
      text += kWords[below(std::size(kWords))];
    }
    if (chance(10)) text = "\xC2\x88" + text.substr(0, 3) + " \xC2\x89" + text;  // NSB article NSE
    return text;
  }

  std::string subfield(char code) { return std::string("\x1F") + code + words(6); }

  std::string field(const std::string& tag) {
    std::string text = chance(70) ? "  " : std::string(1, static_cast<char>('0' + below(3))) + " ";
    if (tag == "676") {
      // Only the delimiter and the code are kept from subfield a, with for instance 853.91 put
      // after them. The words it drew are thrown away, but their draws still move the engine on.
      text += subfield('a').substr(0, 2) + std::to_string(below(999)) + "." + std::to_string(below(99));
      if (chance(40)) text += subfield('c');
      if (chance(60)) text += "\x1Fv" + std::to_string(14 + below(10));
      return text;
    }
    if (tag[0] == '7') {
      text += subfield('a') + (chance(50) ? subfield('b') : "");
      if (chance(85)) text += "\x1F" "3IT\\ICCU\\CFIV\\" + std::to_string(below(999999));
      if (chance(40)) text += "\x1F" "4070";
      return text;
    }
    if (tag[0] == '6' && tag != "676") {
      text += subfield('a');
      for (std::size_t i = below(4); i > 0; --i) text += subfield('x');
      if (chance(30)) text += subfield('y');
      if (chance(85)) text += "\x1F" "2FIR";
      if (chance(50)) text += "\x1F" "3CFIC" + std::to_string(below(99999));
      return text;
    }
    if (tag == "463" || tag == "464" || tag == "410") {
      if (chance(50)) text += "\x1F" "1001IT\\ICCU\\X";
      text += subfield('a');
      if (chance(60)) text += "\x1F" "1200" + words(2);
      if (chance(40)) text += "\x1F" "3Z";
      return text;
    }
    if (tag == "101" || tag == "102") {
      for (std::size_t i = 1 + below(3); i > 0; --i) text += std::string("\x1F" "a") + (chance(50) ? "ita" : "eng");
      return text;
    }
    const std::size_t subfields = chance(5) ? 0 : 1 + below(4);
    for (std::size_t i = 0; i < subfields; ++i) {
      // sizeof counts the closing NUL of kCodes, so one is taken off to keep it from being drawn
      // as a code.
      text += subfield(i == 0 ? 'a' : kCodes[below(sizeof kCodes - 1)]);
    }
    // At most 3999 bytes of filler: with the subfields around it the field stays below 9999, the
    // most the directory's four length digits can hold.
    if (chance(3)) text += "\x1F" "a" + std::string(1500 + below(2500), 'x');  // a long note
    if (chance(5)) text += "\x1F" "b, " + words(2);
    return text;
  }

  std::string record() {
    std::vector<Field> fields;
    // Pushed first, so that a title inserted at position 1 below comes right after it.
    fields.push_back({"001", "IT\\ICCU\\CFI\\" + std::to_string(below(9999999))});
    for (std::size_t i = 2 + below(14); i > 0; --i) {
      const std::string tag = chance(75) ? kMappedTags[below(std::size(kMappedTags))]
                                         : kDroppedTags[below(std::size(kDroppedTags))];
      fields.push_back({tag, field(tag)});
    }
    // Every bibliographic record has a title; one drawn without gets a plain one (no draw, so the
    // rest of the corpus stays as it was).
    const bool titled = std::any_of(fields.begin(), fields.end(), [](const Field& f) { return f.tag == "200"; });
    if (!titled) fields.insert(fields.begin() + 1, {"200", "1 \x1F" "aTitolo"});
    return record_of("00000nam0 2200000   450 ", fields);
  }

  // The endings a downloaded file may have, and now and then a damaged record.
  std::string file() {
    std::string bytes = record();
    // Each numbered case comes up once in twenty draws on average, so about three files in four
    // are the record as built.
    switch (below(20)) {
      case 0: return bytes + "\n";                          // 1E 1D 0A: one byte over
      case 1: return bytes + "   ";                         // trailing blanks
      case 2: return bytes.substr(0, bytes.size() - 7);     // cut short: fails the check
      case 3: bytes.replace(12, 5, "00013"); return bytes;  // base address too small
      case 4: bytes.replace(0, 5, "77777"); return bytes;   // wrong length, still ends 1E 1D
      default: return bytes;
    }
  }

 private:
  std::mt19937 random_;
};

}  // namespace

std::string record_of(const std::string& leader, const std::vector<Field>& fields) {
  std::string directory, data;
  for (const Field& f : fields) {
    char entry[16];
    // The offset is data.size() before this field is appended. For tag 200, nine bytes of data
    // after 20 bytes of earlier fields give 200001000020: length 0010 with the terminator, start
    // 00020. The widths are minimums, so callers must keep a field within 9999 bytes and an offset
    // within 99999 for the entry to stay 12 bytes long.
    std::snprintf(entry, sizeof entry, "%3.3s%04zu%05zu", f.tag.c_str(), f.data.size() + 1,
                  data.size());
    directory += entry;
    data += f.data + "\x1E";
  }
  directory += "\x1E";
  data += "\x1D";
  char numbers[8];
  std::string out = leader;
  // 24 is the leader's length, so the leader passed in must have that size. One field of 9 bytes
  // gives a directory of 13 and data of 11: length 00048, base address 00037.
  std::snprintf(numbers, sizeof numbers, "%05zu", 24 + directory.size() + data.size());
  out.replace(0, 5, numbers);
  std::snprintf(numbers, sizeof numbers, "%05zu", 24 + directory.size());
  out.replace(12, 5, numbers);
  return out + directory + data;
}

std::vector<GeneratedFile> numbered_files(const char* prefix, std::size_t count,
                                          const std::function<std::string()>& bytes) {
  std::vector<GeneratedFile> files;
  files.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%06zu.mrc", prefix, i + 1);
    files.push_back({name, bytes()});
  }
  return files;
}

std::vector<GeneratedFile> generate(std::size_t count, std::uint32_t seed) {
  Generator generator(seed);
  return numbered_files("gen", count, [&] { return generator.file(); });
}

}  // namespace convela::corpus
