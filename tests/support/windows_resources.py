"""Reads back what convela.exe tells Windows about itself: the version resource (company and
product name, an Italian file description and copyright line, the version) and the application manifest (asInvoker, Windows 7 to
11, long paths). Needs pefile (Debian's python3-pefile). Exit status 0 when all is as it should be.
Usage: windows_resources.py CONVELA_EXE VERSION"""
import re
import sys

import pefile

exe, version = sys.argv[1:3]
pe = pefile.PE(exe)
problems = []

strings = {}
for info in getattr(pe, "FileInfo", []):
    for entry in info:
        for table in getattr(entry, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
            if table.LangID.decode().upper() != "041004B0":
                problems.append(f"string table {table.LangID!r} is not Italian, Unicode")
# One language, the guide's words: Italian, and "schede", not "record".
if strings.get("CompanyName") != "Gli sviluppatori di CONVELA":
    problems.append(f"CompanyName: {strings.get('CompanyName')!r}")
if "licenza MIT" not in strings.get("LegalCopyright", "") or "sviluppatori" not in strings.get("LegalCopyright", ""):
    problems.append(f"LegalCopyright: {strings.get('LegalCopyright')!r}")
if strings.get("ProductName") != "CONVELA":
    problems.append(f"ProductName: {strings.get('ProductName')!r}")
for key in ("FileVersion", "ProductVersion"):
    if strings.get(key) != version:
        problems.append(f"{key}: {strings.get(key)!r}, not {version}")
if "conversione delle schede" not in strings.get("FileDescription", "") or "record" in strings.get("FileDescription", ""):
    problems.append(f"FileDescription: {strings.get('FileDescription')!r}")
fixed = pe.VS_FIXEDFILEINFO[0]
numbers = [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16]
if ".".join(map(str, numbers)) != version:
    problems.append(f"fixed file version {numbers}, not {version}")

manifests = []
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                manifests.append(pe.get_data(data.OffsetToData, data.Size).decode("utf-8"))
if len(manifests) != 1:
    problems.append(f"{len(manifests)} manifests")
manifest = manifests[0] if manifests else ""
wanted = {
    "asInvoker": r'requestedExecutionLevel level="asInvoker"',
    "Windows 7": r"35138b9a-5d96-4fbd-8e2d-a2440225f93a",
    "Windows 8": r"4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
    "Windows 8.1": r"1f676c76-80e1-4239-95bb-83d0f6d0da78",
    "Windows 10 and 11": r"8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",
    "long paths": r"<longPathAware[^>]*>true</longPathAware>",
    "version": r'assemblyIdentity[^>]*version="' + re.escape(version) + r'\.0"',
}
for what, pattern in wanted.items():
    if not re.search(pattern, manifest):
        problems.append(f"the manifest lacks {what}")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
