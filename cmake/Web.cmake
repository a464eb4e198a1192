# The browser build: the game compiled to WebAssembly by the browser toolchain, written to
# build/web/ as our own index.html, lodestar.js, lodestar.wasm and lodestar.data (content and
# font, unpacked into the page's memory file system at start). Included from the top-level
# CMakeLists.txt when the toolchain is the browser's; it replaces the desktop targets.
#
# The toolchain brings the window library, WebGL 2 as OpenGL ES 3 and OpenAL itself. The other
# libraries are header-only here (JSON, vectors, formatting, fonts). The desktop back ends are
# left out: the window (BrowserWindow.cpp stands in) and the SQLite store (the page's local
# storage holds the saves, see SnapshotStore).

set(LODESTAR_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")

# Header-only libraries from the system, each reached through a folder of its own so that no
# other system header comes before the toolchain's.
set(WEB_DEPS "${CMAKE_BINARY_DIR}/deps")
file(MAKE_DIRECTORY "${WEB_DEPS}")
foreach(dir fmt nlohmann glm)
    if(NOT EXISTS "/usr/include/${dir}")
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
    endif()
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_DEPS}/${dir}" SYMBOLIC)
endforeach()

file(COPY /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
     DESTINATION ${CMAKE_BINARY_DIR}/fonts)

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

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
    src/platform/*.cpp src/economy/*.cpp src/player/*.cpp src/mining/*.cpp src/combat/*.cpp
    src/world/*.cpp src/bonuses/*.cpp src/quests/*.cpp src/ui/*.cpp src/feedback/*.cpp
    src/services/*.cpp src/game/*.cpp tools/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/(app/Window|store/SqliteStore)\\.cpp$")

add_executable(lodestar src/main.cpp ${WEB_SOURCES})
target_include_directories(lodestar PRIVATE src tools)
target_link_libraries(lodestar PRIVATE lodestar_options)
set(WEB_EXPORTS _main _malloc _free _lodestar_object_position _lodestar_store_int)
list(JOIN WEB_EXPORTS "," WEB_EXPORTS)
target_link_options(lodestar PRIVATE
    -fexceptions
    -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sEXPORTED_FUNCTIONS=${WEB_EXPORTS} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")
set_target_properties(lodestar PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${LODESTAR_WEB_OUT}")
# Content changes must repack the data file.
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS content/*)
set_property(TARGET lodestar APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT})

add_custom_command(OUTPUT ${LODESTAR_WEB_OUT}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${LODESTAR_WEB_OUT}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html VERBATIM)
add_custom_target(lodestar_page ALL DEPENDS ${LODESTAR_WEB_OUT}/index.html)
