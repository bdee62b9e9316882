# Landscape model tests, added to volarium_unit_tests.
target_sources(volarium_unit_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ground_query_bounds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ground_query_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terrain_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/structures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sea_and_heights_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/landscape_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/partial_rebuild_test.cpp
)
