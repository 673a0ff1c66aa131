# Fails naming the files that clang-format would change (run by ctest as
# style.clang_format). Usage: cmake -DCLANG_FORMAT=... -DTOP=... -P CheckStyle.cmake
file(GLOB_RECURSE files RELATIVE ${TOP}
  ${TOP}/src/*.cpp ${TOP}/src/*.h ${TOP}/tests/*.cpp ${TOP}/tests/*.h
  ${TOP}/tools/*.cpp ${TOP}/tools/*.h ${TOP}/bench/*.cpp ${TOP}/bench/*.h)
set(unformatted)
foreach(f IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${f}
    WORKING_DIRECTORY ${TOP} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    list(APPEND unformatted ${f})
  endif()
endforeach()
if(unformatted)
  list(JOIN unformatted "\n  " lista)
  message(FATAL_ERROR "Not in the house style (run clang-format -i on them):\n  ${lista}")
endif()
list(LENGTH files n)
message(STATUS "${n} files in the house style")
