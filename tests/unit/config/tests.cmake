# Configuration file tests, added to volarium_unit_tests.
target_sources(volarium_unit_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/config_field_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flock_capture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save_target_test.cpp
)
