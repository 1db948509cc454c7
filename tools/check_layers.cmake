# cmake -DSOURCE_DIR=<repository> -P tools/check_layers.cmake
#
# The folders are layers, and an include goes to the includer's own folder or to a layer
# below it, never up (the layers test runs this):
#
#   4  app/                                 the window, its partial files and the application
#   3  pages/  velocity/  account/  updates/ the editor pages, the dialogs and the side panel
#   2  presets/  device/  resources/        preset files and the cloud, the SysEx codec, pictures
#   1  widgets/  platform/                  the shared widgets, the machine's edges
#
# Within a layer only the velocity dialog looks aside, at the pages whose records it writes,
# the preset files at the codec whose records they hold, and the pictures at the codec's
# velocity curves, which the curve buttons draw.
# Every include that breaks a rule is printed, and the script fails.
cmake_minimum_required(VERSION 3.22)
set(layer_app 4)
set(layer_pages 3)
set(layer_velocity 3)
set(layer_account 3)
set(layer_updates 3)
set(layer_presets 2)
set(layer_device 2)
set(layer_resources 2)
set(layer_widgets 1)
set(layer_platform 1)
set(sideways "velocity>pages" "presets>device" "resources>device")

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repository> -P check_layers.cmake")
endif()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/resources/*.h ${SOURCE_DIR}/resources/*.cpp)
set(broken 0)
foreach(file ${files})
    if(file MATCHES "^src/([^/]+)/")
        set(from ${CMAKE_MATCH_1})
    elseif(file MATCHES "^resources/")
        set(from resources)
    else()
        continue()
    endif()
    if(NOT DEFINED layer_${from})
        message(SEND_ERROR "${file}: the folder ${from} has no layer (add it to tools/check_layers.cmake)")
        math(EXPR broken "${broken} + 1")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
        if(NOT header MATCHES "^([^/.]+)/")
            continue() # beside the includer, or relative to it
        endif()
        set(to ${CMAKE_MATCH_1})
        if(NOT DEFINED layer_${to} OR to STREQUAL from)
            continue()
        endif()
        set(ok FALSE)
        if(${layer_${to}} LESS ${layer_${from}})
            set(ok TRUE)
        elseif(${layer_${to}} EQUAL ${layer_${from}} AND "${from}>${to}" IN_LIST sideways)
            set(ok TRUE)
        endif()
        if(NOT ok)
            message("${file}: includes \"${header}\" (${to}/ is not below ${from}/)")
            math(EXPR broken "${broken} + 1")
        endif()
    endforeach()
endforeach()

if(broken GREATER 0)
    message(FATAL_ERROR "${broken} include(s) run against the layers")
endif()
list(LENGTH files count)
message(STATUS "${count} files: every include looks down")
