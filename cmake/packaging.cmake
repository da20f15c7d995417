# What the cataloguers get, all of it carrying the one version of project():
#   Windows: convela-VERSION-win64.zip, one folder convela-VERSION/ with convela.exe, the guide
#            LEGGIMI.TXT, what changed in NOVITA.TXT, the licence as LICENSE.txt (CR LF, for
#            Notepad) and the sample folder UNIMARC/;
#   Linux:   a .deb and a .tar.gz with /usr/bin/convela, the man page convela.1 and, under
#            share/doc/convela, the guide, the licence (as Debian's "copyright") and the changelog.
# Built with `cmake --build BUILD --target package`.
include(GNUInstallDirs)

set(CONVELA_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The guide is for Windows' Notepad as much as for Linux: UTF-8 with a byte-order mark (kept from
# the template) and CR LF line ends.
configure_file("${CONVELA_PACKAGING}/LEGGIMI.TXT.in" "${CMAKE_BINARY_DIR}/LEGGIMI.TXT" @ONLY
               NEWLINE_STYLE CRLF)
configure_file("${CONVELA_PACKAGING}/NOVITA.TXT.in" "${CMAKE_BINARY_DIR}/NOVITA.TXT" @ONLY
               NEWLINE_STYLE CRLF)
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" CONVELA_LICENSE_TEXT)
string(REPLACE "\n" "\r\n" CONVELA_LICENSE_TEXT "${CONVELA_LICENSE_TEXT}")
file(WRITE "${CMAKE_BINARY_DIR}/LICENSE.txt" "${CONVELA_LICENSE_TEXT}")

set(CPACK_PACKAGE_NAME convela)
set(CPACK_PACKAGE_VENDOR "Gli sviluppatori di CONVELA")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert UNIMARC records downloaded from SBN into one CDS/ISIS exchange file")
set(CPACK_PACKAGE_DESCRIPTION
    "CONVELA converts the bibliographic records that a cataloguer downloads\n\
from the SBN OPAC, UNIMARC in ISO 2709 and UTF-8, into one exchange file\n\
that a CDS/ISIS-family catalogue imports: 000.ISO for CDS/ISIS or 000.MRC\n\
for IsisMarc, with the catalogue's tags, an accession field, a proposed\n\
shelf mark and the accented letters in the target's code, and a report.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CONVELA_FOLDER "convela-${PROJECT_VERSION}")
  install(TARGETS convela RUNTIME DESTINATION "${CONVELA_FOLDER}")
  install(FILES "${CMAKE_BINARY_DIR}/LEGGIMI.TXT" "${CMAKE_BINARY_DIR}/NOVITA.TXT"
                "${CMAKE_BINARY_DIR}/LICENSE.txt" DESTINATION "${CONVELA_FOLDER}")
  # Only the five sample records: a double-click right after unpacking converts them.
  file(GLOB CONVELA_SAMPLES "${CMAKE_SOURCE_DIR}/samples/UNIMARC/*.mrc")
  install(FILES ${CONVELA_SAMPLES} DESTINATION "${CONVELA_FOLDER}/UNIMARC")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "convela-${PROJECT_VERSION}-win64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  install(TARGETS convela RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  # The man page and the changelog, compressed as Debian's policy asks (no name or time inside).
  configure_file("${CONVELA_PACKAGING}/convela.1.in" "${CMAKE_BINARY_DIR}/convela.1" @ONLY)
  configure_file("${CONVELA_PACKAGING}/changelog.in" "${CMAKE_BINARY_DIR}/changelog" @ONLY)
  find_program(GZIP gzip REQUIRED)
  foreach(doc convela.1 changelog)
    add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${doc}.gz"
                       COMMAND "${GZIP}" -9nc "${CMAKE_BINARY_DIR}/${doc}" > "${CMAKE_BINARY_DIR}/${doc}.gz"
                       DEPENDS "${CMAKE_BINARY_DIR}/${doc}" VERBATIM)
  endforeach()
  add_custom_target(convela_docs ALL DEPENDS "${CMAKE_BINARY_DIR}/convela.1.gz"
                                             "${CMAKE_BINARY_DIR}/changelog.gz")
  install(FILES "${CMAKE_BINARY_DIR}/convela.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${CMAKE_BINARY_DIR}/LEGGIMI.TXT" "${CMAKE_BINARY_DIR}/NOVITA.TXT"
                "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
          RENAME copyright)
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "CONVELA developers <convela@example.org>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

# Reproducible packages: the time of the commit stands for every file's time, when the builder has
# not set SOURCE_DATE_EPOCH itself (a clone without git history leaves the files' own times).
set(CONVELA_SOURCE_DATE_EPOCH "")
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                    OUTPUT_VARIABLE CONVELA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
endif()
configure_file("${CMAKE_SOURCE_DIR}/cmake/cpack_project_config.cmake.in"
               "${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake")

include(CPack)
