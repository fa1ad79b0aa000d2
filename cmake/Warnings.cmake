# SPDX-License-Identifier: MIT
# Every target of ours warns, and in our own builds (KESTRANCE_WERROR) a warning is an error; call
# this on each target we define.
function(kestrance_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           $<$<BOOL:${KESTRANCE_WERROR}>:-Werror>)
endfunction()
