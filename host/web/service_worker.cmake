# SPDX-License-Identifier: MIT
# Writes SITE/service-worker.js from TEMPLATE once every other file of the page is built: the list
# of the files it stores (every file of the folder but the worker itself and the deck's source
# and licence files, fetched only when their links are followed) and the build's version, VERSION
# and a hash of those files' names and contents.
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(files "'./'")
set(digest "")
foreach(name IN LISTS names)
  if(IS_DIRECTORY ${SITE}/${name} OR name STREQUAL "service-worker.js" OR name MATCHES "^card-deck-")
    continue()
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND digest "${name} ${hash}\n")
  string(APPEND files ", '${name}'")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 12 digest)
set(KESTRANCE_SITE_VERSION "${VERSION}-${digest}")
set(KESTRANCE_SITE_FILES "${files}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
