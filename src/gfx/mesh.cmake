# Mesh tables and their normal sets (pure data and arithmetic), added to volarium_gfx.
target_sources(volarium_gfx PRIVATE)
