#!/usr/bin/env python3
"""Writes the Unicode tables of the record conversion from Unicode's own data file, kept in
tools/unicode/ (UnicodeData.txt of one Unicode version, unaltered), never typed by hand and never
taken from the Python that runs this script, so that every machine writes the same bytes.

src/record/latin_table.h, for the stand-ins of the characters a target lacks and for the letters
of the shelf mark:
- the Latin letters: every letter (category L*) whose name begins with LATIN, as ranges;
- the decompositions: every letter whose canonical decomposition (NFD) is a Latin letter
  followed by nothing but combining marks, with that letter and the first mark (0 where there is
  none).

src/record/shelf_mark_letters.h, for the letters of the shelf mark:
- the characters that count as letters or digits: category L* or Nd, except the modifier
  letters (names beginning with MODIFIER LETTER: the signs of transliteration), as ranges.

    python3 tools/unicode_tables.py               rewrites both headers
    python3 tools/unicode_tables.py --print NAME  prints what it would write as NAME
                                                  (latin_table.h or shelf_mark_letters.h)
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
UNICODE_VERSION = "15.0.0"
DATA = ROOT / "tools" / "unicode" / ("UnicodeData-%s.txt" % UNICODE_VERSION)
RECORD = ROOT / "src" / "record"


class Character:
    __slots__ = ("name", "category", "combining", "decomposition")

    def __init__(self, name, category, combining, decomposition):
        self.name = name
        self.category = category
        self.combining = combining
        self.decomposition = decomposition


def read_data():
    """Code point -> Character, with the ranges the file gives as First/Last pairs filled in."""
    chars = {}
    first = None
    for line in DATA.read_text(encoding="utf-8").splitlines():
        cols = line.split(";")
        cp = int(cols[0], 16)
        name, category, combining = cols[1], cols[2], int(cols[3])
        decomposition = []
        if cols[5] and not cols[5].startswith("<"):  # canonical only
            decomposition = [int(x, 16) for x in cols[5].split()]
        if name.endswith(", First>"):
            first = cp
            continue
        if name.endswith(", Last>"):
            for c in range(first, cp + 1):
                chars[c] = Character("", category, combining, [])
            continue
        chars[cp] = Character(name, category, combining, decomposition)
    return chars


def nfd(chars, cp):
    """The canonical decomposition of one code point, fully applied and canonically ordered."""
    def decompose(c):
        ch = chars.get(c)
        if ch is None or not ch.decomposition:
            return [c]
        out = []
        for d in ch.decomposition:
            out.extend(decompose(d))
        return out

    seq = decompose(cp)
    ccc = [chars[c].combining if c in chars else 0 for c in seq]
    # Canonical ordering: marks of a run of non-zero classes in ascending class, stably.
    changed = True
    while changed:
        changed = False
        for i in range(len(seq) - 1):
            if ccc[i] > ccc[i + 1] > 0:
                seq[i], seq[i + 1] = seq[i + 1], seq[i]
                ccc[i], ccc[i + 1] = ccc[i + 1], ccc[i]
                changed = True
    return seq


def is_letter(chars, cp):
    return cp in chars and chars[cp].category.startswith("L")


def is_latin_letter(chars, cp):
    return is_letter(chars, cp) and chars[cp].name.startswith("LATIN")


def as_ranges(code_points):
    ranges = []
    for cp in code_points:
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def decompositions(chars):
    rows = []
    for cp in sorted(chars):
        if cp < 0x80 or not is_letter(chars, cp):
            continue
        seq = nfd(chars, cp)
        if seq == [cp] or not is_latin_letter(chars, seq[0]):
            continue
        marks = seq[1:]
        if any(not (m in chars and chars[m].category.startswith("M")) for m in marks):
            continue
        rows.append((cp, seq[0], marks[0] if marks else 0))
    return rows


def banner(what):
    return ["// Written by tools/unicode_tables.py from Unicode %s (tools/unicode/UnicodeData-%s.txt): do not edit."
            % (UNICODE_VERSION, UNICODE_VERSION),
            what,
            "#pragma once",
            ""]


def latin_table(chars):
    out = banner("// The Latin letters, and the letters that Unicode decomposes (NFD) into a Latin letter and\n"
                 "// combining marks, with that letter and the first mark.")
    out += ["#include \"record/code_range.h\"",
            "",
            "namespace convela {",
            "",
            "struct LatinDecomposition {",
            "  char32_t letter;      // the letter itself",
            "  char32_t base;        // the Latin letter it decomposes into",
            "  char32_t first_mark;  // the first combining mark after it, 0 where there is none",
            "};",
            ""]
    out.append("// Every letter whose name begins with LATIN, in ranges, in order.")
    out.append("inline constexpr CodeRange kLatinLetters[] = {")
    for first, last in as_ranges(cp for cp in sorted(chars) if is_latin_letter(chars, cp)):
        out.append("    {0x%04X, 0x%04X}," % (first, last))
    out.append("};")
    out.append("")
    out.append("// In order of the letter.")
    out.append("inline constexpr LatinDecomposition kLatinDecompositions[] = {")
    for letter, base, mark in decompositions(chars):
        out.append("    {0x%04X, 0x%04X, 0x%04X},  // %s" % (letter, base, mark, chars[letter].name))
    out.append("};")
    out.append("")
    out.append("}  // namespace convela")
    return "\n".join(out) + "\n"


def counts_in_shelf_mark(chars, cp):
    ch = chars[cp]
    if ch.name.startswith("MODIFIER LETTER"):
        return False
    return ch.category.startswith("L") or ch.category == "Nd"


def shelf_mark_letters(chars):
    out = banner("// The characters that count in the shelf mark's author and title parts: letters (category L*)\n"
                 "// and decimal digits (Nd), less the modifier letters (the signs of transliteration, skipped\n"
                 "// like the apostrophe they stand for). Every other character is skipped.")
    out += ["#include \"record/code_range.h\"",
            "",
            "namespace convela {",
            "",
            "// In ranges, in order.",
            "inline constexpr CodeRange kLettersAndDigits[] = {"]
    for first, last in as_ranges(cp for cp in sorted(chars) if counts_in_shelf_mark(chars, cp)):
        out.append("    {0x%04X, 0x%04X}," % (first, last))
    out.append("};")
    out.append("")
    out.append("}  // namespace convela")
    return "\n".join(out) + "\n"


TABLES = {"latin_table.h": latin_table, "shelf_mark_letters.h": shelf_mark_letters}


if __name__ == "__main__":
    data = read_data()
    args = sys.argv[1:]
    if args[:1] == ["--print"]:
        if len(args) != 2 or args[1] not in TABLES:
            sys.exit("usage: unicode_tables.py [--print %s]" % "|".join(TABLES))
        sys.stdout.write(TABLES[args[1]](data))
    elif args:
        sys.exit("usage: unicode_tables.py [--print %s]" % "|".join(TABLES))
    else:
        for name, make in TABLES.items():
            (RECORD / name).write_text(make(data))
