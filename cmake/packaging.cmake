# The desktop's integration (entry, icons, metainfo) installed beside the game, and the Debian
# package made of the whole install by CPack (scripts/package).

set(WINGLE_APP_ID com.winglegames.vrink)
set(WINGLE_COMMAND wingle)
# The day the version above was released, for the metainfo's release.
set(WINGLE_RELEASE_DATE 2026-12-23)
set(WINGLE_HOMEPAGE "https://play.google.com/store/apps/details?id=${WINGLE_APP_ID}")
# Where the screenshots of share/wingle/screenshots are published for software centres.
set(WINGLE_SCREENSHOT_URL "https://winglegames.example/vrink/screenshots"
    CACHE STRING "The web folder that holds the metainfo's screenshots")

set(WINGLE_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
# The entry names the installed binary in full (a prefix's games folder is seldom on PATH), so it
# is written at install time, as the reminders' service is.
install(CODE "
  set(WINGLE_BINARY \"\${CMAKE_INSTALL_PREFIX}/${WINGLE_INSTALL_BINDIR}/${WINGLE_COMMAND}\")
  set(WINGLE_APP_ID ${WINGLE_APP_ID})
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${WINGLE_APP_ID}.desktop.in\"
                 \"${WINGLE_DESKTOP_DIR}/${WINGLE_APP_ID}.desktop\" @ONLY)
")
configure_file(packaging/${WINGLE_APP_ID}.metainfo.xml.in
               ${WINGLE_DESKTOP_DIR}/${WINGLE_APP_ID}.metainfo.xml @ONLY)

# The icon, drawn from the title emblem.
find_program(WINGLE_RSVG_CONVERT rsvg-convert REQUIRED)
set(WINGLE_ICON_DIR ${WINGLE_DESKTOP_DIR}/icons)
set(WINGLE_ICON_STAMP ${WINGLE_ICON_DIR}/.stamp)
add_custom_command(
  OUTPUT ${WINGLE_ICON_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WINGLE_ICON_DIR}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/packaging/make-icons ${WINGLE_ICON_DIR} ${WINGLE_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${WINGLE_ICON_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/make-icons ${CMAKE_SOURCE_DIR}/web/make_site
          ${CMAKE_SOURCE_DIR}/assets/art/logo_wing.svg
  COMMENT "Drawing the desktop's icons")

# The screenshots, taken by the game itself, headless, on a data folder of their own.
set(WINGLE_SHOT_DIR ${WINGLE_DESKTOP_DIR}/screenshots)
set(WINGLE_SHOT_DATA ${WINGLE_DESKTOP_DIR}/screenshot-data)
add_custom_command(
  OUTPUT ${WINGLE_SHOT_DIR}/home.png ${WINGLE_SHOT_DIR}/challenge.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WINGLE_SHOT_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WINGLE_SHOT_DIR}
  COMMAND ${CMAKE_COMMAND} -E env WINGLE_OFFLINE=1 WINGLE_ASSETS=${WINGLE_ASSET_DIR}
          $<TARGET_FILE:wingle> --headless --fast --data-dir ${WINGLE_SHOT_DATA}/home
          --screenshot ${WINGLE_SHOT_DIR}/home.png --at 2 --quit-after 2.1
  COMMAND ${CMAKE_COMMAND} -E env WINGLE_OFFLINE=1 WINGLE_ASSETS=${WINGLE_ASSET_DIR}
          $<TARGET_FILE:wingle> --headless --fast --autoplay --seed 3 --challenge 3
          --data-dir ${WINGLE_SHOT_DATA}/challenge
          --screenshot ${WINGLE_SHOT_DIR}/challenge.png --at 8 --quit-after 8.1
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WINGLE_SHOT_DATA}
  DEPENDS wingle wingle_assets ${WINGLE_SOUND_STAMP}
  COMMENT "Taking the metainfo's screenshots")
add_custom_target(wingle_desktop_files ALL
                  DEPENDS ${WINGLE_ICON_STAMP} ${WINGLE_SHOT_DIR}/home.png ${WINGLE_SHOT_DIR}/challenge.png)

install(FILES ${WINGLE_DESKTOP_DIR}/${WINGLE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${WINGLE_DESKTOP_DIR}/${WINGLE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${WINGLE_ICON_DIR}/ DESTINATION share/icons/hicolor PATTERN .stamp EXCLUDE)
install(DIRECTORY ${WINGLE_SHOT_DIR}/ DESTINATION share/${WINGLE_COMMAND}/screenshots)

# Debian wants a copyright file and a compressed changelog in the package's doc folder. The font
# is not shipped (the assets link to the system's), so its licence stays with fonts-comfortaa.
set(WINGLE_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${WINGLE_DOC_DIR})
configure_file(packaging/copyright ${WINGLE_DOC_DIR}/copyright COPYONLY)
add_custom_command(
  OUTPUT ${WINGLE_DOC_DIR}/changelog.Debian.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${WINGLE_DOC_DIR}/changelog.Debian.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_command(
  OUTPUT ${WINGLE_DOC_DIR}/wingle.6.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/wingle.6 > ${WINGLE_DOC_DIR}/wingle.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/wingle.6)
add_custom_target(wingle_doc ALL DEPENDS ${WINGLE_DOC_DIR}/changelog.Debian.gz ${WINGLE_DOC_DIR}/wingle.6.gz)
install(FILES ${WINGLE_DOC_DIR}/wingle.6.gz DESTINATION share/man/man6)
install(FILES ${WINGLE_DOC_DIR}/copyright ${WINGLE_DOC_DIR}/changelog.Debian.gz
        DESTINATION share/doc/${WINGLE_COMMAND})

set(CPACK_PACKAGE_NAME ${WINGLE_COMMAND})
set(CPACK_PACKAGE_VENDOR "Wingle Games")
set(CPACK_PACKAGE_CONTACT "Wingle Games <games@winglegames.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch arcade game of a winged ball and hoops")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tap to kick a winged ball upward through the centre of each hoop.\n\
Clean passes chain into combos; the normal mode keeps a best score and offers\n\
continues, and ten challenges bring moving hoops, heavy gravity and strong\n\
wings. Skins, music, sounds and vibration; plays with a mouse, a touch\n\
screen, the keyboard or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WINGLE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the assets link to, and the libraries the game opens when first used (web requests,
# notifications, the sound), which dpkg-shlibdeps cannot see: libcurl.so.4 of 7.85 or later (its
# protocol lists by name), libnotify.so.4 and libSDL2_mixer-2.0.so.0.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-comfortaa, libcurl4 (>= 7.85.0), libnotify4 (>= 0.7.0), libsdl2-mixer-2.0-0 (>= 2.0.0)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
