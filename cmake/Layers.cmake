# The program is built as a stack of static libraries, one per layer; each
# layer links only the layers below it, so a test links just what it needs.
#
# Each layer is the folder src/<layer>/; its CMakeLists.txt builds tm_<layer>
# from every source below it with tm_layer_folder(<layer>). tm_finish_layers()
# (called once at the end of src/) wires the dependencies between layers.

set(TM_LAYERS core platform station model settings sessionfiles driver services control gui app)

# Layers below each layer (only those that exist are linked).
set(TM_BELOW_core "")
set(TM_BELOW_platform "")
set(TM_BELOW_station platform)
set(TM_BELOW_model core)
set(TM_BELOW_settings core model)
set(TM_BELOW_sessionfiles core model settings)
set(TM_BELOW_driver core platform station model settings)
set(TM_BELOW_services core platform station model settings sessionfiles driver)
set(TM_BELOW_control core platform station model settings sessionfiles driver services)
set(TM_BELOW_gui core platform station model settings sessionfiles driver services control)
set(TM_BELOW_app core platform station model settings sessionfiles driver services control gui)

# Outside libraries of each layer.
set(TM_EXT_core Qt5::Core)
set(TM_EXT_platform Threads::Threads PkgConfig::HIDAPI)
set(TM_EXT_station Threads::Threads)
set(TM_EXT_model Qt5::Core Threads::Threads)
set(TM_EXT_settings Qt5::Core Qt5::Xml Qt5Keychain::Qt5Keychain)
set(TM_EXT_sessionfiles Qt5::Core Qt5::Xml Qt5::XmlPatterns)
set(TM_EXT_driver Qt5::Core Boost::thread Boost::system Boost::date_time Boost::chrono)
set(TM_EXT_services Qt5::Core Qt5::Network Qt5::WebSockets PkgConfig::GSOAP OpenSSL::SSL)
set(TM_EXT_control Qt5::Core Qt5::Gui Qt5::Widgets)
set(TM_EXT_gui Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Svg Qt5::WebKitWidgets
    Qt5::Quick Qt5::QuickWidgets Qt5::Qml)
set(TM_EXT_app Qt5::Core Qt5::Gui Qt5::Widgets)

# Outside headers precompiled once per layer. A layer's sources get its own
# list and those of the layers below (their headers come in with the lower
# layers' ones); the layer's tests get them with QtTest (tm_add_test).
set(TM_PCH_core <QtCore/QtCore> <algorithm> <atomic> <functional> <memory> <mutex> <string> <vector>)
set(TM_PCH_platform <algorithm> <atomic> <chrono> <condition_variable> <cstdint> <cstring> <memory> <mutex> <string>
    <thread> <vector>)
set(TM_PCH_station "")
set(TM_PCH_model <cmath> <shared_mutex>)
set(TM_PCH_settings <QtXml/QtXml>)
set(TM_PCH_sessionfiles "")
set(TM_PCH_driver <boost/thread/condition_variable.hpp> <boost/thread/locks.hpp> <boost/thread/mutex.hpp>
    <boost/thread/thread.hpp>)
set(TM_PCH_services <QtNetwork/QtNetwork>)
# control may use QAction and the message boxes of Widgets, nothing else.
set(TM_PCH_control <QtGui/QtGui> <QAction> <QMessageBox> <QPushButton>)
set(TM_PCH_gui <QtWidgets/QtWidgets>)
set(TM_PCH_app "")

# The headers to precompile for <layer>'s sources, in <out>.
function(tm_layer_pch_headers layer out)
  set(headers "")
  foreach(l IN LISTS TM_BELOW_${layer})
    list(APPEND headers ${TM_PCH_${l}})
  endforeach()
  list(APPEND headers ${TM_PCH_${layer}})
  list(REMOVE_DUPLICATES headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

function(tm_sources layer)
  if(NOT layer IN_LIST TM_LAYERS)
    message(FATAL_ERROR "tm_sources: unknown layer '${layer}'")
  endif()
  set(target tm_${layer})
  if(NOT TARGET ${target})
    add_library(${target} STATIC)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} PUBLIC ${TM_EXT_${layer}})
    tm_layer_pch_headers(${layer} headers)
    if(headers)
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endif()
  foreach(f IN LISTS ARGN)
    if(IS_ABSOLUTE "${f}")
      target_sources(${target} PRIVATE "${f}")
    else()
      target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
    endif()
  endforeach()
endfunction()

# Every source of the calling layer folder (and its subfolders) into tm_<layer>;
# files named in EXCLUDE (relative to the folder) stay out.
function(tm_layer_folder layer)
  cmake_parse_arguments(F "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(F_EXCLUDE)
    list(REMOVE_ITEM files ${F_EXCLUDE})
  endif()
  list(SORT files)
  tm_sources(${layer} ${files})
endfunction()

# Extra outside libraries for one layer, for a folder that needs them.
function(tm_layer_link layer)
  tm_sources(${layer})
  target_link_libraries(tm_${layer} PUBLIC ${ARGN})
endfunction()

function(tm_finish_layers)
  foreach(layer IN LISTS TM_LAYERS)
    if(TARGET tm_${layer})
      foreach(below IN LISTS TM_BELOW_${layer})
        if(TARGET tm_${below})
          target_link_libraries(tm_${layer} PUBLIC tm_${below})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()


# tm_add_test(<name> SOURCES files... LIBS libs... [XVFB] [TIMEOUT s])
# Tests run headless (offscreen); XVFB runs one under a virtual X server
# when it needs a real screen or window manager.
function(tm_add_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tm_testsupport Qt5::Test)
  # Shared fixtures are included from tests/ ("control/controlfixture.h").
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(T_XVFB)
    # -noreset: a test that ends and starts the application again must find
    # the server up, not resetting after its last client left.
    add_test(NAME ${name}
      COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
