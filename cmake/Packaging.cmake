# SPDX-License-Identifier: MIT
# Debian packages with CPack, split as Debian splits a library: the game (kestrance), one package
# a shared library (libkestrance1 with the card engine's server and the registry drop-ins,
# libkestrance-automation1, libkestrance-platform1) and the development files
# (libkestrance-dev). scripts/package.sh configures with KESTRANCE_DEBIAN_PACKAGES and runs cpack.
set(KESTRANCE_MAINTAINER "The Kestrance authors <kestrance-authors@example.org>"
    CACHE STRING "The Maintainer field of the Debian packages")

# Every package carries its copyright file and its changelog, compressed as Debian's are.
set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/debian/changelog
  OUTPUT_FILE ${changelog} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/debian/changelog)
set(packages game=kestrance library=libkestrance1 automation=libkestrance-automation1
    platform=libkestrance-platform1 dev=libkestrance-dev)
foreach(entry IN LISTS packages)
  string(REPLACE "=" ";" entry ${entry})
  list(GET entry 0 component)
  list(GET entry 1 package)
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
  install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${changelog}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrance)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KESTRANCE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENTS_ALL game library automation platform dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# dpkg-shlibdeps finds our own libraries in the staging folders of their packages.
set(staging ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/Linux/DEB/kestrance-${PROJECT_VERSION}-Linux)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS)
foreach(component library automation platform)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
       ${staging}/${component}${CMAKE_INSTALL_FULL_LIBDIR})
endforeach()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_COMPONENT_GAME_DEPENDS library automation platform)
set(CPACK_COMPONENT_LIBRARY_DEPENDS automation platform)
set(CPACK_COMPONENT_DEV_DEPENDS library automation platform)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_AUTOMATION_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PLATFORM_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The card renderer draws with DejaVu fonts; the desktop window needs a Qt platform plugin. The
# decks themselves are recommended: without one the engine's own drawn deck is used.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "gnome-cards-data, kdegames-card-data-kf5")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev, qt6-svg-dev, zlib1g-dev")

set(CPACK_COMPONENT_GAME_DESCRIPTION "Klondike patience, played with the mouse or headless
Kestrance is an embeddable Klondike patience. This package holds its two
programs: kestrance-solitaire, the desktop window in which a person plays,
and kestrance, which plays scripts and whole games headless, draws tables
as pictures and decides whether a deal can be won.")
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "Klondike patience component (shared library)
libKestrance holds the game component Kestrance.GamePlay: the rules, the
deal and the gestures of Klondike, driven by a host's menu and mouse events
and drawn by a card engine. The package also holds that card engine as an
in-process server (QCard.Class1) and registers both classes system-wide.")
set(CPACK_COMPONENT_AUTOMATION_DESCRIPTION "Kestrance's late-binding runtime (shared library)
The values, late binding by name, runtime errors, creation by programmatic
identifier and registry of in-process servers that the Kestrance game
component and its card engine share, one copy per process.")
set(CPACK_COMPONENT_PLATFORM_DESCRIPTION "Kestrance's host services (shared library)
The screen width, time of day, pointer and message box that a host of the
Kestrance game component installs once per process.")
set(CPACK_COMPONENT_DEV_DESCRIPTION "Klondike patience component (development files)
The headers, the CMake package (find_package(Kestrance)) and the pkg-config
file (kestrance) for embedding the Kestrance game component, with its card
engine as static libraries.")

# The loader's cache is refreshed by dpkg's ldconfig trigger, not by maintainer scripts. CPack
# writes scripts that call ldconfig unless the control files name a postinst and a postrm of
# their own; these two names lie in the build folder and are never made, so CPack skips them
# (with a warning) and the packages carry no maintainer scripts at all.
foreach(COMPONENT LIBRARY AUTOMATION PLATFORM)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/triggers
      ${PROJECT_BINARY_DIR}/debian/none/postinst ${PROJECT_BINARY_DIR}/debian/none/postrm)
endforeach()

include(CPack)
