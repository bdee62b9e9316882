# The program's dialogs.
target_sources(volarium_desktop PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dialog_number.cpp
    ${CMAKE_CURRENT_LIST_DIR}/attributes_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/display_mode_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/about_dialog.cpp
)

set(VOLARIUM_HOME_PAGE "${PROJECT_HOMEPAGE_URL}"
    CACHE STRING "The project's home page, shown and opened by the About box")
target_compile_definitions(volarium_desktop PRIVATE VOLARIUM_HOME_PAGE="${VOLARIUM_HOME_PAGE}")
