# `make package`: one Debian package for the game and one for the server (cpack -G DEB), built from the
# components of cmake/Install.cmake. The libraries the programs link are found by dpkg-shlibdeps; what
# they open at run time is named here. A description's first line is its summary; CPack indents the rest
# and marks its empty lines as Debian wants.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME floatmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Floatmere team")
set(CPACK_PACKAGE_CONTACT "The Floatmere team <team@floatmere.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install runs with DESTDIR and the prefix /usr, so the server's options land in /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME floatmere)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# libcurl is opened at the first web request, the font is found through fontconfig.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libcurl4, fonts-wqy-microhei, fontconfig")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "ca-certificates")
set(CPACK_COMPONENT_GAME_DESCRIPTION "rescue the drowning ducks of a pond with swim rings
Floatmere is a calm, one-finger game seen from above: ducks that cannot swim
drift across a walled pond and slowly sink. Lift a swim ring, drop it onto an
equal ring to merge the two into a bigger one, and drop it onto a duck of the
same level to rescue it before it drowns.

It has an endless mode, a level mode with skills, equipment and a boss, and a
leisure mode, with a dress shop, story chats and achievements. The game is in
Chinese.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME floatmere-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "redis-server, nginx")
set(CPACK_COMPONENT_SERVER_DESCRIPTION "server for the Floatmere game
The game's own HTTP server: the update check, accounts, leaderboards,
achievements and portraits, kept in SQLite or, for many players, in Redis.
It comes as the systemd service floatmere-server, with its options in
/etc/default/floatmere-server.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/server/conffiles)

include(CPack)

# The packages pass lintian, and the game's, unpacked into a temporary root, plays (tools/install-test.sh).
add_test(NAME DebianPackage COMMAND bash ${CMAKE_SOURCE_DIR}/tools/install-test.sh package ${CMAKE_BINARY_DIR})
set_tests_properties(DebianPackage PROPERTIES TIMEOUT 300)
