#!/usr/bin/env python3
# Writes site7.bin beside this script: a small KALDUN soil data file in the new format, for the
# soil-data converter's tests. Run it again only to remake the file: python3 site7_gen.py
# The end-to-end cases tests/e2e/soilconv_*/ hold copies of it (a test checks that they are equal).
#
# Records are unformatted sequential: each one framed by its length in bytes as a 4-byte
# little-endian word before and after it; integers 32-bit, reals 64-bit IEEE, little-endian.
#
#   1   label "SITE 7 TEST SOIL" (80 characters)
#   2   NLAY 2, NDSP 0, NDIAM 2
#   3   per layer L = 1, 2: L, bottom depth 105 or 112 (from the datum of the mudline level -100),
#       ten soil parameters (below)
#   3a  per layer and diameter J = 1, 2: 0, 0, point counts 23 21 23, origin points 12 12 3
#   3b  p-y then t-z curve, 23 pairs (P, delta) each; 3c Q-z curve and three parameter triples
#   4   scour level -101.5, diameters 2.5 1.5 and 13 zeros, E0 2e7, dE/dz 5e5, Nu 0.35
#
# The curves depend on the layer L only (the same for both diameters), point i = 1 ... 23:
#   p-y  (1e5 L s, 0.02 (i - 12)), s = clamp(i - 12, -4, 4) / 4
#   t-z  (2e4 L s, 0.002 (i - 12)) for i <= 21; points 22 and 23 repeat point 21
#   Q-z  (1e6 L min(i - 3, 10) / 10, 0.01 (i - 3)) for i >= 3; for i < 3 P = -1e3 L (3 - i)
import os
import struct


def record(data):
    return struct.pack("<I", len(data)) + data + struct.pack("<I", len(data))


def reals(values):
    return b"".join(struct.pack("<d", v) for v in values)


def ints(values):
    return b"".join(struct.pack("<i", v) for v in values)


def py(L, i):
    s = max(-4, min(4, i - 12)) / 4.0
    return 1e5 * L * s, 0.02 * (i - 12)


def tz(L, i):
    i = min(i, 21)
    s = max(-4, min(4, i - 12)) / 4.0
    return 2e4 * L * s, 0.002 * (i - 12)


def qz(L, i):
    p = 1e6 * L * min(i - 3, 10) / 10.0 if i >= 3 else -1e3 * L * (3 - i)
    return p, 0.01 * (i - 3)


def soil_parameters(L):
    return [8.0e3 + 1.0e3 * L, 28.0 + 2.0 * L, 2.0e4 * L, 1.5e7 * L, 0.30 + 0.05 * L,
            1.0e-2 * L, 2.0e-2 * L, 3.0e-2 * L, 4.0e-2 * L, 5.0e-2 * L]


def curve_triples(L):
    # (p-y k, t-z k, Q-z k): maximum, initial stiffness, third value
    return [1.0e5 * L, 2.0e4 * L, 1.0e6 * L, 5.0e6 * L, 1.0e7 * L, 1.0e8 * L, 0.0, 2.0e4 * L, 2.0e3 * L]


def site7():
    out = record(b"SITE 7 TEST SOIL".ljust(80))
    out += record(ints([2, 0, 2]))
    for L, depth in ((1, 105.0), (2, 112.0)):
        out += record(ints([L]) + reals([depth] + soil_parameters(L)))
        for _ in range(2):
            out += record(ints([0, 0, 23, 21, 23, 12, 12, 3]))
            pts = range(1, 24)
            out += record(reals([v for i in pts for v in py(L, i)] + [v for i in pts for v in tz(L, i)]))
            out += record(reals([v for i in pts for v in qz(L, i)] + curve_triples(L)))
    out += record(reals([-101.5, 2.5, 1.5] + [0.0] * 13 + [2.0e7, 5.0e5, 0.35]))
    return out


if __name__ == "__main__":
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "site7.bin"), "wb") as f:
        f.write(site7())
