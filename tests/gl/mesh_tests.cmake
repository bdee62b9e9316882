# Tests added to volarium_gl_tests.
target_sources(volarium_gl_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mesh_normals_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_table_test.cpp
)
