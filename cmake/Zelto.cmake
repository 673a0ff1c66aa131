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

# The tests' own code: the project's warnings, and in a release build -O1
# instead of -O3. The program's code they test keeps the release's
# optimisation; the tests' own code runs for moments, and -O3 cost its
# files about a third more time to compile.
function(zelto_test_code target)
  target_compile_options(${target} PRIVATE ${ZELTO_WARNINGS} $<$<CONFIG:Release>:-O1>)
endfunction()

# Unity builds: a target's files compiled eight to a compiler run (CMake's
# UNITY_BUILD), about half the time of a run a file. Names at file scope,
# anonymous namespaces included, must then be unique within the target: a
# clash is a compile error naming both files ("In file included from
# .../Unity/unity_N_cxx.cxx"). Which files share a run follows their order,
# so a file added can bring two older ones together: configure once with
# -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 (a run a target) to meet every clash at
# once. -DZELTO_UNITY=OFF compiles every file on its own; with
# -DZELTO_PCH=OFF that is the check that each file includes what it uses.
option(ZELTO_UNITY "Compile the tests and the upper libraries as unity builds" ON)
function(zelto_unity)
  if(ZELTO_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON)
  endif()
endfunction()

# Precompiled headers: the standard library's, Qt's and GoogleTest's headers
# that most files include are parsed once instead of once per file (about
# half of a file's compile time). Three sets, by what a target may include:
# the lower layers (Qt Core), the controls and windows (Qt Widgets), the
# tests (GoogleTest, Qt Test). A library takes the widest set of what it
# links. Each set is compiled once, by a target of its own (zelto_pch_KIND)
# linked with just the libraries the set's headers need, and every target
# of the kind reuses it. The compiler takes a precompiled header only where
# the macros it saw are defined alike (-Winvalid-pch, an error with
# ZELTO_WERROR): so a library whose Qt module adds a macro those headers
# test (QtTest tests QT_NETWORK_LIB) links that module PRIVATE, and every
# target takes the project's warnings (-Wpedantic changes a macro).
# -DZELTO_PCH=OFF compiles without them (with -DZELTO_UNITY=OFF, the check
# that each file includes what it uses).
option(ZELTO_PCH "Precompile the common headers of each target" ON)
set(ZELTO_PCH_LINKS_core Qt6::Core)
set(ZELTO_PCH_LINKS_widgets Qt6::Widgets)
set(ZELTO_PCH_LINKS_tests Qt6::Widgets Qt6::Test GTest::gtest)
function(zelto_precompile target kind)
  if(NOT ZELTO_PCH)
    return()
  endif()
  set(holder zelto_pch_${kind})
  if(NOT TARGET ${holder})
    add_library(${holder} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/holder.cpp)
    target_link_libraries(${holder} PRIVATE ${ZELTO_PCH_LINKS_${kind}})
    if(kind STREQUAL "tests")
      zelto_test_code(${holder})
    else()
      target_compile_options(${holder} PRIVATE ${ZELTO_WARNINGS})
    endif()
    target_precompile_headers(${holder} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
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
# The folders named in ZELTO_SKIP_SUITES get none (CI runs those under the
# sanitizers alone: scripts/lib/sanitizer-suites.sh).
set(ZELTO_SKIP_SUITES "" CACHE STRING "Test folders whose test programs are not built")
function(zelto_test name folder)
  if(folder IN_LIST ZELTO_SKIP_SUITES)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zelto_test_support ${ARGN})
  zelto_test_code(${name})
  # A folder's test files are a unity build (zelto_unity): names at file
  # scope are unique within a folder of tests; a fixture in an anonymous
  # namespace is then defined in an included file, which GCC would warn of
  # (subobject-linkage).
  zelto_unity(${name})
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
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
