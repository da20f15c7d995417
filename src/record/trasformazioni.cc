#include "record/trasformazioni.h"

#include <array>
#include <cstring>

#include "record/letter_table.h"

namespace convela {

namespace {

// One replacement step, fed a byte at a time: it holds back the bytes that may still begin its
// pattern and hands everything else on, so a chain of steps reads the text once and gives
// exactly what whole-text replacements in turn give (left to right, no overlaps, the
// replacement never rescanned by its own step).
struct Step {
  std::string_view pattern;
  std::string_view replacement;
  std::array<char, 4> held{};
  size_t count = 0;
};

// The common steps, in order, then the bracket steps of IsisMarc.
constexpr size_t kCommonSteps = 7;
constexpr size_t kAllSteps = 9;

std::array<Step, kAllSteps> steps_in_order() {
  return {{{"\xC2\x88", "<"},   // NSB
           {"\xC2\x89", ">"},   // NSE
           {" <", "<"},         // one blank before "<" goes
           {"< ", "<"},         // one blank after "<" goes
           {"> ", " >"},        // a blank after ">" moves before it
           {"\x1F", "^"},       // subfield delimiter
           {"^b, ", "^b"},      // comma and blank at the start of subfield b
           {"[", "||"},
           {"]", "|"}}};
}

// Which bytes may start a pattern of some step, or a letter (C3): every other byte, reaching a
// chain with nothing held, passes through unchanged.
constexpr std::array<bool, 256> starting_bytes() {
  std::array<bool, 256> starts{};
  for (const unsigned char b : {0xC2, 0x20, 0x3C, 0x3E, 0x1F, 0x5E, 0x5B, 0x5D, 0xC3}) {
    starts[b] = true;
  }
  return starts;
}
constexpr std::array<bool, 256> kStartingBytes = starting_bytes();

// Each byte after C3 with its letter's code for one target, and the letter's row (from 0).
struct LetterCodes {
  std::array<short, 256> code;  // -1: no row, the two bytes stay
  std::array<unsigned char, 256> row;
};

LetterCodes letter_codes(Target target) {
  LetterCodes codes{};
  codes.code.fill(-1);
  for (size_t row = 0; row < kLetterTable.size(); ++row) {
    const LetterRow& r = kLetterTable[row];
    const int code = target == Target::IsisMarc ? r.isismarc : r.cdsisis;
    if (code < 0) continue;
    codes.code[r.second_byte] = static_cast<short>(code);
    codes.row[r.second_byte] = static_cast<unsigned char>(row);
  }
  return codes;
}

const LetterCodes& codes_for(Target target) {
  static const LetterCodes isismarc = letter_codes(Target::IsisMarc);
  static const LetterCodes cdsisis = letter_codes(Target::CdsIsis);
  return target == Target::IsisMarc ? isismarc : cdsisis;
}

// The letter rows. Applied one after another over the whole text, a row's output byte can pair
// with the next byte for a later row: only row 4 (C3 83, capital A with tilde) gives C3, so the
// C3 it gives takes the next byte when that byte has a row after row 4.
class Letters {
 public:
  Letters(Target target, Text& out) : codes_(codes_for(target)), out_(out) {}

  void put(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::Plain:
        if (b == 0xC3) {
          state_ = State::Lead;
        } else {
          out_ += byte;
        }
        return;
      case State::Lead:  // an input C3
        if (codes_.code[b] >= 0) {
          if (codes_.row[b] == kTildeRow) {
            state_ = State::MadeLead;
          } else {
            out_ += static_cast<char>(codes_.code[b]);
            state_ = State::Plain;
          }
          return;
        }
        break;
      case State::MadeLead:  // the C3 that row 4 gave
        if (codes_.code[b] >= 0 && codes_.row[b] > kTildeRow) {
          out_ += static_cast<char>(codes_.code[b]);
          state_ = State::Plain;
          return;
        }
        break;
    }
    // The C3 pairs with nothing: it stays, and the byte is taken on its own.
    out_ += '\xC3';
    state_ = State::Plain;
    put(byte);
  }

  void finish() {
    if (state_ != State::Plain) out_ += '\xC3';
    state_ = State::Plain;
  }

  bool idle() const { return state_ == State::Plain; }

 private:
  enum class State { Plain, Lead, MadeLead };
  static constexpr unsigned char kTildeRow = 3;  // row 4, from 0

  const LetterCodes& codes_;
  Text& out_;
  State state_ = State::Plain;
};

class Chain {
 public:
  Chain(Target target, Text& out)
      : count_(target == Target::IsisMarc ? kAllSteps : kCommonSteps), letters_(target, out) {}

  void put(char byte) {
    if (held_ == 0 && letters_.idle() && !kStartingBytes[static_cast<unsigned char>(byte)]) {
      plain(byte);
      return;
    }
    put(0, byte);
  }

  void finish() {
    for (size_t i = 0; i < count_; ++i) {
      Step& step = steps_[i];
      const size_t count = step.count;
      held_ -= count;
      step.count = 0;
      for (size_t k = 0; k < count; ++k) put(i + 1, step.held[k]);
    }
    letters_.finish();
  }

 private:
  void plain(char byte) { letters_.put(byte); }

  void put(size_t i, char byte) {
    if (i == count_) {
      letters_.put(byte);
      return;
    }
    Step& step = steps_[i];
    if (step.count == 0 && byte != step.pattern[0]) {
      put(i + 1, byte);
      return;
    }
    step.held[step.count++] = byte;
    ++held_;
    for (;;) {
      const std::string_view held(step.held.data(), step.count);
      if (held == step.pattern) {
        step.count = 0;
        held_ -= held.size();
        for (const char c : step.replacement) put(i + 1, c);
        return;
      }
      if (step.pattern.substr(0, held.size()) == held) return;  // may still become the pattern
      // The pattern cannot start at the first held byte: it goes on, the rest is tried again.
      const char first = step.held[0];
      std::memmove(step.held.data(), step.held.data() + 1, --step.count);
      --held_;
      put(i + 1, first);
      if (step.count == 0) return;
    }
  }

  std::array<Step, kAllSteps> steps_ = steps_in_order();
  size_t count_;
  size_t held_ = 0;  // bytes held back by all steps together
  Letters letters_;
};

}  // namespace

void TRASFORMAZIONI(std::string_view field, Target target, Text& out) {
  Chain chain(target, out);
  for (const char byte : field) chain.put(byte);
  chain.finish();
}

}  // namespace convela
