#!/usr/bin/env python3
"""Flies a flock, draws where its flyers are, and measures its polarization while the flocking
radius changes between steps.

    python3 examples/flocking_radius.py [PICTURE.png]

Writes the picture (docs/python_example.png by default) and prints the mean polarization of the
last ten seconds at each radius.
"""
import sys

import matplotlib

matplotlib.use("Agg")  # a file, no window: runs on a cluster node or in a test as well
import matplotlib.pyplot as plt
import numpy as np
import volarium

picture = sys.argv[1] if len(sys.argv) > 1 else "docs/python_example.png"

flock = volarium.Flock(seed=7, flyers=200, landscape="none")
flock.step(600)  # ten simulated seconds to settle
start = flock.positions  # N x 3 float32, a copy

times, polarization = [], []
for radius in (50, 150, 250):
    flock.flocking_radius = radius  # acts from the next frame, as the dialog's change does
    for second in range(30):
        flock.step(60)
        times.append(flock.time)
        polarization.append(flock.statistics()["polarization"])
    last_ten = np.mean(polarization[-10:])
    print(f"flocking radius {radius}: polarization {last_ten:.3f}")

figure, (top, chart) = plt.subplots(1, 2, figsize=(11, 4.5))
end = flock.positions
top.scatter(start[:, 0], start[:, 2], s=4, c="0.6", label="after 10 s, radius 150")
top.scatter(end[:, 0], end[:, 2], s=4, c="tab:blue", label=f"after {flock.time:.0f} s, radius 250")
top.set(xlim=(-1200, 1200), ylim=(1200, -1200), aspect="equal", xlabel="x", ylabel="z",
        title="The flock seen from above")
top.legend(loc="lower left", fontsize="small")
chart.plot(times, polarization, c="tab:red")
for k, radius in enumerate((50, 150, 250)):
    chart.axvspan(10 + 30 * k, 40 + 30 * k, color=f"{0.95 - 0.05 * k}")
    chart.text(25 + 30 * k, 0.02, f"radius {radius}", ha="center")
chart.set(xlabel="simulated seconds", ylabel="polarization", ylim=(0, 1),
          title="Polarization as the flocking radius changes")
figure.tight_layout()
figure.savefig(picture, dpi=90)
print(f"wrote {picture}")
