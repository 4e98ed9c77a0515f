# `make package`: a Debian package of what `cmake --install` lays out, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ronin)
set(CPACK_PACKAGE_VENDOR "Ronin developers")
set(CPACK_PACKAGE_CONTACT "Ronin developers <ronin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D sword-fighting action game")
set(CPACK_PACKAGE_DESCRIPTION
    "A ninja hero with a sword and three skills fights through twenty levels of enemies,\n"
    "a walled world and a boss, and spends the coins he wins on characters and skins.\n"
    "It plays with the keyboard, the mouse, a gamepad or touch.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# ronin_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries (SDL2, epoxy, SQLite, Bullet, Recast, the C++ runtime) come from
# dpkg-shlibdeps; what is only opened at run time is named here: the GL and EGL drivers
# (Mesa's software one at the least, for machines without another) and the font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0, fonts-dejavu-core, fonts-kaushanscript")

include(CPack)
