# SPDX-License-Identifier: MIT
# Warnings are errors in every target of ours; call this on each target we define.
function(kestrance_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
