# Fuzz targets (libFuzzer), built only with -DLODESTAR_FUZZ=ON and clang: scripts/fuzz.sh makes
# that build in build/fuzz. Every library of the game is compiled with coverage, address and
# undefined-behaviour instrumentation; each target in fuzz/ links the fuzzer's main.
option(LODESTAR_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# Every other build's test suite runs the built targets for a few seconds each (make test builds
# them first); skipped with a message when clang or the built targets are missing.
if(NOT LODESTAR_FUZZ)
    add_test(NAME fuzz_smoke COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh smoke)
    set_tests_properties(fuzz_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LODESTAR_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
endif()

target_compile_options(lodestar_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
target_link_options(lodestar_options INTERFACE -fsanitize=address,undefined)

add_library(lodestar_fuzz_support STATIC fuzz/FuzzContent.cpp)
target_link_libraries(lodestar_fuzz_support PUBLIC lodestar_game)
lodestar_use_pch(lodestar_fuzz_support)

set(LODESTAR_FUZZ_TARGETS tables scene template asset sound httpdate json)
set(targets)
foreach(name IN LISTS LODESTAR_FUZZ_TARGETS)
    string(SUBSTRING ${name} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${name} 1 -1 rest)
    add_executable(lodestar_fuzz_${name} fuzz/${first}${rest}Fuzz.cpp)
    target_link_libraries(lodestar_fuzz_${name} PRIVATE lodestar_fuzz_support)
    lodestar_use_pch(lodestar_fuzz_${name})
    target_link_options(lodestar_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    list(APPEND targets lodestar_fuzz_${name})
endforeach()
add_custom_target(lodestar_fuzz DEPENDS ${targets})
