# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes
# namenswerk_<version>_<arch>.deb from the install rules, installed under /usr.

include(GNUInstallDirs)

set(NAMENSWERK_PACKAGE_MAINTAINER "Namenswerk maintainers <maintainers@namenswerk.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
# The package revision; the version before it is the project's own.
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# What Debian asks of every package besides the programs: the copyright in its
# machine-readable form, the project's changelog for users (changelog.gz) and
# the package's own in Debian's format (changelog.Debian.gz), which a package
# with a revision must have and which lintian parses; both compressed
# reproducibly.
set(namenswerk_doc_folder ${CMAKE_INSTALL_DATADIR}/doc/namenswerk)
execute_process(COMMAND date -u -R -d "${NAMENSWERK_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE namenswerk_release_time OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
               ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
set(namenswerk_changelogs)
foreach(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md:changelog.gz
                  ${PROJECT_BINARY_DIR}/packaging/changelog.Debian:changelog.Debian.gz)
  string(REPLACE ":" ";" changelog ${changelog})
  list(GET changelog 0 source)
  list(GET changelog 1 compressed)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/packaging/${compressed}
    COMMAND ${GZIP} -9 -n -c ${source} > ${PROJECT_BINARY_DIR}/packaging/${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${compressed}")
  list(APPEND namenswerk_changelogs ${PROJECT_BINARY_DIR}/packaging/${compressed})
endforeach()
add_custom_target(namenswerk_changelogs ALL DEPENDS ${namenswerk_changelogs})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${namenswerk_changelogs}
        DESTINATION ${namenswerk_doc_folder})
# The one lintian complaint that cannot be mended, with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME namenswerk)

set(CPACK_PACKAGE_NAME namenswerk)
set(CPACK_PACKAGE_VENDOR Namenswerk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The extended description of the package, as lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Namenswerk renames many files at once. The user hands it a set of files,"
       "types a pattern for their names and a template for the new names, and sees"
       "every new name change with each key pressed, in a coloured list that tells"
       "which files can be renamed and why others cannot. It never overwrites a file"
       "and can undo its last run. The command namenswerk-batch applies the same"
       "rules from scripts.")
set(CPACK_PACKAGE_CONTACT "${NAMENSWERK_PACKAGE_MAINTAINER}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NAMENSWERK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so dpkg-shlibdeps cannot see it, yet needed: without a platform
# plugin the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
