# The OpenGL implementation of the simulation's drawing seam, added to volarium_gfx.
target_sources(volarium_gfx PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/gl_scene_renderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/landscape_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_lists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stroke_font.cpp
)
