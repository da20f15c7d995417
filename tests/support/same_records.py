"""Compares two runs of the same folder: each file's report outcome, and the records of 000.MRC
as a collection, shelf-mark fields 021 and 022 included: each record is made from its own bytes
alone, so the order in which the folder was listed changes none of them. Exit status 0 when they
agree. Usage: same_records.py FOLDER_A FOLDER_B"""
import re
import sys

LINE = re.compile(rb' *\d+\) "UNIMARC\\(.*)"\t - (.*?) ?\r\n')


def fields(record):
    base = int(record[12:17])
    out = []
    for at in range(24, base - 1, 12):
        tag, length, start = record[at:at + 3], int(record[at + 3:at + 7]), int(record[at + 7:at + 12])
        out.append((tag, record[base + start:base + start + length]))
    return out


def run(folder):
    outcomes = dict(LINE.findall(open(folder + "/REPORT.TXT", "rb").read()))
    records = open(folder + "/000.MRC", "rb").read().split(b"\x1d")[:-1]
    return outcomes, sorted(fields(r) for r in records)


(outcomes_a, records_a), (outcomes_b, records_b) = run(sys.argv[1]), run(sys.argv[2])
if len(outcomes_a) < 100 or outcomes_a != outcomes_b:
    differing = sorted(n for n in set(outcomes_a) | set(outcomes_b)
                       if outcomes_a.get(n) != outcomes_b.get(n))
    sys.exit("%d files, outcomes differ: %s" % (len(outcomes_a), differing[:5]))
if records_a != records_b:
    sys.exit("the records differ (%d and %d)" % (len(records_a), len(records_b)))
print("%d files and %d records agree" % (len(outcomes_a), len(records_a)))
