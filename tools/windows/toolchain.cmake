# The toolchain of the `windows` preset: the MinGW-w64 compilers, the Qt for Windows that
# build-qt.sh keeps in its cache folder, and Wine to run what the build makes (the tests and
# their discovery), in Merivo's own Wine prefix.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# Another Qt for Windows can be named for a build folder of its own (another build of Qt, to
# compare the program against it), -DMERIVO_WINDOWS_QT_PREFIX=FOLDER; the build folder keeps it.
set(MERIVO_WINDOWS_QT_PREFIX "" CACHE PATH
    "Qt for Windows to build against; empty: the one tools/windows/build-qt.sh builds")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MERIVO_WINDOWS_QT_PREFIX)
if(MERIVO_WINDOWS_QT_PREFIX)
    set(merivo_windows_qt ${MERIVO_WINDOWS_QT_PREFIX})
else()
    execute_process(
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/build-qt.sh --print-prefix
        OUTPUT_VARIABLE merivo_windows_qt
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT EXISTS ${merivo_windows_qt}/.complete)
    message(FATAL_ERROR "Qt for Windows is not in ${merivo_windows_qt}: build it with "
                        "`bash tools/windows/build-qt.sh` (the long part of a first Windows "
                        "build; docs/windows.md says how long).")
endif()
# A build folder configured against another Qt for Windows (an earlier recipe's) forgets where
# that one's packages were found, or it would go on building and packaging with them.
if(DEFINED CACHE{MERIVO_WINDOWS_QT} AND NOT "$CACHE{MERIVO_WINDOWS_QT}" STREQUAL "${merivo_windows_qt}")
    get_cmake_property(merivo_cached_variables CACHE_VARIABLES)
    foreach(variable IN LISTS merivo_cached_variables)
        if(variable MATCHES "^Qt6[A-Za-z]*_DIR$")
            unset(${variable} CACHE)
        endif()
    endforeach()
endif()
set(MERIVO_WINDOWS_QT ${merivo_windows_qt} CACHE INTERNAL "Qt for Windows")

list(APPEND CMAKE_FIND_ROOT_PATH ${merivo_windows_qt})
list(APPEND CMAKE_PREFIX_PATH ${merivo_windows_qt})
# moc, rcc and uic are the build machine's, of the same Qt version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
