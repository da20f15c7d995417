/*
 * Byte strings go to decode_key, and the tests check which key comes out, how many bytes it takes
 * and whether it is complete. The second argument says whether more bytes may still arrive, which
 * decides between waiting for the rest and settling for what is there. Whole sequences come first,
 * then cut ones, then the one setting that changes a key.
 */
#include <gtest/gtest.h>

#include "console/key_decoder.h"

namespace convela {
namespace {

struct Case {
  const char* bytes;
  KeyCode code;
  // Bytes the key takes from the front; fewer than the input holds where the rest belongs to the
  // next key, as 1 of the 2 in ESC x.
  size_t consumed;
  // A row that leaves this out expects a key whose character is 0.
  unsigned char ch = 0;
};

TEST(KeyDecoder, SequencesOfTheCommonTerminals) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x1Bc" would be
  // one escape, while "\x1Bx" needs no split.
  const Case cases[] = {
      {"\x1B[A", KeyCode::Up, 3},        {"\x1B[B", KeyCode::Down, 3},
      {"\x1B[C", KeyCode::Right, 3},     {"\x1B[D", KeyCode::Left, 3},
      {"\x1BOA", KeyCode::Up, 3},        {"\x1BOD", KeyCode::Left, 3},
      {"\x1B[H", KeyCode::Home, 3},      {"\x1B[F", KeyCode::End, 3},
      {"\x1BOH", KeyCode::Home, 3},      {"\x1BOF", KeyCode::End, 3},
      {"\x1B[1~", KeyCode::Home, 4},     {"\x1B[4~", KeyCode::End, 4},
      {"\x1B[7~", KeyCode::Home, 4},     {"\x1B[8~", KeyCode::End, 4},
      {"\x1B[5~", KeyCode::PgUp, 4},     {"\x1B[6~", KeyCode::PgDn, 4},
      {"\x1B[2~", KeyCode::Ins, 4},      {"\x1B[3~", KeyCode::Del, 4},
      {"\x1B[Z", KeyCode::ShiftTab, 3},  {"\x1B\t", KeyCode::ShiftTab, 2},
      {"\x1B[1;5H", KeyCode::CtrlHome, 6}, {"\x1B[1;5F", KeyCode::CtrlEnd, 6},
      {"\x1B[1;5~", KeyCode::CtrlHome, 6}, {"\x1B[4;5~", KeyCode::CtrlEnd, 6},
      {"\x1B[1;5D", KeyCode::CtrlLeft, 6}, {"\x1B[1;5C", KeyCode::CtrlRight, 6},
      {"\x1BO5C", KeyCode::CtrlRight, 4},  {"\x1B[1;2C", KeyCode::Right, 6},
      {"\x1B[127;5u", KeyCode::CtrlBackspace, 8}, {"\x1B[99;3u", KeyCode::AltC, 7},
      {"\x1BOM", KeyCode::Enter, 3},     {"\r", KeyCode::Enter, 1},
      {"\n", KeyCode::Enter, 1},         {"\t", KeyCode::Tab, 1},
      {"\x7F", KeyCode::Backspace, 1},   {"\x08", KeyCode::CtrlBackspace, 1},
      {"\x03", KeyCode::CtrlBreak, 1},   {"\x17", KeyCode::CtrlW, 1},
      {"\x15", KeyCode::CtrlU, 1},       {"\x14", KeyCode::CtrlT, 1},
      {"\x19", KeyCode::CtrlY, 1},       {"\x1B" "c", KeyCode::AltC, 2},
      {"\x1B" "C", KeyCode::AltC, 2},    {"\x01", KeyCode::Other, 1},
      {"\x1B[15~", KeyCode::Other, 5},   {"\x1B[[A", KeyCode::Other, 4},
      {"\x1B[?1;2c", KeyCode::Other, 7},
      // ESC followed by a byte that starts no sequence: Esc, and the byte stays for the next key.
      {"\x1Bx", KeyCode::Esc, 1},        {"\x1B\x1B", KeyCode::Esc, 1},
      // Characters: ASCII, UTF-8 up to U+00FF as the 8-bit code, other bytes as themselves.
      {"a", KeyCode::Character, 1, 'a'}, {" ", KeyCode::Character, 1, ' '},
      {"\xC3\xA9", KeyCode::Character, 2, 0xE9}, {"\xC2\xA0", KeyCode::Character, 2, 0xA0},
      {"\xE3x", KeyCode::Character, 1, 0xE3},
      {"\xE2\x82\xAC", KeyCode::Other, 3},       {"\xF0\x9F\x98\x80", KeyCode::Other, 4},
      {"\xFF", KeyCode::Character, 1, 0xFF},     {"\xC3(", KeyCode::Character, 1, 0xC3},
  };
  for (const Case& c : cases) {
    // The length is taken up to the first NUL, so a row cannot hold a zero byte.
    const std::string_view bytes(c.bytes);
    // Even with more bytes possible, each row has to be decided at once.
    const DecodedKey d = decode_key(bytes, true);
    ASSERT_TRUE(d.complete) << key_name(Key{c.code, c.ch});
    EXPECT_EQ(d.key, (Key{c.code, c.ch})) << "got " << key_name(d.key) << " for case "
                                            << key_name(Key{c.code, c.ch});
    EXPECT_EQ(d.consumed, c.consumed) << key_name(d.key);
  }
}

TEST(KeyDecoder, SplitReadsAndLoneEsc) {
  // Prefixes of a sequence wait for more bytes while more may follow.
  for (const char* prefix : {"\x1B", "\x1B[", "\x1B[1", "\x1B[1;", "\x1B[1;5", "\x1BO", "\xC3",
                             "\xE2\x82"}) {
    EXPECT_FALSE(decode_key(prefix, true).complete) << prefix;
  }
  // When nothing more can come, a lone ESC is the Esc key.
  const DecodedKey esc = decode_key("\x1B", false);
  EXPECT_TRUE(esc.complete);
  EXPECT_EQ(esc.key.code, KeyCode::Esc);
  // A lead byte whose continuation never comes is a character with its own value, as when "("
  // follows it in the table.
  EXPECT_EQ(decode_key("\xC3", false).key, Key::character(0xC3));
  EXPECT_TRUE(decode_key("\x1B[1;5", false).complete);
  // Fed byte by byte, a sequence completes only at its last byte.
  const std::string seq = "\x1B[1;5C";
  // Lengths 1 to 5 of the six bytes.
  for (size_t n = 1; n < seq.size(); ++n) EXPECT_FALSE(decode_key(seq.substr(0, n), true).complete);
  EXPECT_EQ(decode_key(seq, true).key.code, KeyCode::CtrlRight);
}

TEST(KeyDecoder, EraseCharacter08IsBackspace) {
  // With default settings the same byte is Ctrl+Backspace, as the table above expects.
  EXPECT_EQ(decode_key("\x08", true, DecoderSettings{true}).key.code, KeyCode::Backspace);
}

}  // namespace
}  // namespace convela
