"""help(volarium.Flock) documents every method, property and setting."""
import pydoc

import volarium


def test_every_public_member_has_its_own_documentation():
    undocumented = [name for name in dir(volarium.Flock)
                    if not name.startswith("_")
                    and not (getattr(volarium.Flock, name).__doc__ or "").strip()]
    assert undocumented == []


def test_every_setting_is_documented_with_its_limits_and_whether_it_changes():
    text = pydoc.render_doc(volarium.Flock, renderer=pydoc.plaintext)
    for name in volarium.Flock(seed=1).settings():
        if name == "load":  # the method that loads; settings() names the file
            continue
        assert f"\n |  {name}\n |      (" in text, name
    assert "0..10000 (default 150). Read and changed between steps" in text  # flocking_radius
    assert "Given when the flock is made; read-only after" in text


def test_the_module_names_its_version():
    assert volarium.__version__.count(".") == 1
