# SPDX-License-Identifier: MIT
# What both MinGW-w64 cross-builds share; the toolchain file of each sets CMAKE_SYSTEM_PROCESSOR
# and KESTRANCE_MINGW_TRIPLE, then includes this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KESTRANCE_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KESTRANCE_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${KESTRANCE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KESTRANCE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The servers and clients carry the compiler's runtime inside them, so a Windows machine needs
# nothing but the two DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
# Released DLLs carry no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
