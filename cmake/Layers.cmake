# What each folder may include (docs/ARCHITECTURE.md), checked by
# cmake/CheckLayers.cmake whenever a source of the stand-ins changes: an
# include that breaks a rule fails the build.
file(GLOB_RECURSE velmora_layer_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/ui/*.h ${PROJECT_SOURCE_DIR}/ui/*.cpp
     ${PROJECT_SOURCE_DIR}/skin/*.h ${PROJECT_SOURCE_DIR}/skin/*.cpp
     ${PROJECT_SOURCE_DIR}/db/*.h ${PROJECT_SOURCE_DIR}/db/*.cpp
     ${PROJECT_SOURCE_DIR}/driver/*.h ${PROJECT_SOURCE_DIR}/driver/*.cpp
     ${PROJECT_SOURCE_DIR}/os/*.h ${PROJECT_SOURCE_DIR}/os/*.cpp
     ${PROJECT_SOURCE_DIR}/base/*.h ${PROJECT_SOURCE_DIR}/base/*.cpp)
set(velmora_layers_stamp ${CMAKE_BINARY_DIR}/layers.stamp)
add_custom_command(OUTPUT ${velmora_layers_stamp}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${velmora_layers_stamp}
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${velmora_layer_sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking what each folder includes")
add_custom_target(velmora_layers ALL DEPENDS ${velmora_layers_stamp})
