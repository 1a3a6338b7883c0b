#!/usr/bin/env python3
"""Writes natureza_despesa.xls, the small binary workbook (BIFF8 in a compound file) of our own data
that the spreadsheet import test reads: shared strings, a number code, a text code and an empty row
in the middle. Run once; the test reads the committed file."""
import struct
import sys

ROWS = [
    [31900400.0, "Contratação por Tempo Determinado"],
    ["3.1.90.11.00", "Vencimentos e Vantagens Fixas - Pessoal Civil"],
    None,  # empty row: the import stops here
    ["33903000", "Material de Consumo"],
]


def rec(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 0x0006))


def xf(style):
    # font 0, format 0 (General), style or cell XF, the rest left at their defaults
    attrs = 0xFFF5 if style else 0x0001
    return rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, attrs, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def font():
    name = "Arial".encode("utf-16-le")
    return rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + bytes([5, 1]) + name)


strings = []
for r in ROWS:
    if r:
        for c in r:
            if isinstance(c, str) and c not in strings:
                strings.append(c)

sst = struct.pack("<II", sum(isinstance(c, str) for r in ROWS if r for c in r), len(strings))
for s in strings:
    sst += struct.pack("<HB", len(s), 1) + s.encode("utf-16-le")

sheet = bof(0x0010) + rec(0x0200, struct.pack("<IIHHH", 0, len(ROWS), 0, 2, 0))
for i, r in enumerate(ROWS):
    if not r:
        continue
    for j, c in enumerate(r):
        if isinstance(c, str):
            sheet += rec(0x00FD, struct.pack("<HHHI", i, j, 15, strings.index(c)))
        else:
            sheet += rec(0x0203, struct.pack("<HHHd", i, j, 15, c))
sheet += rec(0x000A)


def globals_(sheet_offset, padding):
    name = b"Planilha1"
    g = bof(0x0005) + rec(0x0042, struct.pack("<H", 1200))
    g += rec(0x005C, b" " * 112) * padding  # writer's name records: they bring the stream past 4096 bytes
    g += font() * 5
    g += b"".join(xf(True) for _ in range(15)) + xf(False)
    g += rec(0x0085, struct.pack("<IBBB", sheet_offset, 0, 0, len(name)) + b"\x00" + name)
    g += rec(0x00FC, sst) + rec(0x000A)
    return g


padding = 40
size = len(globals_(0, padding))
workbook = globals_(size, padding) + sheet
assert len(workbook) >= 4096

SECTOR = 512
ENDOFCHAIN, FREESECT, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
n = (len(workbook) + SECTOR - 1) // SECTOR
stream = workbook + b"\x00" * (n * SECTOR - len(workbook))
dir_sector = 1 + n
fat = [FATSECT] + [s + 1 for s in range(1, n)] + [ENDOFCHAIN, ENDOFCHAIN]
fat += [FREESECT] * (SECTOR // 4 - len(fat))

header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\x00" * 16
header += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\x00" * 6
header += struct.pack("<IIIIIIIII", 0, 1, dir_sector, 0, 4096, ENDOFCHAIN, 0, ENDOFCHAIN, 0)
header += struct.pack("<I", 0) + struct.pack("<I", FREESECT) * 108


def entry(name, kind, child, start, size):
    n16 = (name + "\x00").encode("utf-16-le") if name else b""
    return (n16 + b"\x00" * (64 - len(n16)) + struct.pack("<HBB", len(n16), kind, 1)
            + struct.pack("<III", NOSTREAM, NOSTREAM, child) + b"\x00" * 16 + struct.pack("<I", 0)
            + b"\x00" * 16 + struct.pack("<IIi", start, size, 0))


directory = entry("Root Entry", 5, 1, ENDOFCHAIN, 0) + entry("Workbook", 2, NOSTREAM, 1, len(workbook))
directory += (b"\x00" * 64 + struct.pack("<HBB", 0, 0, 0) + struct.pack("<III", NOSTREAM, NOSTREAM, NOSTREAM)
              + b"\x00" * 36 + struct.pack("<IIi", 0, 0, 0)) * 2

out = header + struct.pack("<%dI" % len(fat), *fat) + stream + directory
open(sys.argv[1] if len(sys.argv) > 1 else "natureza_despesa.xls", "wb").write(out)
