"""Bad input gets a Python exception with a clear message, never a crash, and leaves the flock
as it was."""
import numpy as np
import pytest
import volarium

from conftest import command_line_message


def test_a_file_that_cannot_be_opened_is_an_os_error(program, tmp_path):
    missing = tmp_path / "missing.ini"
    _, _, err = program("--headless", "--frames=0", f"--load={missing}")
    with pytest.raises(OSError) as raised:
        volarium.Flock.load(missing)
    assert str(raised.value) == command_line_message(err)


@pytest.mark.parametrize(
    "text",
    ["", "Number of Flyers >0002<\n", "Number of Flyers >0001<\nFlyer 0001\n X pos >+0x2<\n",
     "\0\xff>>><<<"],
    ids=["empty", "short of its flyers", "not a number", "binary"],
)
def test_a_file_that_does_not_read_is_a_value_error(program, tmp_path, text):
    bad = tmp_path / "bad.ini"
    bad.write_bytes(text.encode("latin-1"))
    _, _, err = program("--headless", "--frames=0", f"--load={bad}")
    with pytest.raises(ValueError) as raised:
        volarium.Flock.load(str(bad), seed=1)
    assert str(raised.value) == command_line_message(err)


def test_a_saved_flock_loads_back(tmp_path):
    flock = volarium.Flock(seed=4, flyers=30)
    flock.step(100)
    written = flock.save(str(tmp_path / "f"))
    loaded = volarium.Flock.load(written, seed=4)
    assert loaded.settings()["load"] == written
    assert loaded.flyer_count == 30
    # The file keeps whole units.
    assert np.array_equal(loaded.positions, np.trunc(flock.positions))


@pytest.mark.parametrize("where", ["missing-folder/f.ini", "folder"], ids=["no folder", "a folder"])
def test_a_file_that_cannot_be_written_is_an_os_error(tmp_path, where):
    (tmp_path / "folder.ini").mkdir()
    flock = volarium.Flock(seed=4, flyers=3)
    with pytest.raises(OSError, match="cannot"):
        flock.save(tmp_path / where)
    flock.step()
    assert flock.frame == 1


def test_a_path_with_a_nul_is_refused_as_open_refuses_it(tmp_path):
    victim = tmp_path / "victim.txt"
    victim.write_text("kept")
    with pytest.raises(ValueError, match="embedded null byte"):
        open(f"{victim}\0.ini")
    flock = volarium.Flock(seed=4, flyers=3)
    with pytest.raises(ValueError, match="embedded null byte"):
        flock.save(f"{victim}\0.ini")
    assert victim.read_text() == "kept"
    flock.save(tmp_path / "f.ini")
    with pytest.raises(ValueError, match="embedded null byte"):
        volarium.Flock.load(f"{tmp_path / 'f.ini'}\0.txt")
    with pytest.raises(ValueError, match="embedded null byte"):
        volarium.Flock(load=f"{tmp_path / 'f.ini'}\0")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["f.ini", "victim.txt"]


@pytest.mark.parametrize(
    "frames, error",
    [(-1, ValueError), (2**63, ValueError), (2.5, TypeError), ("3", TypeError), (None, TypeError)],
)
def test_step_takes_a_count_of_frames(frames, error):
    flock = volarium.Flock(seed=4, flyers=3)
    with pytest.raises(error, match="frames"):
        flock.step(frames)
    assert flock.frame == 0
    flock.step(np.int64(2))
    assert flock.frame == 2


def test_a_flock_flies_on_after_refusing_bad_input_exactly_as_one_never_given_it(tmp_path):
    refusing, plain = volarium.Flock(seed=6, flyers=50), volarium.Flock(seed=6, flyers=50)
    for flock in (refusing, plain):
        flock.step(20)
    attempts = [
        lambda: setattr(refusing, "flocking_radius", float("nan")),
        lambda: setattr(refusing, "dt", 1.0),
        lambda: setattr(refusing, "flyers", -3),
        lambda: setattr(refusing, "cohesion", None),
        lambda: setattr(refusing, "seed", 3),
        lambda: refusing.step(-2),
        lambda: refusing.schedule_gust(0, -1, 1, 0),
        lambda: refusing.save(tmp_path / "no" / "such" / "folder"),
    ]
    for attempt in attempts:
        with pytest.raises((ValueError, TypeError, AttributeError, OSError)):
            attempt()
    for flock in (refusing, plain):
        flock.step(40)
    assert np.array_equal(refusing.positions, plain.positions)
    assert refusing.settings() == plain.settings()
