"""The flock's state as NumPy arrays, its statistics, and the hunt's predators and events."""
import numpy as np
import pytest
import volarium


@pytest.fixture(scope="module")
def flock():
    flock = volarium.Flock(seed=3, flyers=60, v_formation=True)
    flock.step(600)
    return flock


@pytest.mark.parametrize(
    "name, shape, dtype",
    [
        ("positions", (60, 3), np.float32),
        ("velocities", (60, 3), np.float32),
        ("headings", (60, 2), np.float32),
        ("speeds", (60,), np.float32),
        ("in_v_formation", (60,), np.bool_),
        ("below_ground", (60,), np.bool_),
    ],
)
def test_each_array_is_a_fresh_copy_of_the_flock(flock, name, shape, dtype):
    first = getattr(flock, name)
    assert first.shape == shape and first.dtype == dtype
    assert first.flags.owndata and first.flags.writeable
    first[...] = 0
    again = getattr(flock, name)
    assert again is not first
    assert np.array_equal(again, getattr(flock, name))
    assert not np.array_equal(again, first) or not again.any()


def test_the_arrays_agree_with_each_other_and_the_statistics(flock):
    velocities, speeds, headings = flock.velocities, flock.speeds, flock.headings
    np.testing.assert_allclose(np.linalg.norm(velocities, axis=1), speeds, rtol=1e-5)
    # A heading of 0 flies along -z, 90 along +x; the vertical heading climbs.
    h, v = np.radians(headings[:, 0]), np.radians(headings[:, 1])
    np.testing.assert_allclose(velocities[:, 0], speeds * np.cos(v) * np.sin(h), atol=1e-2)
    np.testing.assert_allclose(velocities[:, 2], -speeds * np.cos(v) * np.cos(h), atol=1e-2)
    np.testing.assert_allclose(velocities[:, 1], speeds * np.sin(v), atol=1e-2)
    stats = flock.statistics()
    assert stats["flyers"] == len(speeds)
    assert stats["in_v_formation"] == flock.in_v_formation.sum() > 0
    assert stats["below_ground"] == flock.below_ground.sum()
    assert stats["mean_speed"] == pytest.approx(speeds.astype(np.float64).mean())
    unit = velocities / np.linalg.norm(velocities, axis=1, keepdims=True)
    assert stats["polarization"] == pytest.approx(np.linalg.norm(unit.sum(axis=0)) / 60, abs=1e-5)


def test_time_and_frame_count_the_steps():
    flock = volarium.Flock(seed=1, flyers=3, dt=0.02)
    assert (flock.frame, flock.time) == (0, 0.0)
    flock.step(10)
    flock.step()
    flock.step(0)
    assert flock.frame == 11
    assert flock.time == pytest.approx(0.22, abs=1e-9)


def test_an_empty_flock_has_empty_arrays_and_the_csvs_nan():
    flock = volarium.Flock(seed=1, flyers=0, landscape="none")
    flock.step(5)
    assert flock.positions.shape == (0, 3) and flock.speeds.shape == (0,)
    stats = flock.statistics()
    assert stats["flyers"] == 0 and np.isnan(stats["mean_nearest_neighbour"])


def test_below_ground_only_while_a_landscape_is_built():
    flock = volarium.Flock(seed=4, flyers=30, landscape="none")
    flock.step(60)
    assert not flock.below_ground.any()


def test_predators_come_and_go_and_are_measured():
    flock = volarium.Flock(seed=8, flyers=50)
    assert flock.predator_positions.shape == (0, 3)
    assert "attacks" not in flock.statistics()
    flock.add_predator()
    flock.add_predator()
    flock.step(30)
    assert flock.predator_count == 2
    places = flock.predator_positions
    assert places.shape == (2, 3) and places.dtype == np.float32
    flock.step()
    assert not np.array_equal(places, flock.predator_positions)  # they fly
    stats = flock.statistics()
    assert {"predator1_nearest", "predator2_nearest", "attacks", "catches", "reacting",
            "wind_speed"} <= set(stats)
    flock.remove_predator()
    assert flock.predator_count == 1
    assert np.isnan(flock.statistics()["predator2_nearest"])  # written nan, as the CSV does


def test_a_scheduled_gust_blows_and_is_told_as_events():
    flock = volarium.Flock(seed=8, flyers=50)
    flock.schedule_gust(at=0.5, duration=1.0, speed=150, heading=90)
    flock.schedule_gust(1.0, 0.25, 80, 0, climb=10, centre=(0, 0, 0), radius=500)
    assert flock.gust == ["0.5,1,150,90", "1,0.25,80,0,10,0,0,0,500"]
    flock.step(60)
    assert flock.statistics()["wind_speed"] > 0
    flock.step(60)
    events = flock.take_events()
    assert [(e["event"], e["gust"]) for e in events] == [
        ("gust-start", 1), ("gust-start", 2), ("gust-end", 2), ("gust-end", 1)]
    assert events[0]["time_s"] == pytest.approx(0.5, abs=1 / 60)
    assert events[0]["predator"] is None and events[0]["flyer"] is None
    assert flock.take_events() == []


def test_the_end_tells_once_what_the_flock_has_not_come_back_from():
    flock = volarium.Flock(seed=8, flyers=50, gust=[(1, 1, 150, 90)])
    flock.step(90)
    assert [(e["event"], e["time_s"], e["recovery_s"]) for e in flock.take_events(end=True)] == [
        ("gust-start", 1.0, None), ("not-recovered", 1.5, None)]
    # Told not recovered from, the gust is watched no more.
    flock.step(600)
    assert [e["event"] for e in flock.take_events()] == ["gust-end"]
    assert flock.take_events(end=True) == []


@pytest.mark.parametrize(
    "arguments, message",
    [
        (dict(at=-1, duration=1, speed=1, heading=0), "the start, -1, is before the run's"),
        (dict(at=0, duration=0, speed=1, heading=0), "the duration, 0, must be above 0"),
        (dict(at=0, duration=1, speed=float("nan"), heading=0), "the speed, 'nan'"),
        (dict(at=0, duration=1, speed=1, heading=0, climb=95), "the climb, 95"),
        (dict(at=0, duration=5, speed=150, heading=1e300),
         r"the heading, 1e\+300, lies beyond a float's range"),
        (dict(at=0, duration=5, speed=1e100, heading=0), r"the speed, 1e\+100, lies beyond"),
        (dict(at=0, duration=1, speed=1, heading=0, centre=(0, 0, 0), radius=1e-320),
         "the radius, 1e-320, is below the least float above 0"),
        (dict(at=0, duration=1, speed=1, heading=0, radius=5), "both its centre and its radius"),
    ],
)
def test_a_gust_out_of_its_limits_is_refused(arguments, message):
    flock = volarium.Flock(seed=8, flyers=5)
    with pytest.raises(ValueError, match=message):
        flock.schedule_gust(**arguments)
    assert flock.gust == []
