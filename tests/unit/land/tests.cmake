# Landscape model tests, added to volarium_unit_tests.
target_sources(volarium_unit_tests PRIVATE)
