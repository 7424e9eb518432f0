# One place for the warning and sanitizer options of every target of the project.
function(numtrn_target target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  # GCC 12 at -O3 (the Release build) sees overlapping copies in std::string's own
  # concatenation, which has none, a false alarm that -Werror turns into a failed build. Only
  # there: clang-tidy reads the other builds' commands and knows no such option.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  # Only paths inside the checkout and the build tree go into the objects (call sites, debug
  # information), so checkouts in different places build the same binary.
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_BINARY_DIR}/=
                                           -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
  if(NUMTRN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(NUMTRN_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                             -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    # The standard library's own bounds and precondition checks.
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
  endif()
  # Coverage for libFuzzer in everything a fuzz target links; the targets add the fuzzer's main.
  if(NUMTRN_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
