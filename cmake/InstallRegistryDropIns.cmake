# SPDX-License-Identifier: MIT
# Run by `cmake --install`: writes the system registry's drop-ins of the two installed servers,
# share/kestrance/registry.d/Kestrance.GamePlay and QCard.Class1, by having each installed library
# register itself (through `kestrance register`) into a scratch registry. So the drop-ins hold
# exactly what DllRegisterServer writes, naming the libraries where they are installed.
#   KESTRANCE_CLI, KESTRANCE_LIBDIR, KESTRANCE_DATADIR: set by the install rule.
# A function, so that none of its variables reaches the install script that includes it.
function(kestrance_write_registry_drop_ins)
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(folder "${root}/${KESTRANCE_DATADIR}/kestrance/registry.d")
  file(MAKE_DIRECTORY "${folder}")
  foreach(server "Kestrance.GamePlay|${KESTRANCE_LIBDIR}/libKestrance.so.1"
                 "QCard.Class1|${KESTRANCE_LIBDIR}/kestrance/libQCard.so")
    string(REPLACE "|" ";" server "${server}")
    list(GET server 0 progId)
    list(GET server 1 library)
    set(scratch "${folder}/.${progId}.scratch")
    file(REMOVE "${scratch}" "${scratch}.lock")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "KESTRANCE_REGISTRY=${scratch}" QT_QPA_PLATFORM=offscreen
              "${KESTRANCE_CLI}" register "${root}/${library}"
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE reason)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot write the registry drop-in of ${progId}: ${reason}")
    endif()
    file(READ "${scratch}" text)
    # A staged install (DESTDIR) registers the files where they will lie, not where they are staged.
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
      string(REPLACE "$ENV{DESTDIR}" "" text "${text}")
    endif()
    message(STATUS "Installing: ${folder}/${progId}")
    file(WRITE "${folder}/${progId}" "${text}")
    file(REMOVE "${scratch}" "${scratch}.lock")
  endforeach()
endfunction()
kestrance_write_registry_drop_ins()
