# The program is built as a stack of static libraries, one per layer; each
# layer links only the layers below it, so a test links just what it needs.
#
# Each layer is the folder src/<layer>/; its CMakeLists.txt builds tm_<layer>
# from every source below it with tm_layer_folder(<layer>). tm_finish_layers()
# (called once at the end of src/) wires the dependencies between layers.

set(TM_LAYERS core platform station model settings sessionfiles driver services control gui app)

# Sources of a layer's library compiled as one translation unit (tm_sources).
set(TM_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch of the layer libraries")

# The check that tests sharing a program share no definition reads the
# debug information's files; a build with line tables only (the sanitizer
# build) names the test's source for a header's inline code, so it leaves
# the check out.
option(TM_TEST_GROUP_CHECK "Check that tests built into one program share no definition" ON)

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

# Outside headers precompiled once per layer. For the layer's library,
# TM_PCH_<layer>: those that most of its sources include anyway, not whole
# modules, whose declarations every source would then pay for. For its tests,
# which include QtTest and with it all of QtCore, TM_TEST_PCH_<layer>: the
# layer's Qt modules whole. A layer gets its own list and those of the layers
# below (their headers come in with the lower layers' ones).
set(TM_PCH_core <algorithm> <atomic> <functional> <memory> <mutex> <string> <vector> <QDir> <QFile> <QFileInfo>
    <QList> <QMap> <QObject> <QString> <QStringList>)
set(TM_TEST_PCH_core <QtCore/QtCore> <algorithm> <atomic> <functional> <memory> <mutex> <string> <vector>)
set(TM_PCH_platform <algorithm> <atomic> <chrono> <condition_variable> <cstdint> <cstring> <memory> <mutex> <string>
    <thread> <vector>)
set(TM_TEST_PCH_platform ${TM_PCH_platform})
set(TM_PCH_settings <QDomDocument>)
set(TM_TEST_PCH_settings <QtXml/QtXml>)
set(TM_PCH_sessionfiles <QLocale> <QTextStream>)
set(TM_PCH_driver <boost/thread/condition_variable.hpp> <boost/thread/locks.hpp> <boost/thread/mutex.hpp>
    <boost/thread/thread.hpp>)
set(TM_TEST_PCH_driver ${TM_PCH_driver})
list(APPEND TM_PCH_driver <QUuid>)
# Not all of QtNetwork: a header that uses the deprecated bearer classes
# through a forward declaration must not see their deprecated definitions.
set(TM_TEST_PCH_services <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest> <QSslError>)
set(TM_PCH_services <QJsonArray> <QJsonDocument> <QJsonObject> ${TM_TEST_PCH_services} <QTimer> <QUrl>)
# control may use QAction and the message boxes of Widgets, nothing else.
set(TM_PCH_control <QAction> <QGuiApplication> <QMessageBox> <QPushButton>)
set(TM_TEST_PCH_control <QtGui/QtGui> <QAction> <QMessageBox> <QPushButton>)
set(TM_PCH_gui <QApplication> <QDialog> <QDialogButtonBox> <QEvent> <QLabel> <QLineEdit> <QVBoxLayout> <QWidget>)
set(TM_TEST_PCH_gui <QtWidgets/QtWidgets>)
set(TM_PCH_app "")
# Layers that add no headers of their own and build with the same macros
# take the precompiled header of the layer named here.
set(TM_PCH_OF_station platform)
set(TM_PCH_OF_model core)
set(TM_PCH_OF_app gui)

# The layer whose precompiled header <layer> uses, in <out>.
function(tm_pch_layer layer out)
  if(TM_PCH_OF_${layer})
    set(layer ${TM_PCH_OF_${layer}})
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The headers to precompile for <layer>'s sources, or with TESTS for its
# tests', in <out>.
function(tm_layer_pch_headers layer out)
  set(list TM_PCH)
  if(ARGV2 STREQUAL "TESTS")
    set(list TM_TEST_PCH)
  endif()
  set(headers "")
  foreach(l IN LISTS TM_BELOW_${layer} layer)
    list(APPEND headers ${${list}_${l}})
  endforeach()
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
    # Sources compiled in batches, each batch one translation unit, which
    # saves parsing the same headers once per source. Names internal to a
    # source (anonymous namespace, static) must differ across its layer; a
    # source whose file-scope using-directive would reach the next source of
    # its batch is named in NO_UNITY (tm_layer_folder). Qt's generated
    # sources stay out by themselves.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TM_UNITY_BATCH_SIZE})
    tm_pch_layer(${layer} from)
    if(NOT from STREQUAL layer)
      set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM tm_${from})
    else()
      tm_layer_pch_headers(${layer} headers)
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
# files named in EXCLUDE (relative to the folder) stay out, those named in
# NO_UNITY are compiled on their own, not in a batch.
function(tm_layer_folder layer)
  cmake_parse_arguments(F "" "" "EXCLUDE;NO_UNITY" ${ARGN})
  if(F_NO_UNITY)
    set_source_files_properties(${F_NO_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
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


# The test programs precompile the headers of the highest layer they link,
# with QtTest: one precompiled header per layer, made by tm_testpch_<layer>
# and reused by every test program of that layer. The tests of the layers
# without Qt get none: their headers may use Qt's keywords (emit) as names.
set(TM_NO_QT_LAYERS platform station)
function(tm_test_pch target)
  tm_test_pch_target(${target} pch)
  if(pch AND NOT TM_TEST_OBJECTS)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${pch})
  endif()
endfunction()

# The precompiled-header target for the tests linking what <target> links,
# or "" for none, in <out>.
function(tm_test_pch_target target out)
  set(${out} "" PARENT_SCOPE)
  set(seen "")
  get_target_property(todo ${target} LINK_LIBRARIES)
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST seen OR NOT TARGET "${lib}")
      continue()
    endif()
    list(APPEND seen ${lib})
    foreach(p LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(more ${lib} ${p})
      if(more)
        list(APPEND todo ${more})
      endif()
    endforeach()
  endwhile()
  set(top "")
  foreach(layer IN LISTS TM_LAYERS)
    if(tm_${layer} IN_LIST seen)
      set(top ${layer})
    endif()
  endforeach()
  if(NOT top OR top IN_LIST TM_NO_QT_LAYERS)
    return()
  endif()
  tm_pch_layer(${top} top)
  set(pch tm_testpch_${top})
  if(NOT TARGET ${pch})
    tm_stand_in_source(stand_in)
    add_library(${pch} OBJECT ${stand_in})
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${pch} PRIVATE tm_${top} tm_testsupport Qt5::Test)
    tm_layer_pch_headers(${top} headers TESTS)
    target_precompile_headers(${pch} PRIVATE ${headers} <QtTest/QtTest> ${PROJECT_SOURCE_DIR}/cmake/testmain.h)
  endif()
  set(${out} ${pch} PARENT_SCOPE)
endfunction()

# An empty source, for targets that only stand for something.
function(tm_stand_in_source out)
  set(file ${PROJECT_BINARY_DIR}/tests/tm_stand_in.cpp)
  if(NOT EXISTS ${file})
    file(WRITE ${file} "// Compiles to nothing: its target stands for a test or a precompiled header.\n")
  endif()
  set(${out} ${file} PARENT_SCOPE)
endfunction()

# tm_add_test(<name> SOURCES files... LIBS libs... [XVFB] [TIMEOUT s] [COST s] [ALONE]
#             [PARTS part=selection|selection... ...])
# Tests run headless (offscreen); XVFB runs one under a virtual X server
# when it needs a real screen or window manager. COST is the seconds a long
# test takes, in the slower of the builds that run it: CTest starts the
# costliest first, so that none is left running alone at the end of a
# parallel run on a clean build (later runs use the times CTest recorded).
#
# The tests of one folder that link the same libraries are built into one
# program, tm_tests_<folder>[_<n>], which saves a link per test: each test's
# main() is compiled as tm_test_main_<name>, and the program's generated
# main() runs the test its first argument names (tm_tests_core tst_logging
# -functions). CTest still runs each test under its own name. The target
# <name> stands for the test: target_link_libraries(), compile options and
# AUTOUIC_SEARCH_PATHS set on it reach the test's source, and building it
# builds the shared program; build/tests/<folder>/<name> is a script that
# runs the test. A test keeps a program of its own with ALONE, when it has
# more than one .cpp, or when it registers a start-up function
# (Q_COREAPP_STARTUP_FUNCTION), which would run in every test of the program.
function(tm_add_test name)
  cmake_parse_arguments(T "XVFB;ALONE" "TIMEOUT;COST" "SOURCES;LIBS;PARTS" ${ARGN})
  set(cpp "")
  set(others "")
  foreach(s IN LISTS T_SOURCES)
    get_filename_component(s ${s} ABSOLUTE)
    if(s MATCHES "\\.(c|cc|cpp|cxx)$")
      list(APPEND cpp ${s})
    else()
      list(APPEND others ${s})
    endif()
  endforeach()
  list(LENGTH cpp ncpp)
  if(ncpp EQUAL 1 AND NOT T_ALONE)
    # A start-up function would run in every test of a shared program.
    foreach(s IN LISTS cpp others)
      file(READ ${s} text)
      if(text MATCHES "Q_COREAPP_STARTUP_FUNCTION")
        set(T_ALONE TRUE)
      endif()
    endforeach()
  endif()
  if(T_ALONE OR NOT ncpp EQUAL 1)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} tm_testsupport Qt5::Test)
    # Shared fixtures are included from tests/ ("control/controlfixture.h").
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE TM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}" TM_TEST_MAIN=main)
    set(program $<TARGET_FILE:${name}>)
    set(args "")
    set_property(DIRECTORY APPEND PROPERTY TM_ALONE_TESTS ${name})
  else()
    tm_stand_in_source(stand_in)
    add_library(${name} OBJECT ${stand_in})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                                             TM_TEST_SOURCE "${cpp}" TM_TEST_OTHER_SOURCES "${others}")
    target_link_libraries(${name} PRIVATE ${T_LIBS} tm_testsupport Qt5::Test)
    set(program $<TARGET_FILE:$<TARGET_PROPERTY:${name},TM_TEST_GROUP>>)
    set(args ${name})
    set_property(DIRECTORY APPEND PROPERTY TM_GROUPED_TESTS ${name})
  endif()
  get_property(scheduled DIRECTORY PROPERTY TM_TESTS_SCHEDULED)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY TM_TESTS_SCHEDULED TRUE)
    cmake_language(DEFER CALL tm_finish_test_folder)
  endif()
  # PARTS: one CTest test <name>:<part> per "<part>=<selection>|<selection>...",
  # each a test function or a row of one (function:row), so that the parts
  # of a long test run side by side; every test function is in a part.
  set(entries "")
  if(T_PARTS)
    foreach(s IN LISTS cpp)
      file(READ ${s} text)
      string(FIND "${text}" "private slots:" at)
      string(SUBSTRING "${text}" ${at} -1 text)
      # The slots end with the class or at the next access section; each is
      # declared there or defined in the class (no ";": a CMake list's mark).
      string(REGEX REPLACE "\n(};|private:|protected:|public:).*" "" text "${text}")
      string(REPLACE ";" "" text "${text}")
      string(REGEX MATCHALL "\n    void [A-Za-z0-9]+\\(\\)" slots "${text}")
      foreach(slot IN LISTS slots)
        string(STRIP "${slot}" slot)
        string(REGEX REPLACE "^void ([A-Za-z0-9]+)\\(\\)$" "\\1" slot "${slot}")
        if(NOT slot MATCHES "^(init|cleanup)(TestCase)?$" AND NOT "|${T_PARTS}|" MATCHES "[=|]${slot}[:|;]")
          message(FATAL_ERROR "${name}: the test function ${slot} is in none of its PARTS")
        endif()
      endforeach()
    endforeach()
    foreach(part IN LISTS T_PARTS)
      string(REGEX REPLACE "=.*" "" suffix "${part}")
      string(REGEX REPLACE "^[^=]*=" "" selection "${part}")
      string(REPLACE "|" ";" selection "${selection}")
      list(APPEND entries "${name}:${suffix}")
      set(selection_${name}:${suffix} ${selection})
    endforeach()
  else()
    set(entries ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  foreach(test IN LISTS entries)
    if(T_XVFB)
      add_test(NAME ${test}
        COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/xvfbtest.sh ${program} ${args} ${selection_${test}})
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb")
    else()
      add_test(NAME ${test} COMMAND ${program} ${args} ${selection_${test}})
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${T_TIMEOUT})
    # QtTest's own bound (300 s for a test function, all its rows together)
    # would end a long table before CTest's.
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000")
    if(T_COST)
      set_tests_properties(${test} PROPERTIES COST ${T_COST})
    endif()
  endforeach()
endfunction()

# Runs at the end of each test folder's CMakeLists.txt, when every property
# of its tests is set: builds the shared programs.
function(tm_finish_test_folder)
  get_property(alone DIRECTORY PROPERTY TM_ALONE_TESTS)
  foreach(t IN LISTS alone)
    tm_test_pch(${t})
  endforeach()
  get_property(tests DIRECTORY PROPERTY TM_GROUPED_TESTS)
  set(keys "")
  foreach(t IN LISTS tests)
    get_target_property(libs ${t} LINK_LIBRARIES)
    set(key ${libs})
    list(REMOVE_DUPLICATES key)
    list(SORT key)
    string(MD5 key "${key}")
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
    endif()
    list(APPEND members_${key} ${t})
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" base "tm_tests_${folder}")
  set(n 0)
  foreach(key IN LISTS keys)
    math(EXPR n "${n} + 1")
    set(group ${base})
    if(n GREATER 1)
      set(group ${base}_${n})
    endif()
    tm_test_group(${group} ${members_${key}})
  endforeach()
endfunction()

# One program <group> for the tests named after it, which link the same libraries.
function(tm_test_group group)
  set(first ${ARGV1})
  set(sources ${CMAKE_CURRENT_BINARY_DIR}/${group}_main.cpp)
  set(search "")
  set(decls "")
  set(entries "")
  get_directory_property(dir_options COMPILE_OPTIONS)
  get_directory_property(dir_includes INCLUDE_DIRECTORIES)
  tm_test_pch_target(${first} pch)
  # Linked from objects built elsewhere (tm_link_test_objects_below).
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR TM_TEST_OBJECTS)
    set(pch "")
  endif()
  foreach(t IN LISTS ARGN)
    get_target_property(src ${t} TM_TEST_SOURCE)
    get_target_property(others ${t} TM_TEST_OTHER_SOURCES)
    list(APPEND sources ${src} ${others})
    # What was set on the test's target applies to its source.
    # cmake/testmain.h, in the precompiled header, renames main(); without it -D does.
    if(pch)
      set(defs TM_TEST_MAIN=tm_test_main_${t})
    else()
      set(defs main=tm_test_main_${t})
    endif()
    get_target_property(more ${t} COMPILE_DEFINITIONS)
    if(more)
      list(APPEND defs ${more})
    endif()
    set_property(SOURCE ${src} PROPERTY COMPILE_DEFINITIONS ${defs})
    get_target_property(more ${t} COMPILE_OPTIONS)
    if(more)
      list(REMOVE_ITEM more ${dir_options})
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS ${more})
    endif()
    get_target_property(more ${t} INCLUDE_DIRECTORIES)
    if(more)
      list(REMOVE_ITEM more ${dir_includes})
      set_property(SOURCE ${src} APPEND PROPERTY INCLUDE_DIRECTORIES ${more})
    endif()
    get_target_property(more ${t} AUTOUIC_SEARCH_PATHS)
    if(more)
      list(APPEND search ${more})
    endif()
    string(APPEND decls "int tm_test_main_${t}(int, char **);\n")
    string(APPEND entries "    {\"${t}\", tm_test_main_${t}},\n")
    set_target_properties(${t} PROPERTIES TM_TEST_GROUP ${group})
    add_dependencies(${t} ${group})
    # Runs the test as its own program did.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/tm_tests/${t}
      CONTENT "#!/bin/sh\nexec \"${CMAKE_CURRENT_BINARY_DIR}/${group}\" ${t} \"$@\"\n" @ONLY)
    file(COPY ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/tm_tests/${t} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_DUPLICATES search)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/testgroupmain.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${group}_main.cpp @ONLY)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${group}_main.cpp PROPERTY SKIP_PRECOMPILE_HEADERS ON)

  add_executable(${group} ${sources})
  get_target_property(libs ${first} LINK_LIBRARIES)
  target_link_libraries(${group} PRIVATE ${libs})
  target_include_directories(${group} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${group} PRIVATE TM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(search)
    set_property(TARGET ${group} PROPERTY AUTOUIC_SEARCH_PATHS ${search})
  endif()
  if(pch)
    set_target_properties(${group} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${pch})
  endif()
  # Fails the build when two of the tests could share a definition unnoticed.
  list(LENGTH ARGN count)
  if(count GREATER 1 AND TM_TEST_GROUP_CHECK)
    set(srcs "")
    foreach(t IN LISTS ARGN)
      get_target_property(src ${t} TM_TEST_SOURCE)
      list(APPEND srcs ${src})
    endforeach()
    add_custom_command(TARGET ${group} POST_BUILD
      COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/testgroupcheck.py ${PROJECT_SOURCE_DIR} --sources ${srcs}
              --objects "$<TARGET_OBJECTS:${group}>"
      COMMAND_EXPAND_LISTS VERBATIM)
  endif()
endfunction()

# Qt's code generators only where a target needs them. Without moc work a
# target's AUTOMOC is off; when moc has nothing to put into the target's
# mocs_compilation.cpp (its headers hold no Q_OBJECT, its sources include
# their own .moc), that file, otherwise empty, skips the precompiled header,
# which would cost a load per target for nothing. The headers looked at are
# those AUTOMOC looks at: the target's own and those named like its sources.
# A wrong guess here fails the build or costs time, nothing else.
function(tm_trim_autogen target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(autouic ${target} AUTOUIC)
  get_target_property(autorcc ${target} AUTORCC)
  if(NOT automoc AND NOT autouic AND NOT autorcc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(headers "")
  set(cpp "")
  set(qrc FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "^\\$<")
      return()
    endif()
    if(NOT IS_ABSOLUTE "${s}")
      set(s ${dir}/${s})
    endif()
    if(s MATCHES "\\.qrc$")
      set(qrc TRUE)
    elseif(NOT EXISTS "${s}")
      continue()
    elseif(s MATCHES "\\.(h|hh|hpp|hxx)$")
      list(APPEND headers ${s})
    elseif(s MATCHES "\\.(c|cc|cpp|cxx)$")
      list(APPEND cpp ${s})
      string(REGEX REPLACE "\\.[^.]+$" "" base ${s})
      foreach(suffix .h .hh .hpp .hxx _p.h)
        if(EXISTS ${base}${suffix})
          list(APPEND headers ${base}${suffix})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(moc_headers FALSE)
  set(moc_sources FALSE)
  set(uic FALSE)
  foreach(f IN LISTS headers cpp)
    file(STRINGS ${f} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#[ \t]*include[ \t]*[\"<]ui_")
    if(hits MATCHES "#[ \t]*include")
      set(uic TRUE)
    endif()
    if(hits MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA")
      if(f IN_LIST headers)
        set(moc_headers TRUE)
      else()
        set(moc_sources TRUE)
      endif()
    endif()
  endforeach()
  if(NOT moc_headers AND NOT moc_sources)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  elseif(NOT moc_headers)
    get_target_property(bin ${target} BINARY_DIR)
    set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  if(NOT uic)
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  endif()
  if(NOT qrc)
    set_target_properties(${target} PROPERTIES AUTORCC OFF)
  endif()
endfunction()

# The targets of <dir> and of every folder below it, in <out>.
function(tm_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    tm_targets_below(${d} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# tm_trim_autogen() for every target below <dir>.
function(tm_trim_autogen_below dir)
  tm_targets_below(${dir} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      tm_trim_autogen(${t})
    endif()
  endforeach()
endfunction()

# Every program and library below <dir> links the objects that
# TM_TEST_OBJECTS_<target> names, compiling none of its sources; the objects
# were built from the same sources by another tree (tests/CMakeLists.txt).
# A program links the objects of the program's libraries it needs ahead of
# them, so that the libraries' copies of the inline functions and templates
# they share with those objects win (scripts/checks/linklayersfirst.py).
function(tm_link_test_objects_below dir)
  tm_targets_below(${dir} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
      continue()
    endif()
    if(NOT DEFINED TM_TEST_OBJECTS_${t})
      message(FATAL_ERROR "${t}: ${TM_TEST_OBJECTS} names no objects for it (is that tree built?)")
    endif()
    set_property(TARGET ${t} PROPERTY SOURCES ${TM_TEST_OBJECTS_${t}})
    set_target_properties(${t} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                                          LINKER_LANGUAGE ${TM_TEST_LANGUAGE_${t}})
    if(type STREQUAL "EXECUTABLE")
      set_property(TARGET ${t} PROPERTY RULE_LAUNCH_LINK
        "python3 ${PROJECT_SOURCE_DIR}/scripts/checks/linklayersfirst.py ${PROJECT_BINARY_DIR}/src")
    endif()
  endforeach()
endfunction()
