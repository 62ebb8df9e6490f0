# The WebAssembly build (emscripten): the same sources and assets as the desktop, with the web
# sides of the platform seams, linked into wingle.js, wingle.wasm and wingle.data (the assets,
# preloaded at /assets). scripts/build-web configures it with the libraries' prefix and the
# natively built sound synthesiser.
set(WINGLE_WEB_PREFIX "" CACHE PATH "Where scripts/install-web-deps put the web build's libraries")
set(WINGLE_HOST_SYNTH "" CACHE FILEPATH "The sound synthesiser built for this machine")
if(NOT WINGLE_WEB_PREFIX OR NOT EXISTS "${WINGLE_WEB_PREFIX}/.done")
  message(FATAL_ERROR "the web build needs WINGLE_WEB_PREFIX, a prefix made by scripts/install-web-deps")
endif()
if(NOT WINGLE_HOST_SYNTH)
  message(FATAL_ERROR "the web build needs WINGLE_HOST_SYNTH, the sound synthesiser built natively")
endif()
set(WINGLE_TESTS OFF CACHE BOOL "" FORCE)
set(WINGLE_BENCH OFF CACHE BOOL "" FORCE)
# Ahead of emscripten's own sysroot, whose SDL2 config asks for a port it would download.
list(PREPEND CMAKE_FIND_ROOT_PATH "${WINGLE_WEB_PREFIX}")

# emscripten defaults to ignoring exceptions (a throw aborts even inside try): on, both steps.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has <coroutine> only as <experimental/coroutine>; the prefix maps it into std.
include_directories(SYSTEM "${WINGLE_WEB_PREFIX}/compat-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(WINGLE_WEB_LINK_OPTIONS
  -sFETCH=1 -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  # FS lets the page (and its tests) read /data; ENV carries the page's variables (web_pre.js).
  -sEXPORTED_RUNTIME_METHODS=FS,ENV
  # JS helpers that SDL2's own EM_ASM code and web_pre.js call; a file, as CMake mangles '$'.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-js-deps.json"
  "--pre-js=${CMAKE_SOURCE_DIR}/src/platform/app/web_pre.js"
  # The pixel ratio SDL sizes the canvas by, capped where the game asks (web_backend.cpp).
  "--js-library=${CMAKE_SOURCE_DIR}/src/platform/app/web_pixel_ratio.js")
