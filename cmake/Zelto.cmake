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

# Precompiled headers: the standard library's, Qt's and GoogleTest's headers
# that most files include are parsed once per target instead of once per
# file (about half of a file's compile time). Three sets, by what a target
# may include: the lower layers (Qt Core), the controls and windows (Qt
# Widgets), the tests (GoogleTest, Qt Test). A library takes the widest set
# of what it links. -DZELTO_PCH=OFF compiles every file on its own, as a
# check that each one includes what it uses.
option(ZELTO_PCH "Precompile the common headers of each target" ON)
function(zelto_precompile target kind)
  if(ZELTO_PCH)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
  endif()
endfunction()

# The header set a library with these links takes: "widgets" when it links
# Qt Widgets or a library that does, "core" otherwise.
function(zelto_pch_kind out)
  set(kind core)
  foreach(link IN LISTS ARGN)
    if(link STREQUAL "Qt6::Widgets")
      set(kind widgets)
    elseif(TARGET ${link})
      get_target_property(linked ${link} ZELTO_PCH_KIND)
      if(linked STREQUAL "widgets")
        set(kind widgets)
      endif()
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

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
  zelto_pch_kind(kind ${ARGN})
  set_target_properties(${name} PROPERTIES ZELTO_PCH_KIND ${kind})
  if(compiled)
    zelto_precompile(${name} ${kind})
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
  zelto_precompile(${name} tests)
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
