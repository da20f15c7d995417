#!/usr/bin/env python3
"""Writes tests/data/downloads/UNIMARC: one folder of what a cataloguer really ends up with, every
case the report names in one run. The real records come from tests/data/unimarc; the rest is made
here, so that each file says how it came to be.

    python3 tests/data/downloads/make_folder.py

01  700 Kafka and 702 Franchetti (the translator): the author part is KAF
02  676 $a 759.5 $9 PITTURA. ITALIA $v 21: field 016 and the class part 759.5
03  no 676, after 02: an empty class part, never 759.5
04  two records in one file; the second (I presocratici) has no author field
05  a record holding the copyright and degree signs, c with caron stored decomposed, a modifier
    apostrophe, quotes, a dash, an ellipsis, a no-break space and a Greek title
06  a MARC 21 record (245, no 200): refused
07  a saved web page
08  a record saved as MARCXML
09  an empty file
10  a record cut short: its leader states more bytes than the file has
11, 12  the same record saved twice, "scheda.mrc" and "scheda (1).mrc"
13  an SBN record saved in ISO 8859-1 instead of UTF-8
14  an export of five SBN records whose shelf marks need more than three bytes: Vázquez Montalbán,
    Gödel, OʼBrian, De Carlo, "È una vita che ti aspetto"
15  an SBN record whose volumes (463) embed their own fields, with no $3
16  a BnF record: its authors have $4 and no $3
17  authors without $3: one with neither $3 nor $4, one with its $3 before $a
18  a MARC 21 authority record: no field 200, no 245
19  a record of 32,767 bytes for IsisMarc and more for CDS/ISIS (copyright signs stay two bytes)
20  a record too long for the catalogue in both forms
21  zero-width and direction marks, a mark after one, and the modifier letters of transliteration
22  the second record of 04 saved again on its own
23, =SOMMA  names holding ";" and starting with "=": the run list keeps them as they are
24  an English book whose ISBN-10 starts with 0: ELENCO.CSV keeps the 0
25  676 $a 391. (SBN writes the class with a final full stop): the class part is 391
26  an export of two records whose second is 01 saved again: refused inside the export
(11, 12, 04 and 22 also show a work under its title: Agrigento romana and I presocratici have no
author of primary responsibility.)
"""
import pathlib
import unicodedata

HERE = pathlib.Path(__file__).resolve().parent
REAL = HERE.parent / "unimarc" / "sbn-bncf-sbnweb"
OUT = HERE / "UNIMARC"


def real(n):
    return (REAL / ("bncf-sbnweb-%04d.mrc" % n)).read_bytes()


def fields_of(record):
    """The (tag, data) pairs of an ISO 2709 record, data without the field terminator."""
    base = int(record[12:17])
    directory = record[24:base - 1]
    fields = []
    for k in range(0, len(directory), 12):
        entry = directory[k:k + 12]
        length, start = int(entry[3:7]), int(entry[7:12])
        fields.append((entry[:3].decode(), record[base + start:base + start + length - 1]))
    return fields


def record_of(fields, leader=b"nam0 22", implementation=b"   450 "):
    """An ISO 2709 record: leader, directory, fields, record terminator."""
    directory, data = b"", b""
    for tag, text in fields:
        text = text + b"\x1e"
        directory += tag.encode() + b"%04d%05d" % (len(text), len(data))
        data += text
    directory += b"\x1e"
    data += b"\x1d"
    base = 24 + len(directory)
    return b"%05d" % (base + len(data)) + leader + b"%05d" % base + implementation + directory + data


def u(text):
    return text.encode("utf-8")


def characters_record():
    sub = "\x1f"
    return record_of([
        ("001", b"TEST000005"),
        ("101", u("  " + sub + "agrc" + sub + "aita")),
        ("200", u("1 " + sub + "a\u1f08\u03bd\u03c4\u03b9\u03b3\u03cc\u03bd\u03b7" + sub +
                  "eedizione \u201ccritica\u201d \u2013 testo greco a fronte\u2026" + sub +
                  "fSofocle")),
        ("210", u("  " + sub + "aPraha" + sub + "cOdeon" + sub + "d\u00a9 1965")),
        ("215", u("  " + sub + "a320 p." + sub + "d20\u00a0cm")),
        ("300", u("  " + sub + "aConservare sotto i 18\u00b0C. Con l\u02bcintroduzione di Karel "
                  "C\u030capek")),
        ("700", u(" 1" + sub + "aSofocle" + sub + "3IT\\ICCU\\TEST\\5")),
        ("702", u(" 1" + sub + "aC\u030capek" + sub + "b, Karel" + sub + "3IT\\ICCU\\TEST\\6")),
    ])


def authors_record():
    sub = "\x1f"
    return record_of([
        ("001", b"TEST000017"),
        ("200", u("1 " + sub + "aCronache di provincia" + sub + "fMario Rossi")),
        ("700", u(" 1" + sub + "aRossi" + sub + "b, Mario")),
        ("702", u(" 1" + sub + "3IT\\ICCU\\TEST\\17" + sub + "aBianchi" + sub + "b, Anna" + sub + "4080")),
    ])


def authority_record():
    sub = "\x1f"
    return record_of([
        ("001", b"n  79021783"),
        ("008", b"790205n| acannaabn          |a aaa      "),
        ("100", u("1 " + sub + "aKafka, Franz," + sub + "d1883-1924")),
        ("400", u("1 " + sub + "aKafka, F.")),
    ], leader=b"cz  a22", implementation=b" n 4500")


def long_record(notes):
    """An SBN-like record with notes fields of 8,000 bytes each, to the length asked."""
    sub = "\x1f"
    fields = [("001", b"TEST0000LONG"), ("200", u("1 " + sub + "aAtti del convegno"))]
    fields += [("300", u("  " + sub + "a") + note) for note in notes]
    return record_of(fields)


def invisible_record():
    sub = "\x1f"
    return record_of([
        ("001", b"TEST000021"),
        # A left-to-right mark and a zero-width space in the title, a mark after a zero-width joiner.
        ("200", u("1 " + sub + "a\u200eTa\u02bErikh al-Andalus" + sub + "eCaf\u200d\u0301 \u200bdel Cairo")),
        ("300", u("  " + sub + "aTraslitterazione: Ibn \u02bfAbbas, \u02b9Moskva\u02b9, \u02baX\u02ba\ufeff")),
        ("700", u(" 1" + sub + "a\u202aIbn \u02bfAbbas\u202c" + sub + "3IT\\ICCU\\TEST\\21")),
    ])


def marc21_record():
    sub = "\x1f"
    return record_of([
        ("001", b"ocm00012345"),
        ("008", b"990101s1999    it            000 1 ita d"),
        ("100", u("1 " + sub + "aKafka, Franz.")),
        ("245", u("13" + sub + "aIl processo /" + sub + "cFranz Kafka.")),
        ("260", u("  " + sub + "aTorino :" + sub + "bEinaudi,")),
    ], leader=b"cam a22", implementation=b" a 4500")


def latin1_record():
    """Record 2, its text brought to precomposed letters and saved as ISO 8859-1."""
    fields = []
    for tag, text in fields_of(real(2)):
        composed = unicodedata.normalize("NFC", text.decode("utf-8"))
        fields.append((tag, composed.encode("latin-1")))
    return record_of(fields, leader=b"nam0 22", implementation=b"   450 ")


def isbn10_record():
    sub = "\x1f"
    return record_of([
        ("001", b"TEST000024"),
        ("010", u("  " + sub + "a0140449132" + sub + "bbr.")),
        ("101", u("0 " + sub + "aeng" + sub + "cgrc")),
        ("200", u("1 " + sub + "a\u0098The \u009cOdyssey" + sub + "fHomer")),
        ("210", u("  " + sub + "aLondon" + sub + "cPenguin" + sub + "d2003")),
        ("676", u("  " + sub + "a883.01" + sub + "9POESIA EPICA GRECA" + sub + "v22")),
        ("700", u(" 0" + sub + "aHomerus" + sub + "3IT\\ICCU\\TEST\\24")),
    ])


XML = b"""<?xml version="1.0" encoding="UTF-8"?>
<collection xmlns="http://www.loc.gov/MARC21/slim">
  <record>
    <leader>00000nam0 2200000   450 </leader>
    <controlfield tag="001">ANA0328832</controlfield>
    <datafield tag="200" ind1="1" ind2=" "><subfield code="a">Il processo</subfield></datafield>
  </record>
</collection>
"""

PAGE = b"""<!DOCTYPE html>
<html lang="it"><head><meta charset="utf-8"><title>OPAC SBN - Il processo</title></head>
<body><h1>Il processo</h1><p>Kafka, Franz</p></body></html>
"""


def main():
    OUT.mkdir(exist_ok=True)
    for old in OUT.iterdir():
        old.unlink()
    files = {
        "01-autore-e-traduttore.mrc": real(256),
        "02-classe-in-9.mrc": real(12),
        "03-senza-classe.mrc": real(241),
        "04-due-schede.mrc": real(3) + real(83),
        "05-caratteri.mrc": characters_record(),
        "06-marc21.mrc": marc21_record(),
        "07-pagina-web.html": PAGE,
        "08-scheda.xml": XML,
        "09-vuoto.mrc": b"",
        "10-troncato.mrc": real(4)[:600],
        "11-scheda.mrc": real(5),
        "12-scheda (1).mrc": real(5),
        "13-latin1.mrc": latin1_record(),
        "14-etichette.mrc": real(196) + real(282) + real(599) + real(145) + real(175),
        "15-volumi.mrc": real(73),
        "16-bnf.mrc": (HERE.parent / "unimarc" / "bnf-marcjs" / "marcjs-bibone-0001.mrc").read_bytes(),
        "17-autori-senza-3.mrc": authors_record(),
        "18-authority.mrc": authority_record(),
        # 32,767 bytes written for IsisMarc, where each copyright sign is one byte: 32,777 for
        # CDS/ISIS, where it stays two.
        "19-lunga-per-cdsisis.mrc": long_record([b"x" * 8000] * 3 + [u("\u00a9" * 10) + b"x" * 8588]),
        "20-lunga.mrc": long_record([b"x" * 8000] * 5),
        "21-invisibili.mrc": invisible_record(),
        "22-seconda-di-04.mrc": real(83),
        "23-nome;con;punti.mrc": real(150),
        "=SOMMA(1;2).mrc": real(179),
        "24-isbn-dieci.mrc": isbn10_record(),
        "25-classe-con-punto.mrc": real(14),
        "26-esportazione-con-copia.mrc": real(22) + real(256),
    }
    for name, data in files.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
