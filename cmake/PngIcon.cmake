# SPDX-License-Identifier: MIT
# A PNG picture of an SVG icon at one size, for the launchers, software centres and browsers that
# take a fixed size: drawn at build time by Debian's rsvg-convert (package librsvg2-bin).
function(kestrance_png_icon svg size png)
  find_program(KESTRANCE_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${KESTRANCE_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing the icon at ${size}x${size} pixels")
endfunction()
