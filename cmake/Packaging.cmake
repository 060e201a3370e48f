# The Debian package: `cpack -G DEB` in the build tree (or
# `cpack -G DEB --config build/CPackConfig.cmake`). Version from project(),
# dependencies found from the binary with dpkg-shlibdeps, the binary
# stripped, the manual pages compressed (cmake/Manual.cmake), the licence as
# the copyright file, the changelog made from CHANGELOG.md. Include this
# after every install() rule.

# The Maintainer: whoever builds the package names themselves as Debian's
# tools take it (DEBFULLNAME and DEBEMAIL), or else the project's own address.
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(maintainer "$ENV{DEBEMAIL}")
  endif()
else()
  set(maintainer "The sansu developers <${SANSU_BUG_ADDRESS}>")
endif()
set(SANSU_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "The Maintainer field of the Debian package")

# The web edition, one self-contained HTML file, goes into the package as
# share/sansu/sansu.html when this names it.
set(SANSU_WEB_FILE "" CACHE FILEPATH "The web edition's single HTML file to install under share/sansu")
if(SANSU_WEB_FILE)
  install(FILES ${SANSU_WEB_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/sansu RENAME sansu.html)
endif()

# The copyright file in the machine-readable format, with the licence's text
# below its License field: every line indented, blank lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^.*\n\n(Permission )" "\\1" license_text "${license_text}")
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " SANSU_LICENSE_PARAGRAPHS " ${license_text}")
set(package_doc ${CMAKE_BINARY_DIR}/package-doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${package_doc}/copyright @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
sansu_debian_changelog(${package_doc}/changelog "${SANSU_PACKAGE_MAINTAINER}")
add_custom_command(
  OUTPUT ${package_doc}/changelog.gz
  COMMAND ${SANSU_GZIP} -9 -n -k -f ${package_doc}/changelog
  DEPENDS ${package_doc}/changelog
  VERBATIM)
add_custom_target(sansu_package_doc ALL DEPENDS ${package_doc}/changelog.gz)
install(FILES ${package_doc}/copyright ${package_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME sansu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The sansu developers")
set(CPACK_PACKAGE_CONTACT ${SANSU_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${SANSU_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic practice for primary-school pupils (小学生の算数練習)")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
