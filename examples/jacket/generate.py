#!/usr/bin/env python3
"""Writes jacket.fem, the structure file of the example jacket: four battered legs, X-braced faces
in four bays, horizontals at every bay level, a deck frame on top, tube members cut into elements of
at most about 1.4 m whose inner nodes carry a member bow of 0.0015 L, the legs clamped at the mudline.
Load case 1 is the deck weight (4 x 5 MN down at the leg tops), load case 2 the lateral deck load
(4 x 0.25 MN along x at the leg tops). Run it in this folder: python3 generate.py
Options give smaller jackets: --height H --bays N --base B --top T --element E --out FILE."""
import argparse
import math

ap = argparse.ArgumentParser()
ap.add_argument("--height", type=float, default=60.0)   # mudline to the top of the jacket (m)
ap.add_argument("--bays", type=int, default=4)          # bays of equal height
ap.add_argument("--base", type=float, default=15.0)     # half width of the leg square at the mudline
ap.add_argument("--top", type=float, default=7.5)       # ... and at the top (m)
ap.add_argument("--element", type=float, default=1.4)   # target element length (m)
ap.add_argument("--out", default="jacket.fem")
args = ap.parse_args()
HEIGHT, BAYS, HALF_BASE, HALF_TOP, ELEMENT = args.height, args.bays, args.base, args.top, args.element
BOW = 0.0015                    # member bow as a share of the member length

nodes = []   # (x, y, z)
elements = []  # (node 1, node 2, section)


def node(p):
    """Number of the node at P, a new one unless a joint is already there."""
    for i, q in enumerate(nodes):
        if sum((a - b) ** 2 for a, b in zip(p, q)) < 1e-8:
            return i + 1
    nodes.append(tuple(p))
    return len(nodes)


def member(a, b, section, bow_dir):
    """Member from joint A to joint B, cut into elements, its inner nodes bowed along BOW_DIR."""
    pa, pb = nodes[a - 1], nodes[b - 1]
    d = [q - p for p, q in zip(pa, pb)]
    length = math.sqrt(sum(c * c for c in d))
    n = max(2, round(length / ELEMENT))
    prev = a
    for i in range(1, n + 1):
        if i == n:
            cur = b
        else:
            s = i / n
            off = BOW * length * math.sin(math.pi * s)
            nodes.append(tuple(p + s * c + off * w for p, c, w in zip(pa, d, bow_dir)))
            cur = len(nodes)
        elements.append((prev, cur, section))
        prev = cur


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v]


def half(z):
    return HALF_BASE + (HALF_TOP - HALF_BASE) * z / HEIGHT


levels = [HEIGHT * k / BAYS for k in range(BAYS + 1)]
corners = [(1, 1), (-1, 1), (-1, -1), (1, -1)]  # leg order around the square
leg = [[node((sx * half(z), sy * half(z), z)) for z in levels] for sx, sy in corners]

# -- legs: bowed outward, along their plan diagonal --
for j, (sx, sy) in enumerate(corners):
    for k in range(BAYS):
        member(leg[j][k], leg[j][k + 1], 1, unit((sx, sy, 0.0)))

# -- faces: X braces in every bay, horizontals at every level above the mudline --
for j in range(4):
    a, b = j, (j + 1) % 4
    outward = unit([corners[a][0] + corners[b][0], corners[a][1] + corners[b][1], 0.0])
    for k in range(BAYS):
        # crossing of the two diagonals of the trapezoidal panel
        p1, p2 = nodes[leg[a][k] - 1], nodes[leg[b][k + 1] - 1]
        p3, p4 = nodes[leg[b][k] - 1], nodes[leg[a][k + 1] - 1]
        w1, w2 = 2 * half(levels[k]), 2 * half(levels[k + 1])
        t = w1 / (w1 + w2)  # share of the diagonal below the crossing
        x = node([u + t * (v - u) for u, v in zip(p1, p2)])
        for p, q in ((leg[a][k], x), (x, leg[b][k + 1]), (leg[b][k], x), (x, leg[a][k + 1])):
            member(p, q, 2, outward)
        member(leg[a][k + 1], leg[b][k + 1], 4 if k + 1 == BAYS else 3, [0.0, 0.0, 1.0])

# -- deck frame: the two plan diagonals of the top square through a centre node --
centre = node((0.0, 0.0, HEIGHT))
for j in range(4):
    member(leg[j][BAYS], centre, 4, [0.0, 0.0, 1.0])

with open(args.out, "w") as f:
    f.write("' structure file of the example jacket, written by generate.py\n")
    for i, (x, y, z) in enumerate(nodes):
        fix = "  1 1 1 1 1 1" if z < 1e-9 else ""
        f.write(f"NODE     {i + 1:5d} {x:12.6f} {y:12.6f} {z:12.6f}{fix}\n")
    f.write("PIPE     1  1.5   0.05\n")   # legs
    f.write("PIPE     2  0.8   0.02\n")   # X braces
    f.write("PIPE     3  0.7   0.02\n")   # horizontals
    f.write("PIPE     4  1.2   0.05\n")   # deck frame
    f.write("MISOIEP  1  2.1E11 0.3 3.55E8 7850.0 1.2E-5\n")
    for i, (a, b, s) in enumerate(elements):
        f.write(f"BEAM     {i + 1:5d} {a:5d} {b:5d} 1 {s}\n")
    for j in range(4):
        f.write(f"NODELOAD 1 {leg[j][BAYS]:5d} 0.0 0.0 -5.0E6\n")
    for j in range(4):
        f.write(f"NODELOAD 2 {leg[j][BAYS]:5d} 2.5E5 0.0 0.0\n")
print(f"{args.out}: {len(nodes)} nodes, {len(elements)} elements, deck node {leg[0][BAYS]}")
