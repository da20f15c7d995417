#!/usr/bin/env python3
"""Writes src/record/latin_table.h from Unicode's own data (Python's unicodedata).

The character conversion gives a letter the target code lacks a stand-in: the Latin letter that
Unicode decomposes it into (NFD), with its first mark where the two make a letter the target has.
It also drops the combining marks after a Latin letter. Both need Unicode's data, which is taken
from here, never typed by hand:
- the Latin letters: every letter (category L*) whose name begins with LATIN, as ranges;
- the decompositions: every letter whose canonical decomposition is a Latin letter followed by
  nothing but combining marks, with that letter and the first mark (0 where there is none).

    python3 tools/latin_table.py            rewrites the header
    python3 tools/latin_table.py --print    prints what it would write (the tests compare)
"""
import pathlib
import sys
import unicodedata

HEADER = pathlib.Path(__file__).resolve().parent.parent / "src" / "record" / "latin_table.h"


def is_latin_letter(ch):
    return unicodedata.category(ch).startswith("L") and unicodedata.name(ch, "").startswith("LATIN")


def latin_ranges():
    ranges = []
    for cp in range(0x110000):
        if 0xD800 <= cp <= 0xDFFF or not is_latin_letter(chr(cp)):
            continue
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def decompositions():
    rows = []
    for cp in range(0x80, 0x110000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        ch = chr(cp)
        if not unicodedata.category(ch).startswith("L"):
            continue
        nfd = unicodedata.normalize("NFD", ch)
        if nfd == ch or not is_latin_letter(nfd[0]):
            continue
        marks = nfd[1:]
        if any(not unicodedata.category(m).startswith("M") for m in marks):
            continue
        rows.append((cp, ord(nfd[0]), ord(marks[0]) if marks else 0))
    return rows


def header():
    out = []
    out.append("// Written by tools/latin_table.py from Unicode %s (Python's unicodedata): do not edit."
               % unicodedata.unidata_version)
    out.append("// The Latin letters, and the letters that Unicode decomposes (NFD) into a Latin letter and")
    out.append("// combining marks, with that letter and the first mark.")
    out.append("#pragma once")
    out.append("")
    out.append("namespace convela {")
    out.append("")
    out.append("struct CodeRange {")
    out.append("  char32_t first, last;")
    out.append("};")
    out.append("")
    out.append("struct LatinDecomposition {")
    out.append("  char32_t letter;      // the letter itself")
    out.append("  char32_t base;        // the Latin letter it decomposes into")
    out.append("  char32_t first_mark;  // the first combining mark after it, 0 where there is none")
    out.append("};")
    out.append("")
    ranges = latin_ranges()
    out.append("// Every letter whose name begins with LATIN, in ranges, in order.")
    out.append("inline constexpr CodeRange kLatinLetters[] = {")
    for first, last in ranges:
        out.append("    {0x%04X, 0x%04X}," % (first, last))
    out.append("};")
    out.append("")
    rows = decompositions()
    out.append("// In order of the letter.")
    out.append("inline constexpr LatinDecomposition kLatinDecompositions[] = {")
    for letter, base, mark in rows:
        out.append("    {0x%04X, 0x%04X, 0x%04X},  // %s" % (letter, base, mark, unicodedata.name(chr(letter))))
    out.append("};")
    out.append("")
    out.append("}  // namespace convela")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    text = header()
    if "--print" in sys.argv[1:]:
        sys.stdout.write(text)
    else:
        HEADER.write_text(text)
