# tonmesa_juce: the JUCE modules the program uses, compiled once from Debian's JUCE
# sources (juce-modules-source-data); the program, every test binary and the tools link it.
#
# JUCE's own CMake package (find_package(JUCE)) declares all twenty of its modules with
# file globs that Ninja checks again before every build, a CMake run of 0.2-0.4 s in each
# `make run`. The modules are declared here instead from their fixed file names: each
# module compiles from its juce_<module>*.cpp files, which include the rest. The module
# headers carry the package's version, so a new JUCE package configures again.
set(JUCE_MODULES_DIR /usr/share/juce/modules CACHE PATH "The folder of JUCE's modules")
set(tonmesa_juce_modules juce_core juce_events juce_data_structures juce_graphics
    juce_gui_basics juce_gui_extra juce_audio_basics juce_audio_devices juce_audio_formats
    juce_audio_processors juce_audio_utils)

file(STRINGS ${JUCE_MODULES_DIR}/juce_core/juce_core.h juce_version_line REGEX "^ *version: ")
string(REGEX REPLACE "^ *version: *" "" JUCE_VERSION "${juce_version_line}")
if(JUCE_VERSION VERSION_LESS 7.0.5)
    message(FATAL_ERROR "JUCE 7.0.5 or newer is needed, ${JUCE_MODULES_DIR} holds '${JUCE_VERSION}'")
endif()

find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
# juce_graphics draws text with FreeType, juce_audio_devices talks to ALSA; pictures are
# read with the system's libpng and libjpeg.
pkg_check_modules(JUCE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET freetype2 alsa libpng libjpeg)

add_library(tonmesa_juce STATIC)
foreach(module ${tonmesa_juce_modules})
    set(dir ${JUCE_MODULES_DIR}/${module})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/${module}.h)
    target_sources(tonmesa_juce PRIVATE ${dir}/${module}.cpp)
    target_compile_definitions(tonmesa_juce PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
set(lv2 ${JUCE_MODULES_DIR}/juce_audio_processors/format_types/LV2_SDK)
target_sources(tonmesa_juce PRIVATE
    ${JUCE_MODULES_DIR}/juce_audio_processors/juce_audio_processors_ara.cpp
    ${JUCE_MODULES_DIR}/juce_audio_processors/juce_audio_processors_lv2_libs.cpp)
target_include_directories(tonmesa_juce PRIVATE
    ${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK
    ${lv2} ${lv2}/lv2 ${lv2}/serd ${lv2}/sord ${lv2}/sord/src ${lv2}/sratom ${lv2}/lilv ${lv2}/lilv/src)
target_include_directories(tonmesa_juce SYSTEM PUBLIC ${JUCE_MODULES_DIR})
target_link_libraries(tonmesa_juce PUBLIC
    PkgConfig::JUCE_SYSTEM_LIBS CURL::libcurl ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS} rt)
target_compile_definitions(tonmesa_juce PUBLIC
    LINUX=1 $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
    JUCE_WEB_BROWSER=0 JUCE_USE_CURL=1 JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0 JUCE_MODAL_LOOPS_PERMITTED=1 JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_STANDALONE_APPLICATION=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1 JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
# JUCE's debug build prints its version on the error output before main; what a program
# prints is its own (a test program that cannot start says why in one line, and nothing else).
set_property(SOURCE ${JUCE_MODULES_DIR}/juce_core/juce_core.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS JUCE_DISABLE_JUCE_VERSION_PRINTING=1)
