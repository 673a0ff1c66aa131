# Fails naming the files that clang-format would change (run by ctest as
# style.clang_format). Usage: cmake -DCLANG_FORMAT=... -DTOP=... -P CheckStyle.cmake
# One clang-format process reads every file: it names each line it would
# change as "FILE:LINE:COL: error: ...", and the files are taken from those.
file(GLOB_RECURSE files RELATIVE ${TOP}
  ${TOP}/src/*.cpp ${TOP}/src/*.h ${TOP}/tests/*.cpp ${TOP}/tests/*.h
  ${TOP}/tools/*.cpp ${TOP}/tools/*.h ${TOP}/bench/*.cpp ${TOP}/bench/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE said)
set(unformatted)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: (error|warning)" places "${said}")
  foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning)$" "" f "${place}")
    list(APPEND unformatted ${f})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    message(FATAL_ERROR "clang-format failed (${rc}):\n${said}")
  endif()
endif()
if(unformatted)
  list(JOIN unformatted "\n  " lista)
  message(FATAL_ERROR "Not in the house style (run clang-format -i on them):\n  ${lista}")
endif()
list(LENGTH files n)
message(STATUS "${n} files in the house style")
