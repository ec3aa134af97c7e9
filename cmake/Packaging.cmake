# Installation: the program, its desktop entry, icons, AppStream data and
# the guide, where a Linux desktop looks for them.
install(FILES res/org.example.Dorvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/org.example.Dorvanta.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES res/benioku.rtf DESTINATION ${CMAKE_INSTALL_DATADIR}/dorvanta)
foreach(size 32 48 256)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/dorvanta-${size}.png)
    install(FILES res/icons/dorvanta-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME org.example.Dorvanta.png)
  endif()
endforeach()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/res/dorvanta.svg)
  install(FILES res/dorvanta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME org.example.Dorvanta.svg)
endif()

set(CPACK_PACKAGE_NAME dorvanta)
set(CPACK_PACKAGE_VENDOR "Dorvanta Geliştiricileri")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Date calculator: days, weeks, months and years between two dates")
set(CPACK_PACKAGE_CONTACT "Dorvanta Geliştiricileri <iletisim@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
# The platform plugins are loaded at run time, so no library link names them.
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), qt6-qpa-plugins")
endif()
include(CPack)
