# Mesh tables and their normal sets (pure data and arithmetic), added to volarium_gfx.
target_sources(volarium_gfx PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mesh_tetrahedron.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_small_bird.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animated_bird_mesh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_normals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_table.cpp
)
