# Builds one template archive: the skeleton workbook (when SKELETON names
# folders) zipped as Archive.zip.xlsx, and every file of the SOURCES folders,
# flat, zipped into OUT. Folders are separated by "|"; a file of a later
# folder replaces one of the same name in an earlier one.
cmake_minimum_required(VERSION 3.16)

set(stage ${OUT}.stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/files)

if(SKELETON)
  string(REPLACE "|" ";" skeleton_dirs "${SKELETON}")
  foreach(dir IN LISTS skeleton_dirs)
    file(COPY ${dir}/ DESTINATION ${stage}/skeleton)
  endforeach()
  file(GLOB_RECURSE parts RELATIVE ${stage}/skeleton LIST_DIRECTORIES false ${stage}/skeleton/*)
  list(SORT parts)
  # Empty folders the copy steps write into (EMPTY_DIRS, separated by "|").
  if(EMPTY_DIRS)
    string(REPLACE "|" ";" empty_dirs "${EMPTY_DIRS}")
    foreach(dir IN LISTS empty_dirs)
      file(MAKE_DIRECTORY ${stage}/skeleton/${dir})
      list(APPEND parts ${dir})
    endforeach()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${stage}/files/Archive.zip.xlsx --format=zip -- ${parts}
    WORKING_DIRECTORY ${stage}/skeleton RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skeleton workbook of ${OUT} not packed")
  endif()
endif()

string(REPLACE "|" ";" source_dirs "${SOURCES}")
foreach(dir IN LISTS source_dirs)
  file(GLOB names RELATIVE ${dir} LIST_DIRECTORIES false ${dir}/*.xsl ${dir}/*.xml ${dir}/*.css)
  foreach(name IN LISTS names)
    file(COPY ${dir}/${name} DESTINATION ${stage}/files)
  endforeach()
endforeach()

file(GLOB files RELATIVE ${stage}/files LIST_DIRECTORIES false ${stage}/files/*)
list(SORT files)
file(REMOVE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip -- ${files}
  WORKING_DIRECTORY ${stage}/files RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OUT} not packed")
endif()
file(REMOVE_RECURSE ${stage})
