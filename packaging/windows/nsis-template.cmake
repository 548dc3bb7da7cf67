# merivo_nsis_template(FOLDER INCLUDES...)
#
# Writes FOLDER/NSIS.template.in, the installer script CPack configures, for CPack to take in
# place of its own (FOLDER goes on CMAKE_MODULE_PATH). It is CPack's own template with these
# changes, each of which stops the configure when CPack's template no longer holds the text it
# changes, so that a new CMake is looked at rather than followed blindly:
#
#  - the installer speaks English (the default, for every other language too) and Japanese,
#    and includes the INCLUDES after the languages: Merivo's own installer texts in both, with
#    its macros (installer-texts.nsh), and how it replaces and removes files
#    (installer-files.nsh), for which the run folder's files are listed there too;
#  - the texts CPack writes in English only take the texts' instead: the prompt when Merivo is
#    already installed, the name of the uninstaller's Start-menu shortcut and the details line
#    for each registry entry written;
#  - uninstalling deletes the uninstaller's shortcut under both languages' names, since the
#    uninstaller may run in another language than the installer did;
#  - uninstalling deletes the vendor's registry key once it is left empty, as it was before;
#  - the installer refuses a Windows older than 10 version 1809 at its start;
#  - the installer and the uninstaller end at once, changing nothing, while another of them
#    runs;
#  - installing notes which folders above the install folder it makes, and uninstalling removes
#    them again once they are empty;
#  - the installer and the uninstaller change nothing while Merivo runs from the install folder;
#    the installer unpacks into a folder of its own and puts the files in place only then, and
#    runs an earlier install's uninstaller (in another folder) once they are, rather than before
#    anything else; the install folder and the uninstaller are registered after that;
#  - a file that cannot be written may not be skipped (AllowSkipFiles off): NSIS's box offers
#    Retry and Cancel, and a silent install aborts;
#  - the installer keeps the dates of the run folder's files alone, which staged-files.cmake
#    sets to the commit's, and none of the files it unpacks for itself (its pictures, whose
#    dates are the checkout's, and the options page that CPack writes as it packs).
function(merivo_nsis_template folder)
    set(includes ${ARGN})
    set(cpack_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
    file(READ ${cpack_template} template)

    # Each change: the text CPack's template holds, then what it becomes.
    set(changes
        "@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?"
        "$(MerivoAlreadyInstalled)"
        "DetailPrint \"Set install registry entry: '$1' to '$0'\""
        "DetailPrint \"$(MerivoRegistryEntrySet)\""
        "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\""
        "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\$(MerivoUninstallShortcut).lnk\""
        "Delete \"$SMPROGRAMS\\$MUI_TEMP\\Uninstall.lnk\""
        "!insertmacro MerivoDeleteUninstallShortcuts \"$SMPROGRAMS\\$MUI_TEMP\""
        "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n"
        "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n"
        "Function .onInit\n"
        "Function .onInit\n  !insertmacro MerivoRequireWindows10\n  !insertmacro MerivoOneSetupAtATime\n  !insertmacro MerivoReadEarlierInstall\n"
        "Function un.onInit\n"
        "Function un.onInit\n  !insertmacro MerivoOneSetupAtATime\n"
        "  SetOutPath \"$INSTDIR\"\n  @CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS@\n  @CPACK_NSIS_FULL_INSTALL@\n"
        "  !insertmacro MerivoBeforeNewFiles\n  @CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS@\n  SetDateSave on\n  @CPACK_NSIS_FULL_INSTALL@\n  SetDateSave off\n  !insertmacro MerivoPutNewFilesInPlace\n  !insertmacro MerivoRemoveEarlierInstall\n"
        "  WriteRegStr SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\" \"\" $INSTDIR\n"
        "  WriteRegStr SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\" \"\" $INSTDIR\n  !insertmacro MerivoRecordMadeFolders\n"
        "  WriteUninstaller \"$INSTDIR\\@CPACK_NSIS_UNINSTALL_NAME@.exe\"\n"
        "  # Written with the other files, by MerivoPutNewFilesInPlace.\n"
        "@CPACK_NSIS_EXTRA_INSTALL_COMMANDS@\n"
        "  !insertmacro MerivoRemoveEarlierShortcuts\n@CPACK_NSIS_EXTRA_INSTALL_COMMANDS@\n"
        "@CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS@\n"
        "  !insertmacro MerivoReadMadeFolders\n  !insertmacro MerivoBeforeRemoving\n@CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS@\n"
        "  RMDir \"$INSTDIR\"\n"
        "  RMDir \"$INSTDIR\"\n  !insertmacro MerivoRemoveMadeFolders $INSTDIR $MerivoMadeFolder\n"
        "@CPACK_NSIS_DEFINES@\n"
        "@CPACK_NSIS_DEFINES@\nSetDateSave off\nAllowSkipFiles off\n")
    while(changes)
        list(POP_FRONT changes from to)
        string(FIND "${template}" "${from}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "CPack's NSIS template (${cpack_template}) no longer holds "
                                "\"${from}\": look at what the installer's template changes")
        endif()
        string(REPLACE "${from}" "${to}" template "${template}")
    endwhile()

    # Where .onInit runs the earlier install's uninstaller and gives up if it fails: it notes the
    # uninstaller instead, which the install section runs once the new files are in place.
    set(earlier_uninstall
        "  ExecWait '\"\\$0\" /S _\\?=\\$3'[^\n]*\n\n  IfErrors uninst_failed inst\nuninst_failed:\n[^\n]*\n  Abort\n")
    if(NOT template MATCHES "${earlier_uninstall}")
        message(FATAL_ERROR "CPack's NSIS template (${cpack_template}) no longer runs the "
                            "earlier install's uninstaller as it did: look at what the "
                            "installer's template changes")
    endif()
    string(REGEX REPLACE "${earlier_uninstall}"
        "  !insertmacro MerivoNoteEarlierUninstaller $0 $3\n" template "${template}")

    # The languages: CPack's list, from English (the default) on, becomes English and Japanese,
    # followed by the lists of the run folder's files that staged-files.cmake makes and the
    # INCLUDES.
    set(languages
        "(  !insertmacro MUI_LANGUAGE \"English\"[^\n]*\n)(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"\n)+")
    if(NOT template MATCHES "${languages}")
        message(FATAL_ERROR "CPack's NSIS template (${cpack_template}) no longer lists its "
                            "languages as it did: look at what the installer's template changes")
    endif()
    set(after_languages [=[
  !define MERIVO_UNINSTALLER "@CPACK_NSIS_UNINSTALL_NAME@.exe"
  !macro MerivoForEachFile STEP
@MERIVO_NSIS_EACH_FILE@  !macroend
  !macro MerivoForEachProgramFile STEP
@MERIVO_NSIS_EACH_PROGRAM_FILE@  !macroend
]=])
    foreach(include ${includes})
        string(APPEND after_languages "  !include /CHARSET=UTF8 \"${include}\"\n")
    endforeach()
    string(REGEX REPLACE "${languages}"
        "\\1  !insertmacro MUI_LANGUAGE \"Japanese\"\n${after_languages}"
        template "${template}")

    file(WRITE ${folder}/NSIS.template.in "${template}")
endfunction()
