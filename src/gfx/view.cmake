# The 3-D view's OpenGL work: lights, projection, the frame and picking, added to volarium_gfx.
target_sources(volarium_gfx PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/gl_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picking.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pick_frustum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/camera_transform.cpp
)
