# What the browser build takes from this native build (make web builds the web_assets target): every SVG
# picture rasterised by the game's own rasteriser (librsvg) at the two scales the browser's 540 x 960
# canvas draws, the sound clips as Ogg Vorbis, the data files and the font, laid out in
# <build>/web-assets by tools/web/stage-assets.sh. Nothing here is built by a plain make build.
set(FLOATMERE_WEB_CANVAS_WIDTH 540)   # PresentationConfig's window size: the page's canvas
set(FLOATMERE_WEB_CANVAS_HEIGHT 960)
set(FLOATMERE_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)

add_executable(floatmere_bake_art EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/web/BakeArt.cpp)
target_link_libraries(floatmere_bake_art PRIVATE engine)

file(GLOB_RECURSE web_asset_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/config/* ${CMAKE_SOURCE_DIR}/assets/menus/*
     ${CMAKE_SOURCE_DIR}/assets/templates/* ${CMAKE_SOURCE_DIR}/assets/text/* ${CMAKE_SOURCE_DIR}/assets/anims/*
     ${CMAKE_SOURCE_DIR}/assets/art/*)
set(web_assets_stamp ${CMAKE_BINARY_DIR}/web-assets/baked/sizes.json)
add_custom_command(
  OUTPUT ${web_assets_stamp}
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/stage-assets.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/web-assets ${FLOATMERE_WEB_CANVAS_WIDTH} ${FLOATMERE_WEB_CANVAS_HEIGHT} ${FLOATMERE_WEB_FONT}
  DEPENDS floatmere_bake_art audio_clips ${web_asset_sources} ${CMAKE_SOURCE_DIR}/tools/web/stage-assets.sh
  COMMENT "Staging the browser build's assets in ${CMAKE_BINARY_DIR}/web-assets"
  VERBATIM)
add_custom_target(web_assets DEPENDS ${web_assets_stamp})
