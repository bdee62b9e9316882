# Tests added to volarium_gl_tests.
target_sources(volarium_gl_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/view_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_picking_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_picking_bounds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_camera_test.cpp
)
