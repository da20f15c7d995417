// The character conversion in one pass, and how it is kept right.
//
// The steps are stated once, as data: kSteps (with the letter rows of letter_table.h). From them:
//   1. the Chain: every byte fed through the steps in turn, each holding back the bytes that may
//      still begin its pattern. It gives exactly what whole-text replacements in turn give, for
//      every input, and is the form that always applies;
//   2. two fast paths, written by hand for the same steps, taken only while the Chain holds
//      nothing back: take_alone (a byte the steps act on without any neighbour taking part, and
//      the non-sorting marks with the blanks around them) and
//      copy_passing with sixteen_bytes (sixteen bytes at a time, with the bytes that stop the
//      copying named by the step they stand for).
// A change to kSteps must change the two fast paths too: the static_assert below kSteps stops the
// build until they are looked at. What checks that all three agree, byte for byte, with the steps
// as stated: TrasformazioniDifferential (millions of random texts against the reference
// chained_conversion of tests/support/chained_trasformazioni.h) and the trasformazioni fuzzer.
// The same scan meets the characters the target lacks (every byte above 7F stops the sixteen-byte
// copy): no step's pattern holds their bytes or reaches across them, so each is given its
// stand-in where it is met, as if after the steps over the whole field (lacking_characters.h).
#include "record/trasformazioni.h"

#include <algorithm>
#include <array>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "record/exchange_bytes.h"
#include "record/lacking_characters.h"
#include "record/letter_table.h"
#include "text/byte_scan.h"

namespace convela {

namespace {

// One replacement step: its pattern and what replaces it.
struct Step {
  std::string_view pattern;
  std::string_view replacement;
};

// The common steps, in order, then the bracket steps of IsisMarc.
constexpr size_t kCommonSteps = 7;
constexpr size_t kAllSteps = 9;
constexpr std::array<Step, kAllSteps> kSteps = {{
    {"\xC2\x88", "<"},   // NSB
    {"\xC2\x89", ">"},   // NSE
    {" <", "<"},         // one blank before "<" goes
    {"< ", "<"},         // one blank after "<" goes
    {"> ", " >"},        // a blank after ">" moves before it
    {"\x1F", "^"},       // subfield delimiter
    {"^b, ", "^b"},      // comma and blank at the start of subfield b
    {"[", "||"},
    {"]", "|"},
}};

// The steps as take_alone and sixteen_bytes were written for. Changing kSteps without them would
// make the fast paths give other bytes than the Chain: change them, then this list.
constexpr bool steps_as_the_fast_paths_know_them() {
  constexpr std::string_view known[kAllSteps][2] = {
      {"\xC2\x88", "<"}, {"\xC2\x89", ">"}, {" <", "<"},  {"< ", "<"}, {"> ", " >"},
      {"\x1F", "^"},      {"^b, ", "^b"},    {"[", "||"}, {"]", "|"}};
  for (size_t i = 0; i < kAllSteps; ++i) {
    if (kSteps[i].pattern != known[i][0] || kSteps[i].replacement != known[i][1]) return false;
  }
  return true;
}
static_assert(steps_as_the_fast_paths_know_them(),
              "kSteps changed: change take_alone and sixteen_bytes (copy_passing) to match");

// Where the converted bytes go: the next free byte of the room made ahead (kMostGrowth times the
// field), shared by everything that writes: the fast paths, the Chain and its letter rows.
struct Cursor {
  char* at;
  void put(char byte) { *at++ = byte; }
};

// The bytes a step holds back because they may still begin its pattern. Fed a byte at a time,
// a chain of steps reads the text once and gives exactly what whole-text replacements in turn
// give (left to right, no overlaps, the replacement never rescanned by its own step).
struct Held {
  std::array<char, 4> bytes;
  size_t count;

  bool start_pattern(std::string_view pattern) const {
    for (size_t k = 0; k < count; ++k) {
      if (bytes[k] != pattern[k]) return false;
    }
    return true;
  }
};

// The bytes that start some step's pattern.
constexpr std::array<bool, 256> step_starts() {
  std::array<bool, 256> starts{};
  for (const Step& step : kSteps) starts[static_cast<unsigned char>(step.pattern[0])] = true;
  return starts;
}
constexpr std::array<bool, 256> kStepStarts = step_starts();

#if !defined(__SSE2__)
// Without sixteen-byte steps: how a byte reaching a chain with nothing held is taken.
enum ByteClass : unsigned char {
  kPasses,   // it starts no pattern and no letter: it passes every step unchanged
  kBlank,    // a blank: it passes unless "<" or C2 (which may open an NSB mark) follows
  kStarts,   // it starts a step's pattern, is above 7F, or is a control byte up to 1E
};

constexpr std::array<ByteClass, 256> byte_classes() {
  std::array<ByteClass, 256> classes{};
  for (size_t b = 0; b < 256; ++b) classes[b] = kStepStarts[b] ? kStarts : kPasses;
  classes[' '] = kBlank;
  for (size_t b = 0x80; b < 256; ++b) classes[b] = kStarts;  // looked at on its own
  for (size_t b = 0; b <= 0x1E; ++b) classes[b] = kStarts;   // a control byte: noted
  return classes;
}
constexpr std::array<ByteClass, 256> kByteClasses = byte_classes();
#endif

// The letter rows, with the pairing of the C3 that capital A with tilde gives (letter_table.h).
class Letters {
 public:
  Letters(Target target, Cursor& out) : codes_(codes_for(target)), out_(out) {}

  void put(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::Plain:
        if (b == 0xC3) {
          state_ = State::Lead;
        } else {
          out_.put(byte);
        }
        return;
      case State::Lead:  // an input C3
        if (codes_.code[b] >= 0) {
          if (gives_lead(codes_, b)) {
            state_ = State::MadeLead;
          } else {
            out_.put(static_cast<char>(codes_.code[b]));
            state_ = State::Plain;
          }
          return;
        }
        break;
      case State::MadeLead:  // the C3 that row 4 gave
        if (pairs_with_given_lead(codes_, b)) {
          out_.put(static_cast<char>(codes_.code[b]));
          state_ = State::Plain;
          return;
        }
        break;
    }
    // The C3 pairs with nothing: it stays, and the byte is taken on its own.
    out_.put('\xC3');
    state_ = State::Plain;
    put(byte);
  }

  void finish() {
    if (state_ != State::Plain) out_.put('\xC3');
    state_ = State::Plain;
  }

  bool idle() const { return state_ == State::Plain; }

 private:
  enum class State { Plain, Lead, MadeLead };

  const LetterCodes& codes_;
  Cursor& out_;  // where the next output byte goes
  State state_ = State::Plain;
};

class Chain {
 public:
  Chain(Target target, Cursor& out)
      : count_(target == Target::IsisMarc ? kAllSteps : kCommonSteps), letters_(target, out) {}

  // Nothing is held back: a byte that starts no pattern would pass every step unchanged.
  bool idle() const { return held_ == 0 && letters_.idle(); }

  void put(char byte) {
    // With nothing held, a byte that starts no step's pattern (a letter's C3, say) passes every
    // step unchanged.
    if (held_ == 0 && !kStepStarts[static_cast<unsigned char>(byte)]) {
      letters_.put(byte);
    } else {
      put(0, byte);
    }
  }

  void finish() {
    for (size_t i = 0; i < count_; ++i) {
      Held& held = held_by_[i];
      const size_t count = held.count;
      held_ -= count;
      held.count = 0;
      for (size_t k = 0; k < count; ++k) put(i + 1, held.bytes[k]);
    }
    letters_.finish();
  }

 private:
  void put(size_t i, char byte) {
    for (; i < count_; ++i) {
      if (held_by_[i].count != 0 || byte == kSteps[i].pattern[0]) {
        hold(i, byte);
        return;
      }
    }
    letters_.put(byte);
  }

  void hold(size_t i, char byte) {
    const Step& step = kSteps[i];
    Held& held = held_by_[i];
    held.bytes[held.count++] = byte;
    ++held_;
    while (!held.start_pattern(step.pattern)) {
      // The pattern cannot start at the first held byte: it goes on, the rest is tried again.
      const char first = held.bytes[0];
      for (size_t k = 1; k < held.count; ++k) held.bytes[k - 1] = held.bytes[k];
      --held.count;
      --held_;
      put(i + 1, first);
      if (held.count == 0) return;
    }
    if (held.count == step.pattern.size()) {
      held_ -= held.count;
      held.count = 0;
      for (const char c : step.replacement) put(i + 1, c);
    }
  }

  std::array<Held, kAllSteps> held_by_{};
  size_t count_;
  size_t held_ = 0;  // bytes held back by all steps together
  Letters letters_;
};

#if defined(__SSE2__)
// Sixteen bytes from `data`, each with the byte after it: which of them stop the copying (a bit
// each), and what the passing ones become.
struct Block {
  int stops;
  __m128i out;
};

template <bool kBrackets>
Block sixteen_bytes(const char* data) {
  const auto byte = [](char b) { return _mm_set1_epi8(b); };
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 1));
  const __m128i delimiter = _mm_cmpeq_epi8(v, byte('\x1F'));
  const __m128i caret_or_delimiter = _mm_or_si128(delimiter, _mm_cmpeq_epi8(v, byte('^')));
  // "<" (3C) and ">" (3E) are the two bytes that give 3E with bit 1 set.
  const __m128i angle = _mm_cmpeq_epi8(_mm_or_si128(v, byte('\x02')), byte('>'));
  const __m128i next_opens =
      _mm_or_si128(_mm_cmpeq_epi8(next, byte('<')), _mm_cmpeq_epi8(next, byte('\xC2')));
  // Steps 6 and 7: a delimiter (or a caret) before "b" may begin "^b, ".
  const __m128i subfield_b = _mm_and_si128(caret_or_delimiter, _mm_cmpeq_epi8(next, byte('b')));
  // Steps 4 and 5: "< " and "> ".
  const __m128i blank_after_angle = _mm_and_si128(angle, _mm_cmpeq_epi8(next, byte(' ')));
  // Step 3: a blank before "<", or before C2, which may begin the mark that becomes "<".
  const __m128i blank_before_angle = _mm_and_si128(_mm_cmpeq_epi8(v, byte(' ')), next_opens);
  // The control bytes up to 1E (the terminators and CR among them), for the caller to note, and
  // every byte above 7F (a letter of the table, the marks C2 88 and C2 89 of steps 1 and 2, a
  // character the target lacks, a byte of no character): read as signed bytes, those below 1F.
  const __m128i control_or_high = _mm_cmplt_epi8(v, byte('\x1F'));
  __m128i stop = _mm_or_si128(_mm_or_si128(control_or_high, subfield_b),
                              _mm_or_si128(blank_after_angle, blank_before_angle));
  if constexpr (kBrackets) {
    // Steps 8 and 9, for IsisMarc only: the brackets.
    stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi8(v, byte('[')), _mm_cmpeq_epi8(v, byte(']'))));
  }
  // Step 6 for the delimiters that pass: 1F becomes "^" (1F and 3F).
  const __m128i out = _mm_add_epi8(v, _mm_and_si128(delimiter, byte('^' - '\x1F')));
  return Block{_mm_movemask_epi8(stop), out};
}

template <bool kBrackets>
size_t copy_passing_sixteen(const char* data, size_t i, size_t size, Cursor& at) {
  for (; i + 17 <= size; i += 16) {
    const Block block = sixteen_bytes<kBrackets>(data + i);
    // Room for the sixteen bytes is there: the output has room for twice the field, and sixteen.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at.at), block.out);
    if (block.stops != 0) {
      const auto passing = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(block.stops)));
      at.at += passing;
      return i + passing;
    }
    at.at += 16;
  }
  if (i < size) {
    // The last bytes, at most sixteen, followed by 0s, which complete no pattern: the last of them
    // is taken as when nothing follows it. What is written past them is written over or given
    // back.
    const size_t rest = size - i;
    alignas(16) char last[32] = {};
    _mm_store_si128(reinterpret_cast<__m128i*>(last), load_short(data + i, rest));
    const Block block = sixteen_bytes<kBrackets>(last);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at.at), block.out);
    const unsigned stops = static_cast<unsigned>(block.stops) & ((1u << rest) - 1u);
    const size_t passing = stops != 0 ? static_cast<size_t>(__builtin_ctz(stops)) : rest;
    at.at += passing;
    i += passing;
  }
  return i;
}
#endif

// With nothing held back: copies, from data[i] on, the bytes that pass every step unchanged, and
// returns the index of the first that does not (or `size`). Sixteen at a time where the processor
// allows it, each with the byte after it, which tells whether it passes. There a subfield
// delimiter is taken too (it becomes "^" unless a "b" follows), and so are the bytes that start a
// pattern their neighbour does not complete: "^", "<" and ">", and, for CDS/ISIS, the brackets.
// Every byte above 7F stops it, for the caller to look at the character there, and so does every
// control byte up to 1E, for the caller to note.
size_t copy_passing(const char* data, size_t i, size_t size, Target target, Cursor& at) {
#if defined(__SSE2__)
  return target == Target::IsisMarc ? copy_passing_sixteen<true>(data, i, size, at)
                                    : copy_passing_sixteen<false>(data, i, size, at);
#else
  (void)target;
  while (i < size) {
    const char byte = data[i];
    const ByteClass kind = kByteClasses[static_cast<unsigned char>(byte)];
    if (kind == kStarts) {
      // A subfield delimiter or a caret, as take_alone takes them: "^" where no "b" follows,
      // "^b" where no comma follows that.
      if ((byte != '\x1F' && byte != '^') || i + 1 == size) break;
      if (data[i + 1] != 'b') {
        at.put('^');
        i += 1;
        continue;
      }
      if (i + 2 == size || data[i + 2] == ',') break;
      at.put('^');
      at.put('b');
      i += 2;
      continue;
    }
    if (kind == kBlank && (i + 1 == size || data[i + 1] == '<' || data[i + 1] == '\xC2')) break;
    at.put(byte);
    ++i;
  }
  return i;
#endif
}

// With nothing held back, a "<" made at rest[k - 1] (from an NSB mark, or standing there, its
// blank before it gone already): the blank after it goes with it (step 4). Where a "<" follows
// that blank, step 3 would take the blank first, and "<<" is what both give. Returns how many
// bytes were taken.
size_t take_opening(std::string_view rest, size_t k, Cursor& at) {
  if (k < rest.size() && rest[k] == ' ') ++k;
  at.put('<');
  return k;
}

// The same for a ">" made at rest[k - 1]: a blank after it moves before it (step 5), unless that
// blank may go to a "<" after it first (step 3).
size_t take_closing(std::string_view rest, size_t k, Cursor& at) {
  if (k < rest.size() && rest[k] == ' ') {
    if (k + 1 < rest.size() && (rest[k + 1] == '<' || rest[k + 1] == '\xC2')) return 0;
    at.put(' ');
    ++k;
  }
  at.put('>');
  return k;
}

// With nothing held back, the bytes at the start of `rest` that the steps act on without any
// neighbour taking part, or with neighbours close enough to be looked at here (the non-sorting
// marks and the blanks around them): written to `at`; returns how many were taken (0: the chain
// must see them). A character the target lacks is never among them: the caller takes it first.
size_t take_alone(std::string_view rest, Target target, const LetterCodes& codes, Cursor& at) {
  if (rest.size() < 2) return 0;
  const auto byte = static_cast<unsigned char>(rest[0]);
  const auto next = static_cast<unsigned char>(rest[1]);
  switch (byte) {
    case 0x1F:  // a subfield delimiter becomes "^"; unless a "b" follows, it starts no "^b, "
    case '^':
      if (next != 'b') {
        at.put('^');
        return 1;
      }
      if (rest.size() >= 3 && rest[2] != ',') {  // "^b" and no comma
        at.put('^');
        at.put('b');
        return 2;
      }
      // "^b, " loses its comma and blank, unless the blank goes first to a "<" after it.
      if (rest.size() >= 4 && rest[2] == ',' && rest[3] == ' ' &&
          (rest.size() == 4 || (rest[4] != '<' && rest[4] != '\xC2'))) {
        at.put('^');
        at.put('b');
        return 4;
      }
      return 0;
    case ' ':  // a blank goes only before "<", or before an NSB mark, which becomes "<"
      if (next == '<') return take_opening(rest, 2, at);
      if (next == 0xC2 && rest.size() >= 3 && rest[2] == '\x88') return take_opening(rest, 3, at);
      if (next == 0xC2 && rest.size() < 3) return 0;
      at.put(' ');
      return 1;
    case '<':
      return take_opening(rest, 1, at);
    case '>':
      return take_closing(rest, 1, at);
    case 0xC2:  // C2 starts no mark unless 88 or 89 follows; it stays as it is
      if (next == 0x88) return take_opening(rest, 2, at);
      if (next == 0x89) return take_closing(rest, 2, at);
      at.put('\xC2');
      return 1;
    case 0xC3:  // a letter of the table, except row 4, whose C3 may pair with the next byte
      if (codes.code[next] < 0) {  // a C3 that begins no letter stays as it is
        at.put('\xC3');
        return 1;
      }
      if (gives_lead(codes, next)) return 0;
      at.put(static_cast<char>(codes.code[next]));
      return 2;
    case '[':
    case ']':  // bars for IsisMarc; as they are for CDS/ISIS
      if (target == Target::CdsIsis) {
        at.put(static_cast<char>(byte));
      } else {
        at.put('|');
        if (byte == '[') at.put('|');
      }
      return 1;
    default:
      if (byte < 0x80) return 0;
      // Above 7F, and no character the target lacks (the caller looked first): a byte of no
      // character, which begins no step's pattern.
      at.put(static_cast<char>(byte));
      return 1;
  }
}

// A character the target lacks, met at field[i]: its stand-in, nothing (an invisible character, a
// mark after a Latin letter), or itself, named. `after_letter` tells whether the last character
// written is a Latin letter, or a mark after one, and follows what is written.
void take_lacking(const LackingCharacter& character, std::string_view field, Target target,
                  bool& after_letter, Cursor& at, UnshownCharacters& unshown) {
  // Dropped as if it were not there: a mark after it still follows the letter before it.
  if (is_invisible(character.code)) return;
  const bool mark = is_combining_diacritic(character.code);
  char* const replaced = mark ? (after_letter ? at.at : nullptr)  // dropped after a Latin letter
                              : stand_in(character.code, target, at.at);
  if (replaced != nullptr) {
    at.at = replaced;
  } else {
    const std::string_view bytes = field.substr(character.at, character.length);
    at.at = std::copy(bytes.begin(), bytes.end(), at.at);
    unshown.add(bytes);
  }
  if (!mark) after_letter = is_latin_letter(character.code);
}

// The second byte of a character of two bytes: 80 to BF.
bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

void common_steps(std::string_view text, Text& out, Text& scratch) {
  out.assign(text);
  // Every pattern of the steps holds one of C2, "<", ">", 1F and "^", and only a step that matched
  // could make one: a text with none of them is what the steps give. Looked for among the bytes
  // outside printable ASCII (C2 and 1F are).
  if (find_unprintable_or(text, 0, '<', '>') == text.size() && find_either(text, 0, '^', '^') == text.size()) {
    return;
  }
  for (size_t k = 0; k < kCommonSteps; ++k) {
    const Step& step = kSteps[k];
    if (out.find(step.pattern) == Text::npos) continue;
    // Left to right, the replacement never looked at again by its own step.
    scratch.clear();
    size_t start = 0;
    for (size_t at = out.find(step.pattern); at != Text::npos; at = out.find(step.pattern, start)) {
      scratch.append(out, start, at - start).append(step.replacement);
      start = at + step.pattern.size();
    }
    scratch.append(out, start, Text::npos);
    out.swap(scratch);
  }
}

char* TRASFORMAZIONI(std::string_view whole, Target target, char* out, UnshownCharacters& unshown,
                     bool& ends_inside) {
  const LetterCodes& codes = codes_for(target);
  ends_inside = false;
  // The field's terminator, where it ends the field as it should, starts and ends no step's
  // pattern and is no character: the rest is converted, and the terminator follows as it is.
  const bool terminated = !whole.empty() && whole.back() == kFieldTerminator[0];
  const std::string_view field = terminated ? whole.substr(0, whole.size() - 1) : whole;
  const char* const data = field.data();
  const size_t size = field.size();
  Cursor at{out};
  // Made only when a byte needs it: most fields never do. Its room is not filled beforehand (an
  // empty std::optional is, on every call).
  static_assert(std::is_trivially_destructible_v<Chain>);
  alignas(Chain) unsigned char chain_room[sizeof(Chain)];
  Chain* chain = nullptr;
  size_t piece = 0;           // where the text after the last character the target lacks starts
  bool after_letter = false;  // the last character written is a Latin letter, or a mark after one
  size_t i = 0;
  while (i < size) {
    const bool idle = chain == nullptr || chain->idle();
    if (idle) {
      i = copy_passing(data, i, size, target, at);
      if (i == size) break;
    }
    const auto byte = static_cast<unsigned char>(data[i]);
    // A letter of the table, the commonest byte above 7F, is one the target has.
    const bool table_letter = byte == 0xC3 && i + 1 < size && codes.code[static_cast<unsigned char>(data[i + 1])] >= 0;
    if (byte <= 0x1E) {
      // A control byte passes every step as it is. A terminator or a CR before the field's last
      // byte is noted: the record may not take the field.
      if ((byte == 0x1E || byte == 0x1D || byte == '\r') && i + 1 < whole.size()) ends_inside = true;
      if (idle) {
        at.put(static_cast<char>(byte));
        ++i;
        continue;
      }
    } else if (byte >= 0xC2 && !table_letter) {
      // A Greek or Cyrillic word, say: its letters stay as they are and are named, one after
      // another, with no look at what stands around them.
      if (kept_and_named(byte) && i + 1 < size && is_continuation(data[i + 1])) {
        if (!idle) chain->finish();
        do {
          at.put(data[i]);
          at.put(data[i + 1]);
          unshown.add(field.substr(i, 2));
          i += 2;
        } while (i + 1 < size && kept_and_named(static_cast<unsigned char>(data[i])) &&
                 is_continuation(data[i + 1]));
        piece = i;
        after_letter = false;
        continue;
      }
      // The steps never look at a character the target lacks: no pattern holds its bytes, nor
      // reaches across it. So what the chain holds goes on first, and the character is taken as
      // if after the steps over the whole field.
      const LackingCharacter character = lacking_character_at(field, i, target);
      if (character.length != 0) {
        if (!idle) chain->finish();
        if (i > piece) {
          after_letter = ends_with_a_letter(field.substr(piece, i - piece), at.at, target);
        }
        take_lacking(character, field, target, after_letter, at, unshown);
        i = piece = i + character.length;
        continue;
      }
    }
    if (idle) {
      if (const size_t taken = take_alone(field.substr(i), target, codes, at)) {
        i += taken;
        continue;
      }
      if (chain == nullptr) chain = new (chain_room) Chain(target, at);
    }
    chain->put(data[i++]);
  }
  if (chain != nullptr) chain->finish();
  if (terminated) at.put(kFieldTerminator[0]);
  return at.at;
}

char* TRASFORMAZIONI(std::string_view field, Target target, char* at, UnshownCharacters& unshown) {
  bool ends_inside = false;
  return TRASFORMAZIONI(field, target, at, unshown, ends_inside);
}

void TRASFORMAZIONI(std::string_view field, Target target, Text& out, UnshownCharacters& unshown) {
  const size_t start = out.size();
  out.resize(start + conversion_room(field.size()));
  char* const first = out.data() + start;
  out.resize(start + static_cast<size_t>(TRASFORMAZIONI(field, target, first, unshown) - first));
}

void TRASFORMAZIONI(std::string_view field, Target target, Text& out) {
  UnshownCharacters unshown;
  TRASFORMAZIONI(field, target, out, unshown);
}

}  // namespace convela
