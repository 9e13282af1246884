# `cmake --install` lays the game out as a desktop expects: the program in bin/, its assets in
# share/scrollbound/ (where the program looks, relative to itself), the launcher entry, the icon as
# SVG and as PNG sizes made from it here at build time, and the AppStream metainfo. Only the game is
# installed (component "game"); tests, benchmarks and the leaderboard service stay in the build tree.
set(SB_APP_ID org.scrollbound.Scrollbound)
set(SB_ICON_SIZES 16 24 32 48 64 128 256 512)

add_executable(sb_rasterise_icon ${CMAKE_SOURCE_DIR}/desktop/RasteriseIcon.cpp)
target_compile_options(sb_rasterise_icon PRIVATE ${SB_WARNINGS})
target_link_libraries(sb_rasterise_icon PRIVATE PkgConfig::SDL2)
set(sb_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(sb_icon_pngs)
foreach(size ${SB_ICON_SIZES})
  list(APPEND sb_icon_pngs ${sb_icon_dir}/${size}x${size}/${SB_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${sb_icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy $<TARGET_FILE:sb_rasterise_icon>
    ${CMAKE_SOURCE_DIR}/desktop/${SB_APP_ID}.svg ${sb_icon_dir} ${SB_ICON_SIZES}
  DEPENDS sb_rasterise_icon ${CMAKE_SOURCE_DIR}/desktop/${SB_APP_ID}.svg
  COMMENT "Rasterising the icon")
add_custom_target(sb_icons ALL DEPENDS ${sb_icon_pngs})
# The program comes with its icons, so that building only it still leaves everything to install.
add_dependencies(scrollbound sb_icons)

install(TARGETS scrollbound RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/scrollbound COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${SB_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${SB_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${SB_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
foreach(size ${SB_ICON_SIZES})
  install(FILES ${sb_icon_dir}/${size}x${size}/${SB_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# The install test: installs the game into a temporary prefix and starts it from there.
add_test(NAME install.InstalledGameStartsAndItsMetadataValidates
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed-game.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install.InstalledGameStartsAndItsMetadataValidates PROPERTIES TIMEOUT 300)
