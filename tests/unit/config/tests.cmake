# Configuration file tests, added to volarium_unit_tests.
target_sources(volarium_unit_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/config_field_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flock_capture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save_target_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_inputs_test.cpp
)
# The fuzzer's corpus and every input that ever broke the reader, replayed with its checks.
target_compile_definitions(volarium_unit_tests PRIVATE VOLARIUM_FUZZ_INPUTS="${PROJECT_SOURCE_DIR}/fuzz")
target_link_libraries(volarium_unit_tests PRIVATE volarium_config_check)
