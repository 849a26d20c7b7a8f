# Five layers for the layer check's own test.
set(TM_LAYERS core model services control gui)

set(TM_BELOW_core "")
set(TM_BELOW_model core)
set(TM_BELOW_services core model)
set(TM_BELOW_control core model services)
set(TM_BELOW_gui core model services control)

# Outside libraries of each layer.
set(TM_EXT_model "")
set(TM_EXT_services Qt5::Network)

# tm_<layer> from every source below src/<layer>/.
function(tm_layer_folder layer)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(SORT files)
  add_library(tm_${layer} STATIC ${files})
  target_include_directories(tm_${layer} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tm_${layer} PUBLIC ${TM_EXT_${layer}})
endfunction()

# Extra outside libraries for one layer.
function(tm_layer_link layer)
  target_link_libraries(tm_${layer} PUBLIC ${ARGN})
endfunction()

function(tm_finish_layers)
  foreach(layer IN LISTS TM_LAYERS)
    foreach(below IN LISTS TM_BELOW_${layer})
      target_link_libraries(tm_${layer} PUBLIC tm_${below})
    endforeach()
  endforeach()
endfunction()

# tm_add_test(<name> SOURCES files... LIBS libs... [XVFB] [TIMEOUT s])
function(tm_add_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tm_testsupport)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()
