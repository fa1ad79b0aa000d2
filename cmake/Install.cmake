# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (GNUInstallDirs): the two programs, the libraries with their
# public headers, the CMake package and the pkg-config file of the embedding API, the card engine's
# server library, and the desktop's entry, icon, metainfo, manual pages and documentation. The
# components name the Debian packages that scripts/package.sh makes: game, library, dev.
include(CMakePackageConfigHelpers)

set(KESTRANCE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kestrance)
option(KESTRANCE_DEBIAN_PACKAGES "Lay the install out for Debian packages (CPack DEB)" OFF)

# An install tree anywhere finds its own libraries through RUNPATHs relative to each file; a
# package for /usr turns them off (the system's library path finds them there).
option(KESTRANCE_RELOCATABLE_INSTALL "Give installed files RUNPATHs relative to themselves" ON)
function(kestrance_install_runpath target path)
  if(KESTRANCE_RELOCATABLE_INSTALL AND TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${path}")
  endif()
endfunction()
foreach(library Kestrance kestrance_automation kestrance_platform)
  kestrance_install_runpath(${library} "$ORIGIN")
endforeach()
kestrance_install_runpath(QCard "$ORIGIN/..")
kestrance_install_runpath(kestrance "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
kestrance_install_runpath(kestrance-solitaire "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

# The embedding API: libKestrance and the two process-wide libraries under it, shared and
# versioned; the card engine (model, renderer, late-bound object) as static archives a host links.
set(exported Kestrance kestrance_automation kestrance_platform kestrance_version
    kestrance_cards_model kestrance_cards)
if(TARGET kestrance_cards_render)
  list(APPEND exported kestrance_cards_render)
  set(KESTRANCE_WITH_RENDERER ON)
else()
  set(KESTRANCE_WITH_RENDERER OFF)
endif()
# The public headers are C++20.
target_compile_features(Kestrance INTERFACE cxx_std_20)
# The same Kestrance:: names in a project that builds this one as a part of itself.
foreach(target IN LISTS exported)
  string(REGEX REPLACE "^kestrance_" "" name ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Kestrance::${name} ALIAS ${target})
endforeach()
# Each shared library is a component of its own: Debian packages one soname a package.
list(REMOVE_ITEM exported kestrance_automation kestrance_platform)
foreach(target kestrance_automation kestrance_platform)
  string(REGEX REPLACE "^kestrance_" "" component ${target})
  install(TARGETS ${target} EXPORT KestranceTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} NAMELINK_COMPONENT dev)
endforeach()
install(TARGETS ${exported} EXPORT KestranceTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/kestrance DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev
  PATTERN audit EXCLUDE PATTERN solver EXCLUDE PATTERN *.in EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/include/kestrance/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kestrance COMPONENT dev)

install(EXPORT KestranceTargets NAMESPACE Kestrance:: DESTINATION ${KESTRANCE_CMAKE_DIR}
  COMPONENT dev)
configure_package_config_file(cmake/KestranceConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KestranceConfig.cmake INSTALL_DESTINATION ${KESTRANCE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KestranceConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KestranceConfig.cmake
              ${PROJECT_BINARY_DIR}/KestranceConfigVersion.cmake
  DESTINATION ${KESTRANCE_CMAKE_DIR} COMPONENT dev)

# pkg-config: the same link line as Kestrance::Kestrance with Kestrance::cards.
if(KESTRANCE_WITH_RENDERER)
  set(KESTRANCE_PC_RENDER_LIB "-lkestrance_cards_render")
  set(KESTRANCE_PC_REQUIRES "Qt6Gui Qt6Svg zlib")
endif()
# The prefix is found from the file's own place, so an install tree can be moved.
file(RELATIVE_PATH KESTRANCE_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" KESTRANCE_PC_PREFIX "${KESTRANCE_PC_PREFIX}")
configure_file(cmake/kestrance.pc.in ${PROJECT_BINARY_DIR}/kestrance.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kestrance.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The card engine as an in-process server, for hosts that create "QCard.Class1" from the registry.
if(TARGET QCard)
  install(TARGETS QCard LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kestrance COMPONENT library)
endif()

# The system registry's drop-ins, so that hosts create both classes with nothing registered by the
# user. The headless host registers the installed libraries to write them.
if(TARGET QCard AND TARGET kestrance)
  install(CODE "
    set(KESTRANCE_CLI \"$<TARGET_FILE:kestrance>\")
    set(KESTRANCE_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(KESTRANCE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallRegistryDropIns.cmake\")"
    COMPONENT library)
endif()

# The programs, and what a desktop and a manual reader expect of them. Debian keeps games in
# /usr/games.
if(KESTRANCE_DEBIAN_PACKAGES)
  set(KESTRANCE_BINDIR games)
else()
  set(KESTRANCE_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
foreach(program kestrance kestrance-solitaire)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${KESTRANCE_BINDIR} COMPONENT game)
    set(page ${PROJECT_SOURCE_DIR}/data/man/${program}.6)
    if(KESTRANCE_DEBIAN_PACKAGES)
      # Debian's manual pages are compressed.
      execute_process(COMMAND gzip -9nc ${page} OUTPUT_FILE ${PROJECT_BINARY_DIR}/${program}.6.gz
        COMMAND_ERROR_IS_FATAL ANY)
      set(page ${PROJECT_BINARY_DIR}/${program}.6.gz)
    endif()
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
  endif()
endforeach()
if(TARGET kestrance-solitaire)
  install(FILES data/org.kestrance.Solitaire.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES data/org.kestrance.Solitaire.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
  # The icon theme asks for PNG sizes beside the SVG (48x48 at least), for the menus and software
  # centres that draw no SVG. A project that builds this one as a part of itself may go without
  # rsvg-convert, and so without them.
  find_program(KESTRANCE_RSVG_CONVERT rsvg-convert)
  if(KESTRANCE_RSVG_CONVERT OR PROJECT_IS_TOP_LEVEL OR KESTRANCE_DEBIAN_PACKAGES)
    include(${PROJECT_SOURCE_DIR}/cmake/PngIcon.cmake)
    foreach(size 16 24 32 48 64 128 256)
      set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/org.kestrance.Solitaire.png)
      kestrance_png_icon(${PROJECT_SOURCE_DIR}/data/org.kestrance.Solitaire.svg ${size} ${png})
      list(APPEND pngs ${png})
      install(FILES ${png}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
    endforeach()
    add_custom_target(kestrance_icons ALL DEPENDS ${pngs})
  endif()
  set(KESTRANCE_SCREENSHOT_URL "" CACHE STRING
    "Web folder where docs/desktop.png and docs/desktop-statistics.png are published, for the \
AppStream screenshots (empty: the metainfo lists none)")
  include(${PROJECT_SOURCE_DIR}/cmake/Metainfo.cmake)
  set(metainfo ${PROJECT_BINARY_DIR}/org.kestrance.Solitaire.metainfo.xml)
  kestrance_write_metainfo(${metainfo} ${PROJECT_VERSION} "${KESTRANCE_SCREENSHOT_URL}")
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
endif()
# Debian's documentation folder is named after the package.
# There the licence is in the package's copyright file.
if(KESTRANCE_DEBIAN_PACKAGES)
  set(KESTRANCE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kestrance)
  set(KESTRANCE_DOCS README.md THIRD-PARTY-NOTICES.md)
else()
  set(KESTRANCE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(KESTRANCE_DOCS README.md LICENSE THIRD-PARTY-NOTICES.md)
endif()
install(FILES ${KESTRANCE_DOCS} DESTINATION ${KESTRANCE_DOCDIR} COMPONENT game)

# Debian packages (scripts/package.sh): what Debian's policy asks of each, and CPack's setup.
if(KESTRANCE_DEBIAN_PACKAGES)
  include(cmake/Packaging.cmake)
endif()
