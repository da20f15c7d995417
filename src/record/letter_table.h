#pragma once

#include <array>
#include <cstddef>

#include "record/conversion_settings.h"

namespace convela {

// One accented letter: its UTF-8 bytes C3 xx and the single byte each target reads.
struct LetterRow {
  unsigned char second_byte;  // the byte after C3
  unsigned char isismarc;     // ISO 8859-1
  int cdsisis;                // the CDS/ISIS code, or -1 where the two bytes stay
};

// The 49 rows, in the order they are applied.
// Most small letters, C with cedilla and N with tilde take their code page 850 codes for CDS/ISIS;
// the other capitals keep ISO 8859-1. The sharp s has no CDS/ISIS code.
inline constexpr std::array<LetterRow, 49> kLetterTable = {{
    {0x80, 0xC0, 0xC0}, {0x81, 0xC1, 0xC1}, {0x82, 0xC2, 0xC2}, {0x83, 0xC3, 0xC3},  // A
    {0x84, 0xC4, 0xC4}, {0x87, 0xC7, 0x80},                                          // A, C
    {0x88, 0xC8, 0xC8}, {0x89, 0xC9, 0xC9}, {0x8A, 0xCA, 0xCA}, {0x8B, 0xCB, 0xCB},  // E
    {0x8C, 0xCC, 0xCC}, {0x8D, 0xCD, 0xCD}, {0x8E, 0xCE, 0xCE}, {0x8F, 0xCF, 0xCF},  // I
    {0x91, 0xD1, 0xA5},                                                              // N
    {0x92, 0xD2, 0xD2}, {0x93, 0xD3, 0xD3}, {0x94, 0xD4, 0xD4}, {0x95, 0xD5, 0xD5},  // O
    {0x96, 0xD6, 0xD6},                                                              // O
    {0x99, 0xD9, 0xD9}, {0x9A, 0xDA, 0xDA}, {0x9B, 0xDB, 0xDB}, {0x9C, 0xDC, 0xDC},  // U
    {0xA0, 0xE0, 0x85}, {0xA1, 0xE1, 0xA0}, {0xA2, 0xE2, 0x83}, {0xA3, 0xE3, 0xE3},  // a
    {0xA4, 0xE4, 0x84}, {0xA7, 0xE7, 0x87},                                          // a, c
    {0xA8, 0xE8, 0x8A}, {0xA9, 0xE9, 0x82}, {0xAA, 0xEA, 0x88}, {0xAB, 0xEB, 0x89},  // e
    {0xAC, 0xEC, 0x8D}, {0xAD, 0xED, 0xA1}, {0xAE, 0xEE, 0x8C}, {0xAF, 0xEF, 0x8B},  // i
    {0xB1, 0xF1, 0xA4},                                                              // n
    {0xB2, 0xF2, 0x95}, {0xB3, 0xF3, 0xA2}, {0xB4, 0xF4, 0x93}, {0xB5, 0xF5, 0xF5},  // o
    {0xB6, 0xF6, 0x94},                                                              // o
    {0xB9, 0xF9, 0x97}, {0xBA, 0xFA, 0xA3}, {0xBB, 0xFB, 0x96}, {0xBC, 0xFC, 0x81},  // u
    {0x9F, 0xDF, -1},                                                                // sharp s
}};

// Each byte after C3 with its letter's code for one target, and the letter's row (from 0).
struct LetterCodes {
  std::array<short, 256> code;  // -1: no row, the two bytes stay
  std::array<unsigned char, 256> row;
};

constexpr LetterCodes letter_codes(Target target) {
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

inline constexpr LetterCodes kIsisMarcCodes = letter_codes(Target::IsisMarc);
inline constexpr LetterCodes kCdsIsisCodes = letter_codes(Target::CdsIsis);

inline const LetterCodes& codes_for(Target target) {
  return target == Target::IsisMarc ? kIsisMarcCodes : kCdsIsisCodes;
}

// The rows are applied one after another over the whole text, so a row's output byte can pair
// with the byte after it for a later row. Only one row's code is C3, the first byte of every
// letter of the table: row 4, capital A with tilde (C3 83, code C3 in both targets). The C3 it
// gives takes the next byte when that byte is the second byte of a later row, and the two become
// that row's letter. The rule's only statement: the two questions below, asked by the letter
// conversion, its fast path and the look back at the letter before a character the target lacks.
constexpr std::size_t lead_giving_row() {
  std::size_t found = kLetterTable.size();
  for (std::size_t row = 0; row < kLetterTable.size(); ++row) {
    const LetterRow& r = kLetterTable[row];
    if (r.isismarc == 0xC3 || r.cdsisis == 0xC3) {
      if (found != kLetterTable.size() || r.isismarc != 0xC3 || r.cdsisis != 0xC3) return kLetterTable.size();
      found = row;
    }
  }
  return found;
}
inline constexpr std::size_t kLeadGivingRow = lead_giving_row();
static_assert(kLeadGivingRow < kLetterTable.size(),
              "exactly one row may give C3, in both targets: the pairing rule below knows no other");

// Whether the letter whose second byte is `second` is the one that gives a C3 (it may pair).
constexpr bool gives_lead(const LetterCodes& codes, unsigned char second) {
  return codes.code[second] >= 0 && codes.row[second] == kLeadGivingRow;
}
// Whether `next`, after the C3 that row gave, pairs with it: the second byte of a later row.
constexpr bool pairs_with_given_lead(const LetterCodes& codes, unsigned char next) {
  return codes.code[next] >= 0 && codes.row[next] > kLeadGivingRow;
}

}  // namespace convela
