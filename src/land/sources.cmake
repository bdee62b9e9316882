# Landscape model sources, added to volarium_core.
target_sources(volarium_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/terrain_triangle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terrain_colours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/structures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terrain_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ground_query.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sea.cpp
    ${CMAKE_CURRENT_LIST_DIR}/landscape.cpp
)
