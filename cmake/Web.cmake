# The browser build (make web): the game as WebAssembly, one page with its canvas (web/shell.html),
# built by Debian's Emscripten into build-web/ as floatmere.html, .js, .wasm and .data (the packed
# assets). It needs:
#   FLOATMERE_WEB_LIBS    the prefix of the C libraries built from Debian's source packages
#                         (tools/web/build-libs.sh): SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType,
#                         zlib, Box2D, all static;
#   FLOATMERE_WEB_ASSETS  the assets as the native build staged them (its web_assets target): pictures
#                         rasterised, sound as Ogg Vorbis, the font.
# The header-only libraries (nlohmann/json, spdlog, fmt, CLI11) are Debian's own headers, seen through a
# folder of links so that no other host header is.
set(FLOATMERE_WEB_LIBS "" CACHE PATH "prefix of the browser's libraries (tools/web/build-libs.sh)")
set(FLOATMERE_WEB_ASSETS "" CACHE PATH "the staged browser assets (the native build's web-assets)")
if(NOT EXISTS "${FLOATMERE_WEB_LIBS}/lib/libSDL2.a" OR NOT EXISTS "${FLOATMERE_WEB_ASSETS}/baked/sizes.json")
  message(FATAL_ERROR "the browser build needs FLOATMERE_WEB_LIBS and FLOATMERE_WEB_ASSETS: run make web")
endif()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann spdlog fmt CLI)
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()

# -mtail-call: a coroutine that resumes another ends in a tail call (every current browser runs them).
# -O2: nearly the speed of -O3 at a smaller program, compiled sooner.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-Wall -Wextra -Wno-unused-parameter -fexceptions -mtail-call)
# web/compat/coroutine brings the experimental coroutine library in under the standard names on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
option(FLOATMERE_WERROR "treat compiler warnings as errors" OFF)
if(FLOATMERE_WERROR)
  add_compile_options(-Werror)
endif()
# spdlog is used by one file only (engine/Log.cpp): its header-only form costs that one; fmt's compiled
# part is built once (web/compat/fmt.cpp).
add_compile_definitions(SPDLOG_HEADER_ONLY)

# Every source of the game but the desktop's own: its SQLite store, its libcurl worker, its librsvg
# rasteriser, its libraries opened on demand, its fontconfig lookup; the browser's own files in
# src/engine/browser take their place.
set(desktop_only
  src/engine/SqlitePrefsStore.cpp src/engine/SqlitePrefsStoreFile.cpp
  src/engine/http/HttpClientCurl.cpp src/engine/http/CurlTransfer.cpp src/engine/http/CurlLibrary.cpp
  src/engine/gfx/SvgRasterizerRsvg.cpp src/engine/gfx/SvgLibrary.cpp src/engine/audio/MixerLibrary.cpp
  src/engine/gfx/FontLookup.cpp)
set(web_sources)
foreach(dir engine sdk data game ui level meta services screens app)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
foreach(file ${desktop_only})
  list(REMOVE_ITEM web_sources ${CMAKE_SOURCE_DIR}/${file})
endforeach()

add_executable(floatmere ${web_sources} ${CMAKE_SOURCE_DIR}/web/compat/fmt.cpp)
set_target_properties(floatmere PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(floatmere PRIVATE ${CMAKE_SOURCE_DIR}/src)
# web/compat first: the standard headers this Emscripten's libc++ lacks.
target_include_directories(floatmere SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
target_include_directories(floatmere SYSTEM PRIVATE ${FLOATMERE_WEB_LIBS}/include ${FLOATMERE_WEB_LIBS}/include/SDL2
                           ${host_headers})
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE FLOATMERE_REVISION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT FLOATMERE_REVISION)
  set(FLOATMERE_REVISION "unknown")
endif()
# Replays name the program that recorded them, as the desktop's do; on the one file that says it, so that
# configuring at a new revision recompiles that file alone.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/ReplayVersion.cpp PROPERTIES
                            COMPILE_DEFINITIONS FLOATMERE_VERSION="1.0.0-${FLOATMERE_REVISION}")
# The packed assets sit at /assets in the page's file system, the sound clips among them.
target_compile_definitions(floatmere PRIVATE FLOATMERE_ASSETS_DIR="/assets" FLOATMERE_AUDIO_DIR="/assets/audio")

set(libs ${FLOATMERE_WEB_LIBS}/lib)
target_link_libraries(floatmere PRIVATE
  ${libs}/libSDL2_mixer.a ${libs}/libSDL2_image.a ${libs}/libSDL2_ttf.a ${libs}/libfreetype.a ${libs}/libz.a
  ${libs}/libSDL2.a ${libs}/libbox2d.a)
set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
target_link_options(floatmere PRIVATE
  -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -mtail-call
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  # SDL's sound asks for these; its audio context then starts at the player's first touch. (In a file:
  # their "$" would not survive the build's shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  --shell-file ${shell}
  --preload-file ${FLOATMERE_WEB_ASSETS}@/assets)
set_property(TARGET floatmere APPEND PROPERTY LINK_DEPENDS ${shell} ${FLOATMERE_WEB_ASSETS}/baked/sizes.json)
