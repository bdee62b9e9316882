"""The README's example runs as written and draws its picture."""
import os
import subprocess
import sys


def test_the_example_draws_its_picture_and_measures_each_radius(tmp_path):
    picture = tmp_path / "example.png"
    done = subprocess.run(
        [sys.executable, os.path.join(os.environ["VOLARIUM_EXAMPLES"], "flocking_radius.py"),
         str(picture)], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert [line.split(":")[0] for line in lines[:3]] == [
        f"flocking radius {r}" for r in (50, 150, 250)]
    for line in lines[:3]:
        assert 0.0 <= float(line.rsplit(" ", 1)[1]) <= 1.0
    assert picture.read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
