# Checks every `#include "folder/..."` under src/ against the library order that CMakeLists.txt
# defines: a file may include its own folder and the folders its library links, directly or
# through them, and nothing else. Run as
#   cmake -DORDER=<build>/include-order.txt -DSRC=<source>/src -P CheckIncludeOrder.cmake
# ORDER holds one line per library, "folder: dep dep ...", in definition order (CMakeLists.txt
# writes it). Fails with one line per backward include.

cmake_minimum_required(VERSION 3.25)

if(NOT ORDER OR NOT SRC)
    message(FATAL_ERROR "usage: cmake -DORDER=<include-order.txt> -DSRC=<src dir> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
file(STRINGS "${ORDER}" lines)
set(folders "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^:]+):(.*)$")
        continue()
    endif()
    set(folder "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" deps)
    separate_arguments(deps)
    string(REPLACE "/" "_" key "${folder}")
    # Libraries come in definition order, so every dependency's closure is already known.
    set(allowed_${key} "${folder}")
    foreach(dep IN LISTS deps)
        string(REPLACE "/" "_" dep_key "${dep}")
        if(NOT DEFINED allowed_${dep_key})
            message(FATAL_ERROR "${folder} depends on ${dep}, which is not listed before it")
        endif()
        list(APPEND allowed_${key} ${allowed_${dep_key}})
    endforeach()
    list(REMOVE_DUPLICATES allowed_${key})
    list(APPEND folders "${folder}")
endforeach()

if(NOT folders)
    message(FATAL_ERROR "no libraries listed in ${ORDER}")
endif()

# The library a path under src/ belongs to: the longest listed folder that prefixes it.
function(owner_of path out)
    set(best "")
    string(LENGTH "" best_length)
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/" AND length GREATER best_length)
            set(best "${folder}")
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.c")
set(faults 0)
set(checked 0)
foreach(file IN LISTS files)
    owner_of("${file}" owner)
    if(owner STREQUAL "")
        continue() # the executable's own sources (main.cpp) may include any library
    endif()
    string(REPLACE "/" "_" owner_key "${owner}")
    file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
        owner_of("${target}" target_owner)
        if(target_owner STREQUAL "")
            continue() # not a library header (a third-party or same-folder file)
        endif()
        math(EXPR checked "${checked} + 1")
        if(NOT target_owner IN_LIST allowed_${owner_key})
            message("${file}: includes \"${target}\", but ${owner} does not build on ${target_owner}")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the library order")
endif()
message(STATUS "${checked} includes follow the library order")
