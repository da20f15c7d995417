"""Compares a run of the sample folder with the output kept for it, where the run's folder listing
may give the files in another order: the records of the output file as a collection, the report's
file lines as a collection less their numbers, and the rest of the report as it stands but for
its date line. Exit status 0 when they agree.
Usage: same_as_golden.py RUN_FOLDER GOLDEN_FOLDER OUTPUT_NAME"""
import re
import sys

NUMBER = re.compile(rb"^ *\d+\) ")


def records(path):
    data = open(path, "rb").read()
    if path.endswith(".ISO"):  # lines of 80 bytes, each ended by CR LF
        data = data.replace(b"\r\n", b"")
    return sorted(data.split(b"\x1d")[:-1])


def report(path):
    lines = open(path, "rb").read().split(b"\r\n")
    del lines[2]  # the date of the run
    files = sorted(NUMBER.sub(b"", line) for line in lines if NUMBER.match(line))
    return [line for line in lines if not NUMBER.match(line)], files


run, golden, output = sys.argv[1:4]
problems = []
if records(f"{run}/{output}") != records(f"{golden}/{output}"):
    problems.append(f"the records of {output} differ")
if report(f"{run}/REPORT.TXT") != report(f"{golden}/REPORT.TXT"):
    problems.append("REPORT.TXT differs")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
