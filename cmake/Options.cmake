set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

add_compile_options(-Wall -Wextra $<$<BOOL:${ZEPS_WERROR}>:-Werror>)

if(ZEPS_SANITIZERS)
  add_compile_options(-O1 -g1 -fsanitize=${ZEPS_SANITIZERS} -fno-sanitize-recover=all)
  add_compile_definitions(Q3_SANITIZED)
  add_link_options(-fsanitize=${ZEPS_SANITIZERS})
endif()

# For everything that includes an internal header. Results are defined down to the last bit, so the compiler must
# never fuse a product and a sum by itself.
add_library(q3_options INTERFACE)
target_include_directories(q3_options INTERFACE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
target_compile_options(q3_options INTERFACE -mavx2 -mfma -ffp-contract=off -fno-math-errno -fno-strict-aliasing
                                            -Wno-psabi -Wno-ignored-attributes -Wno-missing-braces)
# GCC would still fuse them where it packs scalar complex arithmetic into vectors.
target_compile_options(q3_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-fno-tree-slp-vectorize>)
# The compiler computes the tables, which takes more steps than it allows by default.
target_compile_options(q3_options INTERFACE
    $<IF:$<CXX_COMPILER_ID:GNU>,-fconstexpr-ops-limit=1000000000,-fconstexpr-steps=1000000000>)

# For code that ships. The declaration warning catches an entry point whose signature differs from the header's.
set(ZEPS_LIBRARY_OPTIONS -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wmissing-declarations,-Wmissing-prototypes>)

# Links a shared library with nothing that runs at load time, and nothing left to bind during a caller's first call.
function(zeps_shared_library target)
  target_link_options(${target} PRIVATE LINKER:--gc-sections,--as-needed,-z,now)
  if(NOT ZEPS_SANITIZERS)
    target_link_options(${target} PRIVATE -nostartfiles LINKER:--no-undefined)
  endif()
endfunction()
