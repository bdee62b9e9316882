# The OpenGL implementation of the simulation's drawing seam, added to volarium_gfx.
target_sources(volarium_gfx PRIVATE)
