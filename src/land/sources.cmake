# Landscape model sources, added to volarium_core.
target_sources(volarium_core PRIVATE)
