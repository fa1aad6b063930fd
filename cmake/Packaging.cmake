# The install rules below put under /usr and /etc what the Debian package holds: debian/rules
# (make deb) installs with them, and CPack's DEB generator packs the same from this build tree for
# the system test test_deb_package.sh. They serve the packages only; a user installs from source
# with scripts/install.sh (make install).

# The application ID lives in src/shared/about.h, next to the web address it comes from.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/shared/about.h brv_id_line REGEX "kApplicationId = \"")
string(REGEX REPLACE ".*kApplicationId = \"([^\"]+)\".*" "\\1" BRV_APP_ID "${brv_id_line}")
file(STRINGS ${CMAKE_SOURCE_DIR}/src/shared/about.h brv_url_line REGEX "kMakerUrl = \"")
string(REGEX REPLACE ".*kMakerUrl = \"([^\"]+)\".*" "\\1" BRV_HOMEPAGE "${brv_url_line}")
# debian/changelog (make deb) names the version as well: the two packages must not disagree.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog brv_deb_head LIMIT_COUNT 1)
string(REGEX REPLACE "^brenvolat \\(([^)]+)\\).*" "\\1" brv_deb_version "${brv_deb_head}")
if(NOT brv_deb_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog names version ${brv_deb_version}, the project ${PROJECT_VERSION}")
endif()
# The date of this version's release (metainfo and changelog).
set(BRV_RELEASE_DATE 2026-12-13)
set(BRV_CHANGELOG_DATE "Sun, 13 Dec 2026 12:00:00 +0100")

set(pkg ${CMAKE_BINARY_DIR}/package)
set(APP_ID ${BRV_APP_ID})
set(HOMEPAGE ${BRV_HOMEPAGE})
set(VERSION ${PROJECT_VERSION})
set(RELEASE_DATE ${BRV_RELEASE_DATE})
set(CHANGELOG_DATE ${BRV_CHANGELOG_DATE})
set(EXEC brenvolat)
configure_file(${CMAKE_SOURCE_DIR}/packaging/app.desktop.in ${pkg}/${BRV_APP_ID}.desktop @ONLY)
file(READ ${pkg}/${BRV_APP_ID}.desktop brv_desktop)
file(WRITE ${pkg}/autostart/${BRV_APP_ID}.desktop "${brv_desktop}X-GNOME-Autostart-enabled=true\n")
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in ${pkg}/${BRV_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${pkg}/changelog @ONLY)
file(WRITE ${pkg}/conffiles "/etc/xdg/autostart/${BRV_APP_ID}.desktop\n")

# Icons from the program's own drawing, man pages and changelog compressed without time stamps.
set(brv_gz ${pkg}/brenvolat.1.gz ${pkg}/brenvolat-report.1.gz ${pkg}/changelog.gz)
add_custom_command(OUTPUT ${pkg}/icons.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${pkg}/icons
  COMMAND $<TARGET_FILE:brenvolat-icon> ${pkg}/icons ${BRV_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${pkg}/icons.stamp
  DEPENDS brenvolat-icon
  COMMENT "Symbol fuer das Paket")
foreach(page brenvolat.1 brenvolat-report.1)
  add_custom_command(OUTPUT ${pkg}/${page}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${page} > ${pkg}/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${page})
endforeach()
add_custom_command(OUTPUT ${pkg}/changelog.gz
  COMMAND gzip -9nc ${pkg}/changelog > ${pkg}/changelog.gz
  DEPENDS ${pkg}/changelog)
add_custom_target(brenvolat-package-data ALL DEPENDS ${pkg}/icons.stamp ${brv_gz})

# cpack (make deb, the package test) packs what the build made; it does not build everything again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS brenvolat brenvolat-report RUNTIME DESTINATION bin)
install(FILES ${pkg}/${BRV_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${pkg}/autostart/${BRV_APP_ID}.desktop DESTINATION /etc/xdg/autostart)
install(FILES ${pkg}/${BRV_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${pkg}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${pkg}/brenvolat.1.gz ${pkg}/brenvolat-report.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brenvolat-report.bash-completion
  DESTINATION share/bash-completion/completions RENAME brenvolat-report)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${pkg}/changelog.gz DESTINATION share/doc/brenvolat)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brenvolat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Brenvolat-Software <info@brenvolat.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "activity recorder: computer on, keys, mouse, online per minute")
# The synopsis is the summary above; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brenvolat starts with the desktop session, runs unseen with a tray icon and
records for every minute whether the computer was on, whether keys or the
mouse were used and whether it was online, into one file per calendar year
in the user's own folder. Month, year and magnifier windows show the
recorded time as charts; brenvolat-report prints it as a table, CSV or
JSON and computes the working time, also as a spreadsheet file (.xlsx).
The program's texts are German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRV_HOMEPAGE})
# The libraries (Qt, libxlsxwriter) come from dpkg-shlibdeps; Qt's German texts for its dialogs are
# data the program loads at start, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
