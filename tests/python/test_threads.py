"""A step runs without the interpreter's lock: other threads run meanwhile, a second caller is
refused rather than let in, and Ctrl+C stops a long step between frames."""
import os
import signal
import threading

import pytest
import volarium


def wait_until_busy(flock, stepper):
    """Reads the flock from this thread until it says another is stepping it; False if the step
    ended first. Only a step that let go of the interpreter's lock lets this thread read."""
    while stepper.is_alive():
        try:
            flock.frame
        except RuntimeError as busy:
            assert "another thread is stepping it" in str(busy)
            return True
    return False


def test_another_thread_runs_during_a_step_and_is_refused_the_flock():
    flock = volarium.Flock(seed=1, flyers=50, landscape="none")
    stepper = threading.Thread(target=flock.step, args=(2000,))
    stepper.start()
    refused = wait_until_busy(flock, stepper)
    stepper.join()
    assert refused
    assert flock.frame == 2000  # and usable again once the step is done
    flock.step()
    assert flock.frame == 2001


def test_ctrl_c_stops_a_step_between_frames_and_the_flock_flies_on():
    flock = volarium.Flock(seed=1, flyers=50, landscape="none")

    def interrupt():
        flock_thread = threading.main_thread()
        if wait_until_busy(flock, flock_thread):
            os.kill(os.getpid(), signal.SIGINT)

    interrupter = threading.Thread(target=interrupt)
    interrupter.start()
    with pytest.raises(KeyboardInterrupt):
        flock.step(10**9)
    interrupter.join()
    stopped_at = flock.frame
    assert 0 < stopped_at < 10**9
    flock.step(3)
    assert flock.frame == stopped_at + 3
