# zeps_area(<name> [NEEDS <area>...]) builds the area in the current folder, src/<path>:
#
#   src/<path>/**/*exports.cpp   entry points, linked into the shared library alone
#   src/<path>/**/*.cpp          everything else: the static library q3_<name>
#   tests/<path>/**/*_test.cpp   <name>_test, which reaches entry points through the shared library
#   bench/<path>/**/*_bench.cpp  <name>_bench
function(zeps_area name)
  cmake_parse_arguments(PARSE_ARGV 1 area "" "" NEEDS)
  list(TRANSFORM area_NEEDS PREPEND q3_)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE exports CONFIGURE_DEPENDS *exports.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${path}/*_test.cpp)
  file(GLOB_RECURSE benchmarks CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${path}/*_bench.cpp)
  list(FILTER sources EXCLUDE REGEX "exports\\.cpp$")

  if(sources)
    add_library(q3_${name} STATIC EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(q3_${name} PUBLIC q3_options ${area_NEEDS})
    target_compile_options(q3_${name} PRIVATE ${ZEPS_LIBRARY_OPTIONS})
  else()
    add_library(q3_${name} INTERFACE)
    target_link_libraries(q3_${name} INTERFACE q3_options ${area_NEEDS})
  endif()

  if(NOT ZEPS_AREAS OR name IN_LIST ZEPS_AREAS)
    set(selected TRUE)
  endif()

  if(exports AND (selected OR name STREQUAL "core"))
    add_library(q3_${name}_exports OBJECT ${exports})
    target_link_libraries(q3_${name}_exports PRIVATE q3_${name})
    target_compile_options(q3_${name}_exports PRIVATE ${ZEPS_LIBRARY_OPTIONS})
    target_link_libraries(zeps PRIVATE q3_${name}_exports q3_${name})
  endif()

  if(selected AND tests AND ZEPS_TESTS)
    zeps_test(${name} ${tests})
    target_link_libraries(${name}_test PRIVATE zeps q3_${name})
  endif()

  if(selected AND benchmarks AND ZEPS_BENCHMARKS)
    add_executable(${name}_bench ${benchmarks})
    target_link_libraries(${name}_bench PRIVATE bench_support zeps q3_${name})
    target_compile_options(${name}_bench PRIVATE -O3)
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    add_dependencies(benchmarks ${name}_bench)
  endif()
endfunction()
