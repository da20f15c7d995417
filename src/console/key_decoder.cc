/*
 * Decodes the key at the front of a run of terminal bytes. decode_key settles one-byte keys
 * itself, passes ESC to decode_escape, which hands on to the CSI or SS3 decoder, and passes bytes
 * from 80 up to decode_utf8. The answer is a key with the number of bytes it used, or an
 * incomplete result when the bytes run out while more may follow. take_key applies that answer to
 * the caller's buffer, so repeated calls yield the keys in order.
 */
#include "console/key_decoder.h"

#include <vector>

#include "text/utf8.h"

namespace convela {

namespace {


DecodedKey done(KeyCode code, size_t consumed) { return {true, Key{code, 0}, consumed}; }
DecodedKey incomplete() { return {false, Key{}, 0}; }

// Modifier parameter of CSI sequences: 1 + Shift 1 + Alt 2 + Ctrl 4.
bool has_ctrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }
// A modifier of 0, as an empty parameter gives, must fail the first test: 0 - 1 is -1, whose bits
// are all set, and would read as every modifier held.
bool has_alt(int modifier) { return modifier > 1 && ((modifier - 1) & 2) != 0; }
bool has_shift(int modifier) { return modifier > 1 && ((modifier - 1) & 1) != 0; }

KeyCode cursor_key(char final_byte, int modifier) {
  const bool ctrl = has_ctrl(modifier);
  switch (final_byte) {
    case 'A': return KeyCode::Up;
    case 'B': return KeyCode::Down;
    case 'C': return ctrl ? KeyCode::CtrlRight : KeyCode::Right;
    case 'D': return ctrl ? KeyCode::CtrlLeft : KeyCode::Left;
    case 'H': return ctrl ? KeyCode::CtrlHome : KeyCode::Home;
    case 'F': return ctrl ? KeyCode::CtrlEnd : KeyCode::End;
    default: return KeyCode::Other;
  }
}

// CSI n ~ : the VT220 editing keys (1 and 7 Home, 4 and 8 End for tmux, Linux console and rxvt).
KeyCode tilde_key(int number, int modifier) {
  const bool ctrl = has_ctrl(modifier);
  switch (number) {
    case 1: case 7: return ctrl ? KeyCode::CtrlHome : KeyCode::Home;
    case 4: case 8: return ctrl ? KeyCode::CtrlEnd : KeyCode::End;
    case 2: return KeyCode::Ins;
    case 3: return KeyCode::Del;
    case 5: return KeyCode::PgUp;
    case 6: return KeyCode::PgDn;
    default: return KeyCode::Other;
  }
}

// CSI code ; modifier u : the newer keyboard protocols.
KeyCode unicode_key(int code, int modifier) {
  if (code == 127 || code == 8) return has_ctrl(modifier) ? KeyCode::CtrlBackspace : KeyCode::Backspace;
  // Modifier 3 gives 3 - 1 = 2, the Alt bit. Alt is tested before Ctrl, so 7 (both held) gives
  // AltC.
  if ((code == 'c' || code == 'C') && has_alt(modifier)) return KeyCode::AltC;
  if (code == 'c' && has_ctrl(modifier)) return KeyCode::CtrlBreak;
  if (code == 13) return KeyCode::Enter;
  if (code == 27) return KeyCode::Esc;
  if (code == 9) return has_shift(modifier) ? KeyCode::ShiftTab : KeyCode::Tab;
  return KeyCode::Other;
}

DecodedKey decode_csi(std::string_view bytes, bool more_may_follow) {
  // ESC [ parameters (30-3F) intermediates (20-2F) final (40-7E)
  size_t i = 2;
  // One parameter of 0 stands ready, so params[0] and params.back() are valid even for ESC [ A,
  // which has none. ESC [ 1 ; 5 C leaves {1, 5}: 5 - 1 = 4 is Ctrl, so the key is CtrlRight.
  std::vector<int> params(1, 0);
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) {
    if (bytes[i] == ';') {
      params.push_back(0);
    } else if (bytes[i] >= '0' && bytes[i] <= '9' && params.back() < 100000) {
      // A number stops growing once it reaches 100000, so the largest is 99999 * 10 + 9 = 999999
      // and int cannot overflow however many digits arrive.
      params.back() = params.back() * 10 + (bytes[i] - '0');
    }
    ++i;
  }
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  // When nothing more will come, the whole unfinished sequence is used up as one unknown key, so
  // its parameters are not read as typed characters.
  if (i >= bytes.size()) return more_may_follow ? incomplete() : done(KeyCode::Other, bytes.size());
  const char final_byte = bytes[i];
  // The byte that broke the sequence is left for the next call: in ESC [ 1 ESC three bytes are
  // consumed and the second ESC starts a key of its own.
  if (final_byte < 0x40 || final_byte > 0x7E) return done(KeyCode::Other, i);  // broken sequence
  const size_t consumed = i + 1;
  if (final_byte == '[') {  // Linux console function keys: ESC [ [ A
    if (consumed >= bytes.size()) return more_may_follow ? incomplete() : done(KeyCode::Other, consumed);
    return done(KeyCode::Other, consumed + 1);
  }
  const int modifier = params.size() > 1 ? params[1] : 1;
  if (final_byte == '~') return done(tilde_key(params[0], modifier), consumed);
  if (final_byte == 'Z') return done(KeyCode::ShiftTab, consumed);
  if (final_byte == 'u') return done(unicode_key(params[0], modifier), consumed);
  return done(cursor_key(final_byte, modifier), consumed);
}

DecodedKey decode_ss3(std::string_view bytes, bool more_may_follow) {
  // ESC O with nothing to follow is the Esc key and then a typed O, so only the ESC is consumed.
  if (bytes.size() < 3) return more_may_follow ? incomplete() : done(KeyCode::Esc, 1);
  size_t i = 2;
  int modifier = 1;
  if (bytes[i] >= '1' && bytes[i] <= '8') {  // ESC O 5 C, an older form of a modified key
    modifier = bytes[i] - '0';
    if (++i >= bytes.size()) return more_may_follow ? incomplete() : done(KeyCode::Other, i);
  }
  if (bytes[i] == 'M') return done(KeyCode::Enter, i + 1);
  return done(cursor_key(bytes[i], modifier), i + 1);
}

DecodedKey decode_escape(std::string_view bytes, bool more_may_follow) {
  if (bytes.size() == 1) return more_may_follow ? incomplete() : done(KeyCode::Esc, 1);
  switch (bytes[1]) {
    case '[': return decode_csi(bytes, more_may_follow);
    case 'O': return decode_ss3(bytes, more_may_follow);
    case 'c': case 'C': return done(KeyCode::AltC, 2);
    case '\t': return done(KeyCode::ShiftTab, 2);  // the Linux console's back tab
    default: return done(KeyCode::Esc, 1);        // Esc, then the byte as a key of its own
  }
}

// A UTF-8 sequence: characters U+0020 to U+00FF arrive as their 8-bit code, others are ignored;
// a byte that starts or continues no valid sequence is the 8-bit character of that code.
DecodedKey decode_utf8(std::string_view bytes, bool more_may_follow) {
  const Key lone = Key::character(static_cast<unsigned char>(bytes[0]));
  const Utf8Sequence sequence = utf8_sequence(bytes);
  switch (sequence.status) {
    case Utf8Sequence::Invalid: return {true, lone, 1};
    case Utf8Sequence::Incomplete: return more_may_follow ? incomplete() : DecodedKey{true, lone, 1};
    case Utf8Sequence::Valid: break;
  }
  // C3 A9 is U+00E9 and gives Character(233), two bytes consumed. E2 82 AC is U+20AC, which does
  // not fit in 8 bits: it becomes Other and is consumed whole, so its tail is not read as
  // characters.
  if (sequence.code <= 0xFF) {
    return {true, Key::character(static_cast<unsigned char>(sequence.code)), sequence.length};
  }
  return done(KeyCode::Other, sequence.length);
}

}  // namespace

DecodedKey decode_key(std::string_view bytes, bool more_may_follow, DecoderSettings settings) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  switch (b) {
    case 0x1B: return decode_escape(bytes, more_may_follow);
    case 0x0D: case 0x0A: return done(KeyCode::Enter, 1);
    case 0x09: return done(KeyCode::Tab, 1);
    case 0x7F: return done(KeyCode::Backspace, 1);
    case 0x08: return done(settings.erase_is_08 ? KeyCode::Backspace : KeyCode::CtrlBackspace, 1);
    case 0x03: return done(KeyCode::CtrlBreak, 1);  // Ctrl+C stands in for Ctrl+Break
    case 0x17: return done(KeyCode::CtrlW, 1);
    case 0x15: return done(KeyCode::CtrlU, 1);
    case 0x14: return done(KeyCode::CtrlT, 1);
    case 0x19: return done(KeyCode::CtrlY, 1);
    default: break;
  }
  if (b < 0x20) return done(KeyCode::Other, 1);
  if (b < 0x80) return {true, Key::character(b), 1};
  return decode_utf8(bytes, more_may_follow);
}

std::optional<Key> take_key(std::string& pending, bool more_may_follow, DecoderSettings settings) {
  const DecodedKey decoded = decode_key(pending, more_may_follow, settings);
  // The buffer is left untouched, so the caller can append bytes and ask again. A complete key
  // consumes at least one byte, so each success shortens the buffer.
  if (!decoded.complete) return std::nullopt;
  pending.erase(0, decoded.consumed);
  return decoded.key;
}

}  // namespace convela
