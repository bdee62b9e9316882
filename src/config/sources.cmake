# Configuration file sources, added to volarium_core.
target_sources(volarium_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/flock_configuration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_field.cpp
    ${CMAKE_CURRENT_LIST_DIR}/atomic_write.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_file_name.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flock_capture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/load_configuration.cpp
)
