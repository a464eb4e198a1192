# The browser build: the game compiled to WebAssembly by the browser toolchain, written to
# build/web/ as our own index.html, lodestar.js, lodestar.wasm and lodestar.data (content and
# fonts, unpacked into the page's memory file system at start), with the service worker, the
# app manifest and icons, and a brotli and a gzip copy of each file. Included from the top-level
# CMakeLists.txt when the toolchain is the browser's: it sets the options and the outside
# libraries, the top level builds the same library per folder as on the desktop, and
# lodestar_add_web_page links them into the page instead of the desktop targets.
#
# The toolchain brings the window library, WebGL 2 as OpenGL ES 3 and OpenAL itself. The other
# libraries are header-only here (JSON, vectors, formatting, fonts). The desktop back ends are
# left out: the window (BrowserWindow.cpp stands in), the SQLite store (the page's local
# storage holds the saves, see SnapshotStore) and the libcurl client (FetchHttpClient).

set(LODESTAR_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(LODESTAR_DESKTOP_ONLY "/src/platform/(app/Window|store/SqliteStore|services/CurlHttpClient)\\.cpp$")
foreach(lib GLM FMT JSON SQLITE WINDOW AUDIO GL HTTP)
    set(LIB_${lib} "")
endforeach()

# Header-only libraries from the system, each reached through a folder of its own so that no
# other system header comes before the toolchain's.
set(WEB_DEPS "${CMAKE_BINARY_DIR}/deps")
file(MAKE_DIRECTORY "${WEB_DEPS}")
foreach(dir fmt nlohmann glm)
    if(NOT EXISTS "/usr/include/${dir}")
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup-web.sh")
    endif()
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_DEPS}/${dir}" SYMBOLIC)
endforeach()

# The fonts cut to the characters the content and the game's texts use (scripts/web-fonts.py):
# the whole faces would be most of the download.
set(WEB_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
set(WEB_FONTS ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${WEB_FONTS}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${CMAKE_BINARY_DIR}/fonts
            ${WEB_FONT_SOURCE}/DejaVuSans.ttf ${WEB_FONT_SOURCE}/DejaVuSans-Bold.ttf
            --scan ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${WEB_TEXT_SOURCES} VERBATIM)
add_custom_target(lodestar_web_fonts DEPENDS ${WEB_FONTS})

add_library(lodestar_options INTERFACE)
target_compile_options(lodestar_options INTERFACE -Wall -Wextra -Wpedantic -fexceptions
    # Its library has only the experimental coroutine header (see core/CoroutineCompat.h).
    -Wno-deprecated-experimental-coroutine)
if(LODESTAR_WERROR)
    target_compile_options(lodestar_options INTERFACE -Werror)
endif()
target_compile_definitions(lodestar_options INTERFACE
    LODESTAR_CONTENT_DIR="/content" LODESTAR_FONT_DIR="/fonts"
    GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY)
target_include_directories(lodestar_options SYSTEM INTERFACE "${WEB_DEPS}" /usr/include/stb)

function(lodestar_add_web_page)
    file(GLOB_RECURSE tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
    add_executable(lodestar ${CMAKE_SOURCE_DIR}/src/main.cpp ${tool_sources})
    target_include_directories(lodestar PRIVATE ${CMAKE_SOURCE_DIR}/tools)
    target_link_libraries(lodestar PRIVATE lodestar_game)
    lodestar_use_pch(lodestar)
    set(exports _main _malloc _free _lodestar_object_position _lodestar_store_int
        _lodestar_frames_run _lodestar_ui_rect)
    list(JOIN exports "," exports)
    target_link_options(lodestar PRIVATE
        -fexceptions
        -sUSE_GLFW=3 -sFETCH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
        -sEXPORTED_FUNCTIONS=${exports} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
        "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")
    set_target_properties(lodestar PROPERTIES SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY "${LODESTAR_WEB_OUT}")
    # Content and font changes must repack the data file.
    file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
    set_property(TARGET lodestar APPEND PROPERTY LINK_DEPENDS ${content} ${WEB_FONTS})
    add_dependencies(lodestar lodestar_web_fonts)

    # The installed page's icons, drawn by a small program of the game's font code built for
    # this machine (the page's own code runs only in a browser).
    find_program(HOST_CXX NAMES c++ g++ clang++ PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_program(HOST_CCACHE ccache NO_CMAKE_FIND_ROOT_PATH)
    if(NOT HOST_CXX)
        message(FATAL_ERROR "no C++ compiler for the build machine (the icon program needs one)")
    endif()
    set(icon_sources ${CMAKE_SOURCE_DIR}/web/AppIcon.cpp
        ${CMAKE_SOURCE_DIR}/src/platform/ui/FontLibrary.cpp
        ${CMAKE_SOURCE_DIR}/src/platform/ui/AtlasPages.cpp
        ${CMAKE_SOURCE_DIR}/src/platform/core/Log.cpp)
    set(icon_tool ${CMAKE_BINARY_DIR}/lodestar_icon)
    add_custom_command(OUTPUT ${icon_tool}
        COMMAND ${HOST_CCACHE} ${HOST_CXX} -std=c++20 -O1 -DFMT_HEADER_ONLY
                -DLODESTAR_FONT_DIR="/fonts" -I${CMAKE_SOURCE_DIR}/src -isystem /usr/include/stb
                ${icon_sources} -o ${icon_tool}
        DEPENDS ${icon_sources} VERBATIM)
    set(icons ${LODESTAR_WEB_OUT}/icon-192.png ${LODESTAR_WEB_OUT}/icon-512.png)
    add_custom_command(OUTPUT ${icons}
        COMMAND ${icon_tool} ${WEB_FONT_SOURCE} ${LODESTAR_WEB_OUT}/icon-192.png 192
        COMMAND ${icon_tool} ${WEB_FONT_SOURCE} ${LODESTAR_WEB_OUT}/icon-512.png 512
        DEPENDS ${icon_tool} VERBATIM)

    # The page, the service worker and the manifest stamped with the build, and the
    # compressed copies the server sends (web/pack.mjs).
    find_program(NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(page_sources ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js
        ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/pack.mjs)
    add_custom_command(OUTPUT ${LODESTAR_WEB_OUT}/index.html ${LODESTAR_WEB_OUT}/index.html.br
        COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/pack.mjs ${CMAKE_SOURCE_DIR}/web ${LODESTAR_WEB_OUT}
        DEPENDS lodestar ${icons} ${page_sources} VERBATIM)
    add_custom_target(lodestar_page ALL DEPENDS ${LODESTAR_WEB_OUT}/index.html)
endfunction()
