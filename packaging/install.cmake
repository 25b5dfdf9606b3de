# Installing aeroTALLY like any desktop program (cmake --install): the programs in
# bin/, the files that come with them in share/aerotally/, the launcher's entry and
# icons, the AppStream metainfo and the manual pages; and `make package`, a Debian
# package of all that. The programs find their files in share/aerotally/ beside
# their bin/ when the files are not next to them, so these two places are fixed.
if(WIN32)
  return()  # the Windows copy is a portable program directory; nothing of this applies
endif()

set(AEROTALLY_APP_ID io.github.aerotally.aerotally)
set(AEROTALLY_HOMEPAGE https://github.com/aerotally/aerotally)
set(AEROTALLY_SCREENSHOTS https://raw.githubusercontent.com/aerotally/aerotally/main/docs)
set(AEROTALLY_MAINTAINER "aeroTALLY developers <aerotally@users.noreply.github.com>")
# The date of this version for the AppStream release; packaging/changelog holds the
# package's own entry for it.
set(AEROTALLY_RELEASE_DATE 2026-12-22)

set(PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)
set(FILES_DESTINATION share/aerotally)
set(DOC_DESTINATION share/doc/aerotally)

file(READ ${PACKAGING_DIR}/changelog changelog_text LIMIT 200)
if(NOT changelog_text MATCHES "^aerotally \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry for version ${PROJECT_VERSION}")
endif()

# The programs and the files of the program directory.
install(TARGETS aerotally-cli RUNTIME DESTINATION bin)
if(TARGET aerotally)
  install(TARGETS aerotally RUNTIME DESTINATION bin)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/programdir/ DESTINATION ${FILES_DESTINATION})

# The launcher: desktop entry, icons in the theme's sizes, AppStream metainfo.
install(FILES ${PACKAGING_DIR}/${AEROTALLY_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/icon.png DESTINATION share/icons/hicolor/48x48/apps RENAME aerotally.png)
foreach(size 16 24 32 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/${size}x${size}/aerotally.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/icons/scalable/aerotally.svg DESTINATION share/icons/hicolor/scalable/apps)
configure_file(${PACKAGING_DIR}/${AEROTALLY_APP_ID}.metainfo.xml.in
               ${PACKAGING_BUILD_DIR}/${AEROTALLY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGING_BUILD_DIR}/${AEROTALLY_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Manual pages, compressed as the system keeps them. aerotally-cli's is made from its
# own --help by help2man, so it always tells the options the program has.
find_program(HELP2MAN help2man)
find_program(GZIP gzip REQUIRED)
set(manual_pages ${PACKAGING_BUILD_DIR}/aerotally.1.gz)
add_custom_command(OUTPUT ${PACKAGING_BUILD_DIR}/aerotally.1.gz
  COMMAND ${GZIP} -9nc ${PACKAGING_DIR}/aerotally.1 > ${PACKAGING_BUILD_DIR}/aerotally.1.gz
  DEPENDS ${PACKAGING_DIR}/aerotally.1 VERBATIM)
if(HELP2MAN)
  add_custom_command(OUTPUT ${PACKAGING_BUILD_DIR}/aerotally-cli.1.gz
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:aerotally-cli> -DHELP2MAN=${HELP2MAN}
            -DINCLUDE=${PACKAGING_DIR}/aerotally-cli.h2m -DOUTPUT=${PACKAGING_BUILD_DIR}/aerotally-cli.1
            -P ${PACKAGING_DIR}/cli_manual.cmake
    COMMAND ${GZIP} -9nf ${PACKAGING_BUILD_DIR}/aerotally-cli.1
    DEPENDS aerotally-cli ${PACKAGING_DIR}/aerotally-cli.h2m ${PACKAGING_DIR}/cli_manual.cmake VERBATIM)
  list(APPEND manual_pages ${PACKAGING_BUILD_DIR}/aerotally-cli.1.gz)
else()
  message(STATUS "help2man not found: the manual page of aerotally-cli is not made")
endif()

# What a Debian package must hold in its documentation directory.
add_custom_command(OUTPUT ${PACKAGING_BUILD_DIR}/changelog.gz
  COMMAND ${GZIP} -9nc ${PACKAGING_DIR}/changelog > ${PACKAGING_BUILD_DIR}/changelog.gz
  DEPENDS ${PACKAGING_DIR}/changelog VERBATIM)
add_custom_target(installed_documents ALL DEPENDS ${manual_pages} ${PACKAGING_BUILD_DIR}/changelog.gz)
install(FILES ${manual_pages} DESTINATION share/man/man1)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_BUILD_DIR}/changelog.gz DESTINATION ${DOC_DESTINATION})

# The Debian package: make package gives aerotally_<version>_<arch>.deb, its
# dependencies found by dpkg-shlibdeps from the programs' libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aerotally)
set(CPACK_PACKAGE_VENDOR "aeroTALLY developers")
set(CPACK_PACKAGE_CONTACT "${AEROTALLY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics, reports and chat from IL-2 Sturmovik console logs")
set(CPACK_PACKAGE_DESCRIPTION
    "aeroTALLY prepares the flight simulator IL-2 Sturmovik so that its console
writes every player's statistics into a log every few minutes, then reads
that log, from a few kilobytes to many gigabytes: its sessions and players,
a score panel per player, a report with a ranking per session, the chat,
and exports back into the game's log format. aerotally-cli does the same
on the terminal.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${AEROTALLY_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The desktop files pass the desktop's own validators; the package installs and runs.
if(NOT TARGET aerotally)
  return()  # builds without the desktop program (the sanitizer build) package nothing
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${PACKAGING_DIR}/${AEROTALLY_APP_ID}.desktop)
endif()
if(APPSTREAMCLI)
  add_test(NAME metainfo_valid
           COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${PACKAGING_BUILD_DIR}/${AEROTALLY_APP_ID}.metainfo.xml)
endif()
if(HELP2MAN)
  add_test(NAME package_installs_and_runs
           COMMAND ${PACKAGING_DIR}/test_package.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-test)
  set_tests_properties(package_installs_and_runs PROPERTIES TIMEOUT 600)
endif()
