# Installation: the programs, their manual pages, the desktop entry, icons,
# AppStream data, the guide and the Debian documents, where a Linux desktop
# and Debian's tools look for them; then the Debian package.
install(FILES res/io.github.dorvanta.Dorvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/benioku.rtf DESTINATION ${CMAKE_INSTALL_DATADIR}/dorvanta)
foreach(size 32 48 256)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/dorvanta-${size}.png)
    install(FILES res/icons/dorvanta-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME io.github.dorvanta.Dorvanta.png)
  endif()
endforeach()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/res/dorvanta.svg)
  install(FILES res/dorvanta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME io.github.dorvanta.Dorvanta.svg)
endif()

set(DORVANTA_DEBIAN_RELEASE 1)
set(DORVANTA_MAINTAINER "Dorvanta Geliştiricileri <iletisim@example.org>")
set(DORVANTA_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/dorvanta)
set(DORVANTA_GENERATED_DOCS ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${DORVANTA_GENERATED_DOCS})

# Compressed at configure time with gzip -9n (no name or time stamp inside,
# as Debian wants), so the files exist for `cmake --install` and CPack
# whichever targets were built; an edited source configures again.
function(dorvanta_gzip source output)
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
  if(source MATCHES "^${PROJECT_SOURCE_DIR}/")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  endif()
endfunction()

# The manual pages and the AppStream release carry the project's version.
configure_file(res/io.github.dorvanta.Dorvanta.metainfo.xml.in
  ${DORVANTA_GENERATED_DOCS}/io.github.dorvanta.Dorvanta.metainfo.xml @ONLY)
install(FILES ${DORVANTA_GENERATED_DOCS}/io.github.dorvanta.Dorvanta.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(page dorvanta dorvanta-cli)
  configure_file(docs/man/${page}.1 ${DORVANTA_GENERATED_DOCS}/${page}.1 @ONLY)
  dorvanta_gzip(${DORVANTA_GENERATED_DOCS}/${page}.1 ${DORVANTA_GENERATED_DOCS}/${page}.1.gz)
  install(FILES ${DORVANTA_GENERATED_DOCS}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence in Debian's machine-readable copyright format.
file(CONFIGURE OUTPUT ${DORVANTA_GENERATED_DOCS}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Dorvanta
Upstream-Contact: ${DORVANTA_MAINTAINER}

Files: *
Copyright: 2026 Dorvanta Geliştiricileri
License: Expat

Files: core/feasts_data.h
Copyright: Vacanza Team and individual contributors (see AUTHORS file)
 2017-2023 dr-prodigy <dr.prodigy.github@gmail.com>
 2014-2017 ryanss <ryanssdev@icloud.com>
License: Expat
Comment: The feast dates are compiled from python-holidays,
 https://github.com/vacanza/holidays, commit 02880c1cb3f0058ca72c87da9be78365bf595754.

License: Expat
 Permission is hereby granted, free of charge, to any person obtaining a copy
 of this software and associated documentation files (the \"Software\"), to deal
 in the Software without restriction, including without limitation the rights
 to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
 copies of the Software, and to permit persons to whom the Software is
 furnished to do so, subject to the following conditions:
 .
 The above copyright notice and this permission notice shall be included in
 all copies or substantial portions of the Software.
 .
 THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
 IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
 FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
 AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
 LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
 THE SOFTWARE.
" @ONLY)
install(FILES ${DORVANTA_GENERATED_DOCS}/copyright DESTINATION ${DORVANTA_PACKAGE_DOC_DIR})

# The package's changelog; its version is the package's.
file(CONFIGURE OUTPUT ${DORVANTA_GENERATED_DOCS}/changelog.Debian CONTENT
"dorvanta (${PROJECT_VERSION}-${DORVANTA_DEBIAN_RELEASE}) unstable; urgency=medium

  * Date calculator window, and dorvanta-cli with the window's results on
    the command line and for streams of lines.

 -- ${DORVANTA_MAINTAINER}  Wed, 16 Dec 2026 00:00:00 +0000
" @ONLY)
dorvanta_gzip(${DORVANTA_GENERATED_DOCS}/changelog.Debian ${DORVANTA_GENERATED_DOCS}/changelog.Debian.gz)
install(FILES ${DORVANTA_GENERATED_DOCS}/changelog.Debian.gz DESTINATION ${DORVANTA_PACKAGE_DOC_DIR})

# The package is built here, not uploaded to Debian, so its first changelog
# entry has no ITP bug to close; lintian's own text says to ignore the tag then.
file(CONFIGURE OUTPUT ${DORVANTA_GENERATED_DOCS}/lintian-overrides CONTENT
"# Built by the project, not uploaded to Debian: there is no ITP bug to close.
dorvanta: initial-upload-closes-no-bugs
" @ONLY)
install(FILES ${DORVANTA_GENERATED_DOCS}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME dorvanta)

set(CPACK_PACKAGE_NAME dorvanta)
set(CPACK_PACKAGE_VENDOR "Dorvanta Geliştiricileri")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Date calculator: days, weeks, months and years between two dates")
set(CPACK_PACKAGE_CONTACT "${DORVANTA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DORVANTA_DEBIAN_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The extended description; CPack puts the summary above it as the synopsis.
set(CPACK_PACKAGE_DESCRIPTION "Dorvanta is a desktop date calculator with a Turkish interface. Its window
holds two calendars and shows the difference between their dates in days, in
weeks and days, in months and days and in years, months and days, with the
day of the year of each date. Chosen weekdays can be left out of the count,
for instance to count working days, and the dates can be moved back or
forward by days, weeks, months or years.
.
The dorvanta-cli program gives the same results on the command line and
for streams of date pairs, for scripts and spreadsheet exports.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
# The platform plugins and Qt's Turkish texts are loaded at run time, so no
# library link names them.
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), qt6-qpa-plugins, qt6-translations-l10n")
endif()
# The guide and the web pages open through xdg-open; without it the program
# only says that no launcher was found.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
