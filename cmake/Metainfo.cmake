# SPDX-License-Identifier: MIT
# The AppStream metainfo, written from data/org.kestrance.Solitaire.metainfo.xml.in with the
# project's version and, when given the web folder where docs/'s desktop pictures are published,
# their screenshots. A software centre takes screenshots from web addresses only, and none of ours
# serves them yet, so without that folder the metainfo lists none rather than addresses that
# answer nothing. Also a script: cmake -DOUT=... -DVERSION=... [-DSCREENSHOT_URL=...] -P this.
set(KESTRANCE_METAINFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../data/org.kestrance.Solitaire.metainfo.xml.in)
set(KESTRANCE_METAINFO_PICTURES ${CMAKE_CURRENT_LIST_DIR}/../docs)

function(kestrance_write_metainfo out version screenshot_url)
  set(KESTRANCE_SCREENSHOTS "")
  if(screenshot_url)
    # The address goes into the XML as it is: a web address with nothing XML would read as markup.
    if(NOT screenshot_url MATCHES "^https?://[^][<>&\"' ]+$")
      message(FATAL_ERROR "KESTRANCE_SCREENSHOT_URL '${screenshot_url}' is no http(s) address")
    endif()
    string(REGEX REPLACE "/+$" "" url "${screenshot_url}")
    set(type " type=\"default\"")
    string(APPEND KESTRANCE_SCREENSHOTS "  <screenshots>\n")
    foreach(shot
        "desktop.png|A deal in play, with the moves and the time in the status bar"
        "desktop-statistics.png|The statistics: games played and won, streaks, best time")
      string(REPLACE "|" ";" shot "${shot}")
      list(GET shot 0 name)
      list(GET shot 1 caption)
      # A PNG's width and height are the big-endian words at bytes 16 and 20.
      file(READ ${KESTRANCE_METAINFO_PICTURES}/${name} size OFFSET 16 LIMIT 8 HEX)
      string(SUBSTRING ${size} 0 8 width)
      string(SUBSTRING ${size} 8 8 height)
      math(EXPR width "0x${width}")
      math(EXPR height "0x${height}")
      string(APPEND KESTRANCE_SCREENSHOTS
        "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
        "      <image type=\"source\" width=\"${width}\" height=\"${height}\">${url}/${name}</image>\n"
        "    </screenshot>\n")
      set(type "")
    endforeach()
    string(APPEND KESTRANCE_SCREENSHOTS "  </screenshots>\n")
  endif()
  set(KESTRANCE_VERSION ${version})
  configure_file(${KESTRANCE_METAINFO_TEMPLATE} ${out} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kestrance_write_metainfo(${OUT} ${VERSION} "${SCREENSHOT_URL}")
endif()
