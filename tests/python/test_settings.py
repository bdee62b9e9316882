"""Settings: the command line's names, limits and messages, as keyword arguments and attributes."""
import math

import pytest
import volarium

from conftest import command_line_message


@pytest.mark.parametrize(
    "setting, value, option",
    [
        ("flyers", -1, "--flyers=-1"),
        ("flyers", 10000, "--flyers=10000"),
        ("seed", 2**32, "--seed=4294967296"),
        ("dt", 0.5, "--dt=0.5"),
        ("dt", 0.0, "--dt=0"),
        ("flocking_radius", 10001.0, "--flocking-radius=10001"),
        ("flocking_radius", math.nan, "--flocking-radius=nan"),
        ("acceleration_rate", 0.0, "--acceleration-rate=0"),
        ("angle_of_vision", math.inf, "--angle-of-vision=inf"),
        ("catch_radius", -1, "--catch-radius=-1"),
        ("predators", 17, "--predators=17"),
        ("predator_at", -1.0, "--predator-at=-1"),
        ("landscape", "moon", "--landscape=moon"),
        ("predator_target", "largest", "--predator-target=largest"),
        ("gust", "20,5,150", "--gust=20,5,150"),
        ("gust", [(0, -1, 150, 90)], "--gust=0,-1,150,90"),
    ],
)
def test_a_value_out_of_range_is_refused_with_the_command_lines_message(
        program, setting, value, option):
    status, _, err = program("--headless", "--frames=0", option)
    assert status == 2
    with pytest.raises(ValueError) as raised:
        volarium.Flock(**{setting: value})
    assert str(raised.value) == command_line_message(err)


def test_minimum_speed_above_the_maximum_is_the_command_lines_error(program):
    _, _, err = program("--headless", "--maximum-speed=200", "--minimum-speed=250")
    with pytest.raises(ValueError) as raised:
        volarium.Flock(maximum_speed=200, minimum_speed=250)
    assert str(raised.value) == command_line_message(err)
    flock = volarium.Flock(maximum_speed=200)
    with pytest.raises(ValueError) as raised:
        flock.minimum_speed = 250
    assert str(raised.value) == command_line_message(err)


@pytest.mark.parametrize(
    "setting, value",
    [
        ("flyers", "20"),
        ("flyers", 2.0),
        ("flyers", True),
        ("seed", None),
        ("flocking_radius", "150"),
        ("flocking_radius", False),
        ("flocking_radius", [150]),
        ("cohesion", 1),
        ("cohesion", "on"),
        ("mesh", 3),
        ("load", 7),
        ("gust", 20),
        ("gust", [(20, "5", 150, 90)]),
    ],
)
def test_a_value_of_the_wrong_type_is_a_type_error(setting, value):
    with pytest.raises(TypeError, match=setting):
        volarium.Flock(**{setting: value})


def test_an_unknown_setting_is_a_type_error_naming_it():
    with pytest.raises(TypeError, match="'flocking_radio'"):
        volarium.Flock(flocking_radio=10)
    with pytest.raises(TypeError, match="'stats'"):
        volarium.Flock(stats="out.csv")  # an output of the program, not a setting


def test_every_setting_reads_back_as_given():
    given = dict(seed=11, flyers=30, dt=0.02, flocking_radius=250.5, cohesion=False,
                 v_formation=True, mesh="tetrahedron", landscape="green", structure="two-towers",
                 wireframe=True, animate_sea=False, predators=2, predator_at=3.5,
                 predator_speed=612.25, predator_target="isolated", prey_reaction="dive",
                 gust=["20,5,150,90", (1, 2, 3, 4, 5, 6, 7, 8, 9)])
    settings = volarium.Flock(**given).settings()
    given["gust"] = ["20,5,150,90", "1,2,3,4,5,6,7,8,9"]
    for name, value in given.items():
        assert settings[name] == value, name
    assert settings["load"] is None
    assert settings["alignment"] is True


def test_the_settings_are_the_command_lines_options_that_shape_the_flock(program):
    _, help_text, _ = program("--help")
    options = {word.split("=")[0].rstrip(":,.")[2:].replace("-", "_")
               for word in help_text.split() if word.startswith("--")}
    not_settings = {"help", "version", "headless", "frames", "save", "stats", "chart",
                    "trajectories", "trajectory_every", "summary", "state_hash", "events",
                    "screenshot", "statistics_window", "video", "video_every", "video_fps",
                    "view_size", "camera", "camera_distance", "camera_elevation", "draw_mode",
                    "numbers"}
    assert set(volarium.Flock(seed=1).settings()) == options - not_settings


def test_a_setting_changed_between_steps_acts_from_the_next_frame():
    changed, kept = volarium.Flock(seed=5, flyers=40), volarium.Flock(seed=5, flyers=40)
    changed.step(30)
    kept.step(30)
    changed.flocking_radius = 400
    changed.cohesion = False
    changed.predator_target = "centre"
    assert (changed.flocking_radius, changed.cohesion, changed.predator_target) == (
        400.0, False, "centre")
    assert (changed.positions == kept.positions).all()
    changed.step()
    kept.step()
    assert not (changed.positions == kept.positions).all()


def test_a_refused_change_changes_nothing():
    flock = volarium.Flock(seed=5, flyers=40)
    with pytest.raises(ValueError, match="--flocking-radius: '-5' is not X"):
        flock.flocking_radius = -5
    with pytest.raises(TypeError):
        flock.separation = "off"
    assert flock.flocking_radius == 150.0
    assert flock.separation is True


def test_a_setting_given_at_making_is_read_only():
    flock = volarium.Flock(seed=5)
    with pytest.raises(AttributeError, match="seed is given when the flock is made"):
        flock.seed = 6
    with pytest.raises(AttributeError, match="landscape"):
        flock.landscape = "green"
    assert flock.seed == 5


def test_a_seed_not_given_is_the_time_and_is_told():
    assert volarium.Flock().seed > 1_700_000_000


def test_the_flock_grows_and_shrinks_toward_its_size():
    flock = volarium.Flock(seed=2, flyers=5)
    assert flock.flyer_count == 5
    flock.flyers = 8
    flock.step(2)
    assert flock.flyer_count == 7  # one new flyer a frame, as the window adds them
    flock.flyers = 3
    flock.step()
    assert flock.flyer_count == 3
    assert flock.positions.shape == (3, 3)
