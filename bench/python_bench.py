#!/usr/bin/env python3
"""What the Python module costs over the program itself, from a release build:

    PYTHONPATH=build/release/src/python /usr/bin/python3 bench/python_bench.py \\
        build/release/src/app/volarium

1. Stepping: 200 flyers x 6,000 frames in one step() against `volarium --headless` flying the
   same frames (its own wall seconds, the set-up and the process left out), best of 9 each,
   taking turns so the machine's load falls on both alike.
2. Reading positions at 9,999 flyers against copying a NumPy array of the same shape.
"""
import re
import subprocess
import sys
import time
import timeit

import numpy as np
import volarium

program = sys.argv[1]
FLYERS, FRAMES, ROUNDS = 200, 6000, 9


def program_seconds():
    done = subprocess.run([program, "--headless", "--seed=7", f"--flyers={FLYERS}",
                           f"--frames={FRAMES}"], capture_output=True, text=True, check=True)
    return float(re.search(r"wall seconds ([0-9.]+)", done.stdout).group(1))


def module_seconds():
    flock = volarium.Flock(seed=7, flyers=FLYERS)
    start = time.perf_counter()
    flock.step(FRAMES)
    return time.perf_counter() - start


program_best, module_best = float("inf"), float("inf")
for _ in range(ROUNDS):
    program_best = min(program_best, program_seconds())
    module_best = min(module_best, module_seconds())
print(f"stepping {FLYERS} flyers x {FRAMES} frames, best of {ROUNDS}: "
      f"program {program_best:.3f} s, module {module_best:.3f} s, "
      f"module / program {module_best / program_best:.3f}")

flock = volarium.Flock(seed=7, flyers=9999, landscape="none")
flock.step(10)
same_shape = np.array(flock.positions)
number = 2000
read = min(timeit.repeat(lambda: flock.positions, number=number, repeat=7)) / number
copy = min(timeit.repeat(lambda: same_shape.copy(), number=number, repeat=7)) / number
print(f"positions at {flock.flyer_count} flyers: read {read * 1e6:.1f} us, "
      f"copy of the array {copy * 1e6:.1f} us, read / copy {read / copy:.2f}")
