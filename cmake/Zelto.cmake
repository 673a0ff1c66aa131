# Each layer is one static library made of the files of its folders.
# A layer with no sources yet is an interface library, so later layers
# can name it before it is written.
set(ZELTO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Woverloaded-virtual -Wformat=2)
# CI builds with warnings as errors (scripts/test turns it on when CI=true),
# so the tree stays free of them; a build at home only shows them.
option(ZELTO_WERROR "Treat warnings in the project's own code as errors" OFF)
if(ZELTO_WERROR)
  list(APPEND ZELTO_WARNINGS -Werror)
endif()

function(zelto_sources out folders)
  set(all)
  foreach(folder IN LISTS folders)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
      ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(zelto_library name folders)
  zelto_sources(sources "${folders}")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE ${ZELTO_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per folder of tests/, linked with the test support library.
# Each test may take 120 s, or ZELTO_TEST_TIMEOUT when the caller sets it.
function(zelto_test name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zelto_test_support ${ARGN})
  target_compile_options(${name} PRIVATE ${ZELTO_WARNINGS})
  if(NOT ZELTO_TEST_TIMEOUT)
    set(ZELTO_TEST_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT ${ZELTO_TEST_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TEST_PREFIX "${folder}.")
endfunction()

# The tests of a test program run a second time with their databases on the
# test server (ZELTO_TEST_SERVER): named "<folder>.server.<test>", labelled
# "server"; without a server they skip.
function(zelto_server_tests name folder)
  if(NOT TARGET ${name})
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 120 LABELS server
      ENVIRONMENT "ZELTO_TEST_ENGINE=server"
    TEST_PREFIX "${folder}.server.")
endfunction()

# The tests of a test program whose windows are shown run once more on a real
# X server (Xvfb with a window manager, started by scripts/test): named
# "<folder>.x11.<test>", labelled "x11", on the embedded engine. Each test
# process takes one display of the pool (ctest resource "display"), so no two
# of them share the active window or the keyboard focus.
function(zelto_x11_tests name folder)
  if(NOT TARGET ${name})
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 120 LABELS x11 RESOURCE_GROUPS "display:1"
      ENVIRONMENT "ZELTO_TEST_X11=1"
    TEST_PREFIX "${folder}.x11.")
endfunction()
