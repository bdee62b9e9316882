"""The module flies the program's flock, to the bit: the saved file, the statistics, the events
and every float of every flyer, against `volarium --headless` with the same options."""
import csv
import math

import numpy as np
import pytest
import volarium

FRAMES = 3000


def csv_rows(path):
    with open(path, newline="") as f:
        return [row for row in csv.reader(f) if row and not row[0].startswith("#")]


def as_written(value, written):
    """`value` written with as many decimals as the CSV's cell `written` has."""
    if written == "nan":
        return "nan" if math.isnan(value) else repr(value)
    decimals = len(written.partition(".")[2])
    return f"{value:.{decimals}f}"


def fly_recording_each_second(flock, frames):
    """Steps `frames` frames, keeping the statistics at the start and whenever the simulated
    clock passes a whole second, as --stats writes its rows."""
    rows = [flock.statistics()]
    for _ in range(frames):
        second = math.floor(flock.time)
        flock.step()
        if math.floor(flock.time) > second:
            rows.append(flock.statistics())
    return rows


@pytest.mark.parametrize(
    "settings, options",
    [
        (dict(seed=7, flyers=200), ["--seed=7", "--flyers=200"]),
        (dict(seed=7, flyers=200, v_formation=True, random=True, dt=0.02, flocking_radius=250),
         ["--seed=7", "--flyers=200", "--v-formation=on", "--random=on", "--dt=0.02",
          "--flocking-radius=250"]),
        (dict(seed=9, flyers=120, predators=2, predator_at=5, gust=[(20, 5, 150, 90)],
              prey_reaction="zig-zag"),
         ["--seed=9", "--flyers=120", "--predators=2", "--predator-at=5", "--gust=20,5,150,90",
          "--prey-reaction=zig-zag", "--events=events.csv"]),
    ],
    ids=["defaults", "changed", "hunt"],
)
def test_the_same_flock_as_the_program(program, tmp_path, settings, options):
    status, _, err = program("--headless", f"--frames={FRAMES}", *options, "--save=cli",
                             "--stats=stats.csv", "--trajectories=trajectories.csv",
                             f"--trajectory-every={FRAMES}", cwd=tmp_path)
    assert status == 0, err

    flock = volarium.Flock(**settings)
    rows = fly_recording_each_second(flock, FRAMES)
    assert flock.save(tmp_path / "module") == str(tmp_path / "module.ini")
    assert (tmp_path / "module.ini").read_bytes() == (tmp_path / "cli.ini").read_bytes()

    header, *written = csv_rows(tmp_path / "stats.csv")
    assert [list(row) for row in rows[0:1]] == [header]
    assert len(rows) == len(written)
    for measured, row in zip(rows, written):
        assert [as_written(measured[c], w) for c, w in zip(header, row)] == row

    last = [row for row in csv_rows(tmp_path / "trajectories.csv") if row[0] == str(FRAMES)]
    raw = np.array([[np.float32(v) for v in row[3:]] for row in last], dtype=np.float32)
    state = np.hstack([flock.positions, flock.headings, flock.speeds[:, None]])
    assert raw.shape == state.shape
    assert np.array_equal(raw.view(np.uint32), state.view(np.uint32))

    if "predators" in settings:
        # Every row of the events file, the recoveries and the run's end included, by its
        # columns' names.
        columns, *events = csv_rows(tmp_path / "events.csv")
        taken = flock.take_events(end=True)
        assert len(taken) == len(events) > 0
        assert {"recovered", "not-recovered"} <= {row[1] for row in events}
        for event, row in zip(taken, events):
            assert list(event) == columns
            cells = ["" if event[k] is None else str(event[k])
                     for k in ("predator", "flyer", "gust")]
            recovery = "" if event["recovery_s"] is None else f"{event['recovery_s']:.3f}"
            assert [as_written(event["time_s"], row[0]), event["event"], *cells, recovery] == row
