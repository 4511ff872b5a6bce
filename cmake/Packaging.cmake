# The Debian package: what it installs beyond the programs' own rules, and CPack's settings.
#
# `cpack -G DEB` in a build tree makes effectmaten_<version>_<arch>.deb with the program, the
# batch tool, the desktop entry, the icons, the AppStream metadata and the licence.

set(EFFECTMATEN_METAINFO_ID io.github.effectmaten.Effectmaten)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${EFFECTMATEN_METAINFO_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian keeps each package's licence as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/effectmaten
  RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME effectmaten)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Effectmaten maintainers <maintainers@users.noreply.c-seed-3c60c191.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "calculator of effect measures with 95% confidence intervals for a 2x2 table")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME effectmaten)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack writes the summary as the synopsis and indents this text below it as the
# extended description; its lines stay within Debian's 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Type the four counts of a two-by-two table (index and reference group,
outcome present or absent) and the window shows the group totals, both risks,
the absolute risk reduction (ARR), the relative risk (RR), the relative risk
reduction (RRR) and the number needed to treat (NNT), each with its 95%
confidence interval. The window is in Dutch. The command-line tool
effectmaten-batch runs the same calculation over many tables, one per line.
.
Nederlands: effectmaten met 95%-betrouwbaarheidsintervallen uit een 2x2-tabel.")
# Library dependencies come from dpkg-shlibdeps (package dpkg-dev) reading the binaries,
# so they follow whatever Qt and C++ runtime the build linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# The package check builds the whole .deb, so it runs only when asked for.
option(EFFECTMATEN_TEST_PACKAGE "Test the Debian package made by cpack (slow)" OFF)
if(EFFECTMATEN_TEST_PACKAGE)
  enable_testing()
  add_test(NAME DebianPackage
    COMMAND ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(DebianPackage PROPERTIES LABELS "package;optimised" TIMEOUT 300)
endif()
