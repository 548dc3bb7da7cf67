# Run by cpack for each Windows package once it has installed the run folder into its staging
# folder and before it packs it (CPACK_PRE_BUILD_SCRIPTS), so that the package depends on the
# files alone, not on when or on which file system it was made:
#  - with SOURCE_DATE_EPOCH set (tools/windows/package.sh sets it to the commit's time), every
#    file and folder is dated then, which the installer keeps for each file it installs (the
#    zip's entries get that time in packed-zip.cmake);
#  - the installer's uninstall section deletes the files and folders in the order of their
#    names, rather than in the order the file system lists them, which differs between file
#    systems (cpack takes the lists from here when they are set);
#  - the installer's MerivoForEachFile and MerivoForEachProgramFile (nsis-template.cmake) list
#    the files, and of them the programs and DLLs, for installer-files.nsh, in the same order:
#    each line a STEP macro with the file and its folder.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${staged}" "${staged}/*")
list(SORT entries)

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND entries)
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${entries}
        WORKING_DIRECTORY "${staged}" COMMAND_ERROR_IS_FATAL ANY)
endif()

if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_NSIS_DELETE_FILES "")
    set(MERIVO_NSIS_EACH_FILE "")
    set(MERIVO_NSIS_EACH_PROGRAM_FILE "")
    set(folders "")
    foreach(entry IN LISTS entries)
        string(REPLACE "/" "\\" windows_entry "${entry}")
        if(IS_DIRECTORY "${staged}/${entry}")
            list(PREPEND folders "  RMDir \"$INSTDIR\\${windows_entry}\"\n")
        else()
            string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${windows_entry}\"\n")
            cmake_path(GET entry PARENT_PATH folder)
            string(REPLACE "/" "\\" windows_folder "${folder}")
            set(step "    !insertmacro \${STEP} \"${windows_entry}\" \"${windows_folder}\"\n")
            string(APPEND MERIVO_NSIS_EACH_FILE "${step}")
            if(entry MATCHES "\\.(exe|dll)$")
                string(APPEND MERIVO_NSIS_EACH_PROGRAM_FILE "${step}")
            endif()
        endif()
    endforeach()
    # In reverse order of their names, each folder comes after every folder within it.
    string(REPLACE ";" "" CPACK_NSIS_DELETE_DIRECTORIES "${folders}")
endif()
