# The six report template archives, assembled at build time from the text
# files of this folder and embedded under :/Reports/Excel and :/Reports/Html
# (library tm_reporttemplates, resource name "reporttemplates").
set(tm_tpl ${CMAKE_CURRENT_LIST_DIR})
set(tm_tpl_out ${CMAKE_CURRENT_BINARY_DIR}/reporttemplates)
file(MAKE_DIRECTORY ${tm_tpl_out})
set(tm_tpl_archives "")
set(tm_tpl_entries "")

# tm_report_archive(<resource folder> <archive> SOURCES dirs... [SKELETON dirs... [EMPTY_DIRS dir]])
function(tm_report_archive folder name)
  cmake_parse_arguments(A "" "EMPTY_DIRS" "SOURCES;SKELETON" ${ARGN})
  set(deps "")
  foreach(dir IN LISTS A_SOURCES A_SKELETON)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*)
    list(APPEND deps ${found})
  endforeach()
  list(JOIN A_SOURCES "|" sources)
  list(JOIN A_SKELETON "|" skeleton)
  set(out ${tm_tpl_out}/${name}.zip)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DSOURCES=${sources}" "-DSKELETON=${skeleton}" "-DEMPTY_DIRS=${A_EMPTY_DIRS}"
      -P ${tm_tpl}/assemble.cmake
    DEPENDS ${deps} ${tm_tpl}/assemble.cmake
    COMMENT "Report template ${name}.zip" VERBATIM)
  set(tm_tpl_archives ${tm_tpl_archives} ${out} PARENT_SCOPE)
  set(tm_tpl_entries "${tm_tpl_entries}  <file alias=\"${folder}/${name}.zip\">${out}</file>\n" PARENT_SCOPE)
endfunction()

set(common ${tm_tpl}/common)
tm_report_archive(Excel rpt_SessionSummary_xslt
  SOURCES ${common}/excel ${common}/list02 ${tm_tpl}/rpt_SessionSummary_xslt
  SKELETON ${common}/skeleton ${tm_tpl}/rpt_SessionSummary_xslt/skeleton EMPTY_DIRS xl/media)
tm_report_archive(Excel rpt_StudentSummary_xslt
  SOURCES ${common}/excel ${common}/list02 ${tm_tpl}/rpt_StudentSummary_xslt
  SKELETON ${common}/skeleton ${tm_tpl}/rpt_StudentSummary_xslt/skeleton)
tm_report_archive(Excel rpt_OverallSummary_xslt
  SOURCES ${common}/excel ${tm_tpl}/rpt_OverallSummary_xslt
  SKELETON ${common}/skeleton ${tm_tpl}/rpt_OverallSummary_xslt/skeleton)
tm_report_archive(Html htmRpt_SessionSummary_xslt
  SOURCES ${common}/list02 ${tm_tpl}/htmRpt_SessionSummary_xslt)
tm_report_archive(Html htmRpt_StudentSummary_xslt SOURCES ${tm_tpl}/htmRpt_StudentSummary_xslt)
tm_report_archive(Html htmRpt_OverallSummary_xslt SOURCES ${tm_tpl}/htmRpt_OverallSummary_xslt)

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/reporttemplates.qrc
  CONTENT "<RCC>\n<qresource prefix=\"/Reports\">\n${tm_tpl_entries}</qresource>\n</RCC>\n")
set_source_files_properties(${tm_tpl_archives} PROPERTIES GENERATED TRUE)
qt5_add_resources(tm_reporttemplates_rcc ${CMAKE_CURRENT_BINARY_DIR}/reporttemplates.qrc
  OPTIONS -name reporttemplates)
add_library(tm_reporttemplates STATIC ${tm_reporttemplates_rcc})
set_target_properties(tm_reporttemplates PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(tm_reporttemplates PUBLIC Qt5::Core)
