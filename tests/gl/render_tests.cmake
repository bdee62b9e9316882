# Tests added to volarium_gl_tests.
target_sources(volarium_gl_tests PRIVATE)
