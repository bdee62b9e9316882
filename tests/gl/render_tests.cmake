# Tests added to volarium_gl_tests.
target_sources(volarium_gl_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/render_flyer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_landscape_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_object_test.cpp
)
