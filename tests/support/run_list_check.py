"""Reads a run's ELENCO.CSV back as a spreadsheet in an Italian locale would (a byte-order mark,
then rows of cells separated by ";"), with Python's csv module, and checks it against REPORT.TXT:
one row per record, in the report's order, each file's rows under its number and name, and the
same outcome as the report's line. Prints what differs; exit status 0 when nothing does.
Usage: run_list_check.py ELENCO.CSV REPORT.TXT"""
import csv
import io
import re
import sys

HEAD = ["N.", "FILE", "SCHEDA", "BID", "ISBN", "AUTORE", "TITOLO", "COLLOCAZIONE", "ESITO", "NOTE"]

data = open(sys.argv[1], "rb").read()
report = open(sys.argv[2], "rb").read().decode("utf-8", "replace")
problems = []
if not data.startswith(b"\xef\xbb\xbf"):
    problems.append("no byte-order mark")
text = data[3:].decode("utf-8", "surrogateescape")
if re.search(r"[^\r]\n", text.replace('""', "")):
    problems.append("a row that does not end with CR LF")
rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
if not rows or rows[0] != HEAD:
    problems.append("first row %r" % (rows[:1],))
rows = rows[1:]

# The report: each file's line, then its MOTIVO and AVVISO lines.
files = []
for line in report.split("\r\n"):
    m = re.match(r'^ *(\d+)\) "UNIMARC\\(.*)"\t - (File correttamente elaborato|ERRORE)', line)
    if m:
        files.append({"number": m.group(1), "name": m.group(2), "converted": m.group(3) != "ERRORE",
                      "motivi": []})
    elif files and line.startswith(" " * 12 + "MOTIVO : "):
        files[-1]["motivi"].append(re.sub(r"^scheda \d+: ", "", line[21:]))

at = 0
for f in files:
    mine = []
    while at < len(rows) and rows[at][0] == f["number"]:
        mine.append(rows[at])
        at += 1
    if not mine:
        problems.append("no row for file %s" % f["number"])
        continue
    for row in mine:
        if len(row) != len(HEAD):
            problems.append("row of %d cells: %r" % (len(row), row))
            continue
        # A cell that a spreadsheet would take for a formula starts with "'".
        shown = "'" + f["name"] if f["name"][:1] in ("=", "+", "-", "@") else f["name"]
        if row[1] != shown:
            problems.append("file %s named %r in the list, %r in the report" % (f["number"], row[1], f["name"]))
        if row[8] not in ("importare", "rifiutata"):
            problems.append("outcome %r" % row[8])
    refused = [row for row in mine if row[8] == "rifiutata"]
    if f["converted"] and refused:
        problems.append("file %s converted, but rows refused" % f["number"])
    if not f["converted"] and [row[9] for row in refused] != f["motivi"]:
        problems.append("file %s: refused rows %r, MOTIVO lines %r" % (f["number"], [r[9] for r in refused], f["motivi"]))
if at != len(rows):
    problems.append("%d rows after the report's files" % (len(rows) - at))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
