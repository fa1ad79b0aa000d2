# SPDX-License-Identifier: MIT
# The fuzz targets: clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer. Every
# library is instrumented for coverage; only the fuzz executables link the fuzzer's main.
option(KESTRANCE_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)
if(KESTRANCE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KESTRANCE_FUZZ needs clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
