# railwright_library(NAME SOURCES... [DEPENDS targets...])
# One library per folder under src/; it names what it depends on, so the layering
# is checked by the linker rather than by goodwill.
function(railwright_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(RAILWRIGHT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 reports overlapping copies inside std::string's own concatenation
  # ("literal" + std::string(...)) that cannot happen (GCC bug 105329); the check stays
  # on for every other compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(railwright_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  railwright_warnings(${name})
endfunction()

# railwright_test(NAME [TIMEOUT seconds, default 300] SOURCES... [DEPENDS targets...])
function(railwright_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE RAILWRIGHT_ASSET_DIR="${RAILWRIGHT_ASSET_DIR}")
  railwright_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${RAILWRIGHT_LSAN_OPTIONS}")
endfunction()

# railwright_benchmark(NAME SOURCES... [DEPENDS targets...])
function(railwright_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE RAILWRIGHT_ASSET_DIR="${RAILWRIGHT_ASSET_DIR}")
  railwright_warnings(${name})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, except
# those named in RAILWRIGHT_SKIP_DIRS (a list of folder names, for building part of a
# tree while another part is being written).
set(RAILWRIGHT_SKIP_DIRS "" CACHE STRING "Test and benchmark folders to leave out")
function(railwright_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST RAILWRIGHT_SKIP_DIRS)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
