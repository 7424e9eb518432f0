# The Debian package of what `cmake --install` puts in place: cpack -G DEB, with the
# dependencies read from the libraries the binary links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME numtrn)
set(CPACK_PACKAGE_VENDOR "The NUMTRN authors")
set(NUMTRN_PACKAGE_MAINTAINER "NUMTRN authors <numtrn@example.org>"
    CACHE STRING "Name and address of whoever builds the Debian package")
set(CPACK_PACKAGE_CONTACT "${NUMTRN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill in converting numbers between number systems")
set(CPACK_PACKAGE_DESCRIPTION
    "A drill for school pupils in converting whole numbers between the binary,
octal, decimal and hexadecimal number systems. It shows an 80x25 colour text
screen in a terminal or a window of its own, speaks Russian, judges every
answer at once with a melody or a blinking error mark and a buzz, and grades
every series of twelve answers with a school mark.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Debian wants its own copyright and changelog files in the package's documentation; the
# changelog of a package without a Debian revision is changelog.gz.
# The copyright file quotes the licences from LICENSE and LICENSE.fonts.
function(numtrn_licence_field file start variable)
  file(READ ${file} text)
  string(FIND "${text}" "${start}" offset)
  string(SUBSTRING "${text}" ${offset} -1 text)
  string(STRIP "${text}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${variable} " ${text}" PARENT_SCOPE)
endfunction()
numtrn_licence_field(${PROJECT_SOURCE_DIR}/LICENSE "Permission is hereby" expat_text)
numtrn_licence_field(${PROJECT_SOURCE_DIR}/LICENSE.fonts "Copyright ©" font_text)
set(debian_doc ${PROJECT_BINARY_DIR}/debian-doc)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright.in ${debian_doc}/copyright @ONLY)
set(maintainer "${NUMTRN_PACKAGE_MAINTAINER}")
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${debian_doc}/changelog @ONLY)
add_custom_command(
  OUTPUT ${debian_doc}/changelog.gz
  COMMAND gzip -n -9 -k -f ${debian_doc}/changelog
  DEPENDS ${debian_doc}/changelog
  VERBATIM)
add_custom_target(numtrn_debian_doc ALL DEPENDS ${debian_doc}/changelog.gz)
install(FILES ${debian_doc}/copyright ${debian_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};numtrn;Unspecified;/"
    "${PROJECT_BINARY_DIR};numtrn;debian;/")

include(CPack)
