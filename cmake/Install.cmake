# What `cmake --install build --prefix P` puts where, as two components: the game (its program, its data
# under share/floatmere, its desktop entry, icons, AppStream metadata and manual page) and the server (its
# program, systemd unit, default options and manual page). cmake/Package.cmake makes a .deb of each.
include(GNUInstallDirs)

set(FLOATMERE_APP_ID org.floatmere.Floatmere)
set(FLOATMERE_PACKAGING_SRC ${CMAKE_SOURCE_DIR}/packaging)
set(FLOATMERE_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(FLOATMERE_ICON_SIZES 16 24 32 48 64 128 256 512)
# The game's icon, also the window's (engine/gfx/PresentationModule).
set(FLOATMERE_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/art/ui/app_icon.svg)

# The icon's fixed sizes and the compressed manual pages and changelogs are made at build time.
add_executable(floatmere_render_png ${CMAKE_SOURCE_DIR}/tools/icon/render_png.cpp)
target_link_libraries(floatmere_render_png PRIVATE PkgConfig::RSVG)
set(FLOATMERE_PACKAGING_FILES)
foreach(size ${FLOATMERE_ICON_SIZES})
  set(png ${FLOATMERE_PACKAGING_OUT}/icons/${size}/${FLOATMERE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FLOATMERE_PACKAGING_OUT}/icons/${size}
    COMMAND floatmere_render_png ${FLOATMERE_ICON_SVG} ${size} ${png}
    DEPENDS floatmere_render_png ${FLOATMERE_ICON_SVG} VERBATIM)
  list(APPEND FLOATMERE_PACKAGING_FILES ${png})
endforeach()
# gzip -n: no name or time inside, so the same sources give the same package.
function(floatmere_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source} VERBATIM)
  set(FLOATMERE_PACKAGING_FILES ${FLOATMERE_PACKAGING_FILES} ${output} PARENT_SCOPE)
endfunction()
floatmere_gzip(${FLOATMERE_PACKAGING_SRC}/floatmere.6 ${FLOATMERE_PACKAGING_OUT}/floatmere.6.gz)
floatmere_gzip(${FLOATMERE_PACKAGING_SRC}/floatmere-server.1 ${FLOATMERE_PACKAGING_OUT}/floatmere-server.1.gz)
foreach(FLOATMERE_PACKAGE floatmere floatmere-server)
  configure_file(${FLOATMERE_PACKAGING_SRC}/changelog.in ${FLOATMERE_PACKAGING_OUT}/${FLOATMERE_PACKAGE}/changelog @ONLY)
  floatmere_gzip(${FLOATMERE_PACKAGING_OUT}/${FLOATMERE_PACKAGE}/changelog
                 ${FLOATMERE_PACKAGING_OUT}/${FLOATMERE_PACKAGE}/changelog.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${FLOATMERE_PACKAGING_FILES})

# A /usr install is the Debian package's: there the game's program goes into /usr/games and the server's
# options into /etc, as Debian has them; any other prefix keeps everything under it (PREFIX/bin,
# PREFIX/etc). The paths are chosen when the install runs, since cpack installs with its own prefix, and
# each component works them out for itself (cpack installs one component at a time).
function(floatmere_install_paths component)
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(FLOATMERE_GAME_BINDIR games)
      set(FLOATMERE_SYSCONF_DIR /etc)
    else()
      set(FLOATMERE_GAME_BINDIR ${CMAKE_INSTALL_BINDIR})
      set(FLOATMERE_SYSCONF_DIR \"\${CMAKE_INSTALL_PREFIX}/etc\")
    endif()
    set(FLOATMERE_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  " COMPONENT ${component})
endfunction()
# Writes a template that names install paths (@FLOATMERE_PREFIX@, ...) to DESTDIR + `path`, where `path`
# may name them too (escaped, so they are read at install time).
function(floatmere_install_configured template path component)
  install(CODE "
    set(file \"\$ENV{DESTDIR}${path}\")
    message(STATUS \"Installing: \${file}\")
    configure_file(\"${template}\" \"\${file}\" @ONLY)
  " COMPONENT ${component})
endfunction()

# The project's own shared libraries a program links (none while every folder is a static library; a
# build may make them shared): installed beside it into lib/<package>, which its run path names relative to
# the program, as Debian wants private libraries kept.
function(floatmere_own_shared_libraries target out)
  set(found)
  set(queue ${target})
  set(seen)
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    if(type STREQUAL SHARED_LIBRARY)
      list(APPEND found ${current})
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${current} ${property})
      if(links)
        list(APPEND queue ${links})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
function(floatmere_install_own_libraries program package component)
  floatmere_own_shared_libraries(${program} libraries)
  if(libraries)
    install(TARGETS ${libraries} LIBRARY DESTINATION lib/${package} COMPONENT ${component})
    # The program sits in bin/ (or games/), one folder below the prefix; a run path is not inherited, so
    # each library finds the others beside itself.
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/${package}")
    set_target_properties(${libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endfunction()

# The game. The assets' audio/ holds no clip the game uses: the build renders them (tools/synth).
floatmere_install_paths(game)
# The destination is read when the install runs (see above).
install(TARGETS floatmere RUNTIME DESTINATION \${FLOATMERE_GAME_BINDIR} COMPONENT game)
floatmere_install_own_libraries(floatmere floatmere game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/floatmere/assets COMPONENT game
        PATTERN audio EXCLUDE)
install(DIRECTORY ${FLOATMERE_AUDIO_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/floatmere/audio COMPONENT game)
# The menu entry starts this install's own program, wherever it went.
floatmere_install_configured(${FLOATMERE_PACKAGING_SRC}/${FLOATMERE_APP_ID}.desktop.in
  "\${FLOATMERE_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${FLOATMERE_APP_ID}.desktop" game)
install(FILES ${FLOATMERE_PACKAGING_SRC}/${FLOATMERE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
install(FILES ${FLOATMERE_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FLOATMERE_APP_ID}.svg COMPONENT game)
foreach(size ${FLOATMERE_ICON_SIZES})
  install(FILES ${FLOATMERE_PACKAGING_OUT}/icons/${size}/${FLOATMERE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${FLOATMERE_PACKAGING_OUT}/floatmere.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The server.
install(TARGETS floatmere-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
floatmere_install_own_libraries(floatmere-server floatmere-server server)
install(FILES ${FLOATMERE_PACKAGING_OUT}/floatmere-server.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server)
# The unit names the install's own program and options file.
floatmere_install_paths(server)
floatmere_install_configured(${FLOATMERE_PACKAGING_SRC}/floatmere-server.service.in
  "\${FLOATMERE_PREFIX}/lib/systemd/system/floatmere-server.service" server)
floatmere_install_configured(${FLOATMERE_PACKAGING_SRC}/floatmere-server.default
  "\${FLOATMERE_SYSCONF_DIR}/default/floatmere-server" server)

# Each package's copyright and changelog, where Debian keeps them.
foreach(component game server)
  set(package floatmere)
  if(component STREQUAL server)
    set(package floatmere-server)
  endif()
  install(FILES ${FLOATMERE_PACKAGING_SRC}/copyright ${FLOATMERE_PACKAGING_OUT}/${package}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

# Installed into a temporary prefix, the game plays from another folder (tools/install-test.sh).
add_test(NAME InstallToPrefix COMMAND bash ${CMAKE_SOURCE_DIR}/tools/install-test.sh prefix ${CMAKE_BINARY_DIR})

# What the install rules take from the build: `make package` builds only this in its own tree (cpack does
# not build), so a package build compiles no tests.
add_custom_target(package_contents DEPENDS floatmere floatmere-server audio_clips packaging_files)
