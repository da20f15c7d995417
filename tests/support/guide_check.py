"""Checks the cataloguer's guide as every Notepad must show it: UTF-8 with a byte-order mark, CR LF
line ends only, and the version it is for. Exit status 0 when it is so.
Usage: guide_check.py LEGGIMI.TXT VERSION"""
import re
import sys

data = open(sys.argv[1], "rb").read()
problems = []
try:
    data.decode("utf-8")
except UnicodeDecodeError as error:
    problems.append(f"not UTF-8: {error}")
if not data.startswith(b"\xef\xbb\xbf"):
    problems.append("no byte-order mark")
if b"\r\n" not in data or re.search(rb"[^\r]\n|\r[^\n]", data):
    problems.append("line ends other than CR LF")
if sys.argv[2].encode() not in data:
    problems.append(f"version {sys.argv[2]} not named")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
