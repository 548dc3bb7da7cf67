# Run by cpack once it has made a package (CPACK_POST_BUILD_SCRIPTS), before it copies it out
# and writes its checksum. CPack's zip lists its entries in the order the file system lists
# them and carries the builder's user and group ids; with SOURCE_DATE_EPOCH set, Debian's
# strip-nondeterminism puts the entries in the order of their names, with ids 0, the usual
# permissions and that time, in UTC whatever the builder's time zone.
if(NOT CPACK_GENERATOR STREQUAL "ZIP" OR NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
find_program(MERIVO_STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT MERIVO_STRIP_NONDETERMINISM)
    message(FATAL_ERROR "The zip needs strip-nondeterminism to be the same from every build "
                        "(Debian: strip-nondeterminism; tools/install-dependencies.sh --windows)")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(
        COMMAND ${MERIVO_STRIP_NONDETERMINISM} --type zip --timestamp $ENV{SOURCE_DATE_EPOCH}
            "${package}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
