#!/usr/bin/env python3
"""Generates src/gfx/animated_bird_mesh.cpp: the animated bird's body and wing tables.

Usage: python3 tools/generate_animated_bird.py [output path]
(default: src/gfx/animated_bird_mesh.cpp in the repository this script belongs to).

Coordinates are authored in world units at scale 1 and written divided by the compile factor, so
the compiled lists come out at the authored size. The output is deterministic: rerunning the
script reproduces the checked-in file byte for byte.
"""

import math
import os
import sys

FACTOR = 0.8

# Rows that the mesh tables must start with, as written (before the factor).
BODY_ROWS = ["-0.41602 0.0107252 -3.45855", "-0.542706 0.0373668 -3.85257",
             "-0.263176 0.0373647 -1.90651"]
FIRST_WING_ROWS = ["3.1312 0.215268 0.212198", "3.08678 0.220113 0.223139",
                   "3.08503 0.209811 0.596796"]
SECOND_WING_ROWS = ["-3.09731 0.20703 0.588394", "-3.09895 0.217196 0.219687",
                    "-3.14273 0.212415 0.20888"]

# Extents after the factor: (min, max) per axis.
FIRST_WING_EXTENT = [(0.258, 3.201), (0.079, 0.280), (-0.390, 0.771)]
SECOND_WING_EXTENT = [(-3.201, -0.297), (0.078, 0.276), (-0.385, 0.760)]


def parse_row(row):
    return tuple(float(v) for v in row.split())


def lerp_table(table, d):
    """Piecewise-linear lookup in [(d, values...)] rows, clamped at both ends."""
    if d <= table[0][0]:
        return table[0][1:]
    for lo, hi in zip(table, table[1:]):
        if d <= hi[0]:
            t = (d - lo[0]) / (hi[0] - lo[0])
            return tuple(a + (b - a) * t for a, b in zip(lo[1:], hi[1:]))
    return table[-1][1:]


class Mesh:
    def __init__(self):
        self.vertices = []  # before the factor
        self.faces = []

    def add(self, p):
        self.vertices.append(tuple(p))
        return len(self.vertices) - 1

    def add_world(self, p):
        return self.add(tuple(c / FACTOR for c in p))


# ---------------------------------------------------------------------------------------------
# Body: a closed torso with head and beak, two small eyes, and a flat tail slab whose root edge is
# left open inside the rump (the odd face count needs an odd number of open edges).

# Torso rings in world units: z, half width, underside y, top y. Twelve points a ring.
TORSO_RINGS = [
    (-1.50, 0.150, -0.070, 0.065),
    (-1.22, 0.190, -0.090, 0.070),
    (-1.00, 0.300, -0.110, 0.160),
    (-0.70, 0.380, -0.120, 0.260),
    (-0.42, 0.410, -0.120, 0.320),
    (-0.10, 0.425, -0.330, 0.380),
    (0.20, 0.425, -0.380, 0.400),
    (0.50, 0.410, -0.300, 0.350),
    (0.85, 0.360, -0.240, 0.300),
    (1.15, 0.290, -0.160, 0.300),
    (1.40, 0.260, -0.100, 0.370),
    (1.70, 0.240, -0.090, 0.330),
    (1.92, 0.140, -0.100, 0.180),
    (2.05, 0.045, -0.120, -0.010),
]
TORSO_RING_POINTS = 12
RUMP = (0.0, -0.01, -1.72)
BEAK_TIP = (0.0, -0.075, 2.36)


def add_tail(mesh):
    """Tail slab before the factor. Rim vertices are shared by the upper and lower sheets."""
    v = {}
    # Fixed rows first: lower-sheet vertex, left corner, left root.
    v["P0"], v["B"], v["A"] = (mesh.add(parse_row(r)) for r in BODY_ROWS)
    v["C"] = mesh.add((-0.27, 0.044, -3.935))
    v["P4"] = mesh.add((-0.02, 0.0, -2.6))
    v["P5"] = mesh.add((0.0, 0.004, -3.45))
    v["D"] = mesh.add((0.0, 0.05, -4.0))
    v["E"] = mesh.add((0.29, 0.044, -3.93))
    v["F"] = mesh.add((0.57, 0.0375, -3.80))
    v["G"] = mesh.add((0.2375, 0.0374, -1.92))
    v["P6"] = mesh.add((0.36, 0.04, -3.55))
    # Upper sheet: a shallow ridge; the rear four share one height.
    v["T0"] = mesh.add((0.0, 0.075, -1.90))
    v["T1"] = mesh.add((-0.15, 0.08, -2.3))
    v["T2"] = mesh.add((0.13, 0.08, -2.3))
    v["T3"] = mesh.add((-0.3, 0.07, -2.9))
    v["T4"] = mesh.add((0.0, 0.0625, -2.9))
    v["T5"] = mesh.add((0.275, 0.07, -2.9))
    v["T6"] = mesh.add((-0.2, 0.0625, -3.45))
    v["T7"] = mesh.add((0.2, 0.0625, -3.45))
    v["T8"] = mesh.add((0.0, 0.0625, -3.6))
    lower = ["A B P0", "B C P0", "P5 P4 P0", "C P5 P0", "P4 A P0", "C D P5", "D E P5",
             "E P6 P5", "P5 P6 P4", "E F P6", "F G P6", "G P4 P6", "G A P4"]
    upper = ["A T0 T1", "T0 T2 T1", "T0 G T2", "A T1 T3", "A T3 B", "T1 T4 T3", "T1 T2 T4",
             "T2 T5 T4", "T2 G T5", "G F T5", "B T3 T6", "B T6 C", "C T6 T8", "C T8 D",
             "D T8 E", "E T8 T7", "E T7 F", "F T7 T5", "T5 T7 T4", "T4 T7 T8", "T4 T8 T6",
             "T4 T6 T3"]
    for names, up in [(lower, False), (upper, True)]:
        for face in names:
            a, b, c = (v[n] for n in face.split())
            # Seen from above the corners must run counter-clockwise for the upper sheet.
            pa, pb, pc = (mesh.vertices[i] for i in (a, b, c))
            ny = (pb[2] - pa[2]) * (pc[0] - pa[0]) - (pb[0] - pa[0]) * (pc[2] - pa[2])
            if (ny > 0) != up:
                if len(mesh.faces) < 3:
                    raise SystemExit("fixed tail face wound the wrong way")
                b, c = c, b
            mesh.faces.append((a, b, c))


def add_torso(mesh):
    rump = mesh.add_world(RUMP)
    rings = []
    for z, half_width, low, high in TORSO_RINGS:
        centre, radius = (low + high) / 2, (high - low) / 2
        ring = []
        for k in range(TORSO_RING_POINTS):
            angle = 2 * math.pi * k / TORSO_RING_POINTS
            x = round(half_width * math.sin(angle), 6)
            ring.append(mesh.add_world((x, centre + radius * math.cos(angle), z)))
        rings.append(ring)
    tip = mesh.add_world(BEAK_TIP)
    n = TORSO_RING_POINTS
    # Ring points run from the top towards +x: counter-clockwise as seen from the tail.
    for k in range(n):
        mesh.faces.append((rump, rings[0][k], rings[0][(k + 1) % n]))
    for back, front in zip(rings, rings[1:]):
        for k in range(n):
            k1 = (k + 1) % n
            mesh.faces.append((back[k], front[k1], back[k1]))
            mesh.faces.append((back[k], front[k], front[k1]))
    for k in range(n):
        mesh.faces.append((tip, rings[-1][(k + 1) % n], rings[-1][k]))


def add_eye(mesh, centre, radius):
    """An octahedron; exact binary coordinates keep both eyes' face normals identical."""
    cx, cy, cz = centre
    ids = [mesh.add((cx + radius, cy, cz)), mesh.add((cx - radius, cy, cz)),
           mesh.add((cx, cy + radius, cz)), mesh.add((cx, cy - radius, cz)),
           mesh.add((cx, cy, cz + radius)), mesh.add((cx, cy, cz - radius))]
    for sx in (0, 1):
        for sy in (2, 3):
            for sz in (4, 5):
                a, b, c = ids[sx], ids[sy], ids[sz]
                # Counter-clockwise seen from outside: flip for an odd number of negative axes.
                if ((sx == 1) + (sy == 3) + (sz == 5)) % 2 == 1:
                    b, c = c, b
                mesh.faces.append((a, b, c))


def build_body():
    mesh = Mesh()
    add_tail(mesh)
    add_torso(mesh)
    add_eye(mesh, (0.25, 0.25, 2.0), 0.0625)
    add_eye(mesh, (-0.25, 0.25, 2.0), 0.0625)
    return mesh


# ---------------------------------------------------------------------------------------------
# Wing: eighteen chord sections from root to tip and a tip point. Each section has a thick
# leading part (leading edge, three points above, three below) and a trailing feather sheet whose
# points the upper and lower surfaces share. The root stays open inside the body.

# Distance from the body axis: leading-edge z, trailing-edge z, chord-line y, half thickness,
# camber (all world units).
WING_PLAN = [
    (0.258, 0.590, -0.390, 0.132, 0.030, 0.012),
    (0.500, 0.600, -0.300, 0.150, 0.030, 0.016),
    (0.800, 0.610, -0.140, 0.180, 0.024, 0.018),
    (1.100, 0.771, -0.125, 0.240, 0.022, 0.022),
    (1.400, 0.720, -0.110, 0.225, 0.020, 0.020),
    (1.620, 0.645, -0.100, 0.210, 0.016, 0.018),
    (2.000, 0.530, -0.080, 0.185, 0.010, 0.015),
    (2.470, 0.480, -0.070, 0.165, 0.0035, 0.010),
    (2.760, 0.300, -0.078, 0.160, 0.008, 0.010),
    (2.900, 0.110, -0.200, 0.130, 0.006, 0.008),
    (3.080, -0.020, -0.275, 0.105, 0.005, 0.006),
]
WING_SECTIONS = [0.258, 0.42, 0.62, 0.84, 0.98, 1.1, 1.35, 1.6, 1.8, 1.92, 2.1, 2.28, 2.469,
                 2.64, 2.78, 2.88, 2.98, 3.08]
# Feather-sheet points per section, root to tip (the last sections close at the trailing edge).
WING_SHEET_POINTS = [4, 4, 4, 3, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1]
WING_TIP = (3.201, 0.079, -0.24)
THICK_POINTS = 3
# Chord fractions of the leading edge and the thick points, as a share of the thick part.
THICK_FRACTIONS = [0.0, 0.12, 0.3, 0.555]


def wing_section(d, sheet_points):
    """Returns (u, y_upper, y_lower, x, z) per chord point: shared points have equal y."""
    lead, trail, base, half, camber = lerp_table(WING_PLAN, d)
    junction = 1.0 if sheet_points == 1 else 0.45 + 0.1 * (4 - sheet_points)
    us = [junction * f for f in THICK_FRACTIONS]
    us += [junction + (1 - junction) * k / max(sheet_points - 1, 1) for k in range(sheet_points)]
    points = []
    for u in us:
        mean = base + camber * 4 * u * (1 - u)
        t = u / junction if u < junction else 1.0
        thick = half * 1.8 * math.sqrt(t) * (1 - t) if 0 < t < 1 else 0.0
        points.append((u, mean + thick, mean - thick, d, lead + (trail - lead) * u))
    return points


def build_first_wing():
    mesh = Mesh()
    paths = []  # per section: (upper path ids, lower path ids, u values)
    for d, sheet in zip(WING_SECTIONS, WING_SHEET_POINTS):
        pts = wing_section(d, sheet)
        lead = mesh.add_world((d, pts[0][1], pts[0][4]))
        upper = [lead] + [mesh.add_world((d, p[1], p[4])) for p in pts[1:THICK_POINTS + 1]]
        lower = [lead] + [mesh.add_world((d, p[2], p[4])) for p in pts[1:THICK_POINTS + 1]]
        shared = [mesh.add_world((d, p[1], p[4])) for p in pts[THICK_POINTS + 1:]]
        us = [p[0] for p in pts]
        paths.append((upper + shared, lower + shared, us))
    tip = mesh.add_world(WING_TIP)

    def strip(p, q, up, uq, upper):
        i = j = 0
        while i < len(p) - 1 or j < len(q) - 1:
            if j == len(q) - 1 or (i < len(p) - 1 and up[i + 1] <= uq[j + 1]):
                tri = (p[i], q[j], p[i + 1])
                i += 1
            else:
                tri = (p[i], q[j], q[j + 1])
                j += 1
            mesh.faces.append(tri if upper else (tri[0], tri[2], tri[1]))

    for (pu, pl, up), (qu, ql, uq) in zip(paths, paths[1:]):
        strip(pu, qu, up, uq, True)
        strip(pl, ql, up, uq, False)
    for path, upper in [(paths[-1][0], True), (paths[-1][1], False)]:
        for a, b in zip(path, path[1:]):
            mesh.faces.append((a, tip, b) if upper else (a, b, tip))
    return mesh


def mirrored(mesh):
    out = Mesh()
    out.vertices = [(-x, y, z) for x, y, z in mesh.vertices]
    out.faces = [(a, c, b) for a, b, c in mesh.faces]
    return out


def fit_extent(mesh, extent):
    """Stretches each axis linearly so the vertices span the given extent after the factor."""
    lows = [min(v[k] for v in mesh.vertices) for k in range(3)]
    highs = [max(v[k] for v in mesh.vertices) for k in range(3)]
    maps = []
    for k in range(3):
        lo, hi = extent[k][0] / FACTOR, extent[k][1] / FACTOR
        scale = (hi - lo) / (highs[k] - lows[k])
        maps.append((lows[k], lo, scale))
    mesh.vertices = [tuple(lo + (v[k] - src) * scale for k, (src, lo, scale) in enumerate(maps))
                     for v in mesh.vertices]


def pin_rows(mesh, rows):
    """Moves the nearest vertex to each fixed row and renumbers it to that row's index."""
    for index, row in enumerate(rows):
        target = parse_row(row)
        best = min(range(index, len(mesh.vertices)),
                   key=lambda i: math.dist(mesh.vertices[i], target))
        if math.dist(mesh.vertices[best], target) > 0.08:
            raise SystemExit(f"row {index} is far from the generated surface")
        mesh.vertices[best] = mesh.vertices[index]
        mesh.vertices[index] = target
        swap = {best: index, index: best}
        mesh.faces = [tuple(swap.get(i, i) for i in f) for f in mesh.faces]


# ---------------------------------------------------------------------------------------------

def literal(value):
    text = "%.6g" % value
    if text == "-0":
        text = "0"
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


def emit_mesh(name, mesh, fixed_rows):
    lines = [f"constexpr Point3 k{name}Vertices[] = {{"]
    for index, v in enumerate(mesh.vertices):
        if index < len(fixed_rows):
            coords = [c + ("f" if "." in c else ".0f") for c in fixed_rows[index].split()]
        else:
            coords = [literal(c) for c in v]
        lines.append(f"    {{{', '.join(coords)}}},")
    lines.append("};")
    lines.append(f"constexpr MeshCorners k{name}Faces[] = {{")
    row = "   "
    for face in mesh.faces:
        item = " {%d, %d, %d}," % face
        if len(row) + len(item) > 100:
            lines.append(row)
            row = "   "
        row += item
    lines.append(row)
    lines.append("};")
    return "\n".join(lines)


HEADER = """\
// Generated by tools/generate_animated_bird.py; do not edit by hand.
// Regenerate with: python3 tools/generate_animated_bird.py
#include "gfx/mesh_geometry.h"

namespace volarium {

namespace {

"""

FOOTER = """
}  // namespace

MeshGeometry animatedBodyGeometry() {
    return {kBodyVertices, kBodyFaces, kAnimatedBirdFactor};
}

MeshGeometry animatedFirstWingGeometry() {
    return {kFirstWingVertices, kFirstWingFaces, kAnimatedBirdFactor};
}

MeshGeometry animatedSecondWingGeometry() {
    return {kSecondWingVertices, kSecondWingFaces, kAnimatedBirdFactor};
}

}  // namespace volarium
"""


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    default = os.path.join(root, "src", "gfx", "animated_bird_mesh.cpp")
    path = sys.argv[1] if len(sys.argv) > 1 else default

    body = build_body()
    first = build_first_wing()
    second = mirrored(first)
    fit_extent(first, FIRST_WING_EXTENT)
    fit_extent(second, SECOND_WING_EXTENT)
    pin_rows(first, FIRST_WING_ROWS)
    pin_rows(second, SECOND_WING_ROWS)

    parts = [emit_mesh("Body", body, BODY_ROWS), emit_mesh("FirstWing", first, FIRST_WING_ROWS),
             emit_mesh("SecondWing", second, SECOND_WING_ROWS)]
    text = HEADER + "constexpr float kAnimatedBirdFactor = %s;\n\n" % literal(FACTOR)
    text += "// clang-format off\n" + "\n\n".join(parts) + "\n// clang-format on\n" + FOOTER
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)
    for name, mesh in [("body", body), ("first wing", first), ("second wing", second)]:
        print(f"{name}: {len(mesh.vertices)} vertices, {len(mesh.faces)} faces", file=sys.stderr)


if __name__ == "__main__":
    main()
