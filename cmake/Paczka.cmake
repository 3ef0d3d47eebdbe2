# The Debian package of everything an install puts in place (tools/package.sh builds it):
# plytkon_<version>_amd64.deb, with the dependencies read from the binaries by dpkg-shlibdeps
# (Qt 6, and libminiupnpc17 and libnatpmp1 for the home router's port).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plytkon)
set(CPACK_PACKAGE_VENDOR "The Plytkon developers")
set(CPACK_PACKAGE_CONTACT "The Plytkon developers <plytkon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Polish crossword word game with letter tiles, over a network")
set(CPACK_PACKAGE_DESCRIPTION "\
Two to four players lay Polish words from their racks of letter tiles on a
15 x 15 board with premium squares, and the others vote on each word. One
copy of the program hosts the game on a TCP port, the others join it as
clients; the score panel, a log and a chat line run alongside the game.
The program and its texts are in Polish.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt SQL loads its SQLite driver, which keeps the games, as a plugin: no binary names it. Qt
# Charts, for the replay's score chart, Qt Multimedia (with its plugins) for the sound that calls
# the player, Qt D-Bus for the desktop's notifications and xcb for the urgency hint,
# dpkg-shlibdeps reads from the game's module.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# The toolkit's own buttons (Tak, Nie) in Polish; the games on the local network through the
# system's DNS-SD service (without it the game is played by typing the address).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, avahi-daemon")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
