"""What the module's tests share: the program itself, to hold the module to it."""
import os
import subprocess

import pytest


@pytest.fixture
def program():
    """Runs the volarium program built beside the module; returns (exit code, stdout, stderr)."""
    path = os.environ["VOLARIUM_PROGRAM"]

    def run(*args, cwd=None):
        done = subprocess.run([path, *args], capture_output=True, text=True, cwd=cwd)
        return done.returncode, done.stdout, done.stderr

    return run


def command_line_message(stderr):
    """The program's one-line complaint as the module words it: without the name and the hint."""
    line = stderr.strip()
    assert line.count("\n") == 0, stderr
    return line.removeprefix("volarium: ").removesuffix(" (see volarium --help)")
