# The browser build: the game compiled to WebAssembly by the browser toolchain, written to
# build/web/ as our own index.html, lodestar.js, lodestar.wasm and lodestar.data (content and
# font, unpacked into the page's memory file system at start). Included from the top-level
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

function(lodestar_add_web_page)
    file(GLOB_RECURSE tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
    add_executable(lodestar ${CMAKE_SOURCE_DIR}/src/main.cpp ${tool_sources})
    target_include_directories(lodestar PRIVATE ${CMAKE_SOURCE_DIR}/tools)
    target_link_libraries(lodestar PRIVATE lodestar_game)
    set(exports _main _malloc _free _lodestar_object_position _lodestar_store_int
        _lodestar_frames_run)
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
    # Content changes must repack the data file.
    file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
    set_property(TARGET lodestar APPEND PROPERTY LINK_DEPENDS ${content})

    add_custom_command(OUTPUT ${LODESTAR_WEB_OUT}/index.html
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html
                ${LODESTAR_WEB_OUT}/index.html
        DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html VERBATIM)
    add_custom_target(lodestar_page ALL DEPENDS ${LODESTAR_WEB_OUT}/index.html)
endfunction()
