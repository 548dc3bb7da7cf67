# merivo_nsis_template(FOLDER TEXTS)
#
# Writes FOLDER/NSIS.template.in, the installer script CPack configures, for CPack to take in
# place of its own (FOLDER goes on CMAKE_MODULE_PATH). It is CPack's own template with these
# changes, each of which stops the configure when CPack's template no longer holds the text it
# changes, so that a new CMake is looked at rather than followed blindly:
#
#  - the installer speaks English (the default, for every other language too) and Japanese,
#    and includes TEXTS, Merivo's own installer texts in both, after the languages;
#  - the texts CPack writes in English only take TEXTS' instead: the prompt when Merivo is
#    already installed, the message when uninstalling the old version fails, the name of the
#    uninstaller's Start-menu shortcut and the details line for each registry entry written;
#  - uninstalling deletes the uninstaller's shortcut under both languages' names, since the
#    uninstaller may run in another language than the installer did;
#  - uninstalling deletes the vendor's registry key once it is left empty, as it was before;
#  - the installer refuses a Windows older than 10 version 1809 at its start (TEXTS' macro);
#  - installing notes which folders above the install folder it makes, and uninstalling removes
#    them again once they are empty (TEXTS' macros);
#  - the installer keeps the dates of the run folder's files alone, which staged-files.cmake
#    sets to the commit's, and none of the files it unpacks for itself (its pictures, whose
#    dates are the checkout's, and the options page that CPack writes as it packs).
function(merivo_nsis_template folder texts)
    set(cpack_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
    file(READ ${cpack_template} template)

    # Each change: the text CPack's template holds, then what it becomes.
    set(changes
        "@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?"
        "$(MerivoAlreadyInstalled)"
        "MB_OK|MB_ICONSTOP \"Uninstall failed.\""
        "MB_OK|MB_ICONSTOP \"$(MerivoUninstallFailed)\""
        "DetailPrint \"Set install registry entry: '$1' to '$0'\""
        "DetailPrint \"$(MerivoRegistryEntrySet)\""
        "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\""
        "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\$(MerivoUninstallShortcut).lnk\""
        "Delete \"$SMPROGRAMS\\$MUI_TEMP\\Uninstall.lnk\""
        "!insertmacro MerivoDeleteUninstallShortcuts \"$SMPROGRAMS\\$MUI_TEMP\""
        "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n"
        "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n"
        "Function .onInit\n"
        "Function .onInit\n  !insertmacro MerivoRequireWindows10\n  !insertmacro MerivoReadEarlierInstall\n"
        "  SetOutPath \"$INSTDIR\"\n  @CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS@"
        "  !insertmacro MerivoNoteMadeFolders\n  SetOutPath \"$INSTDIR\"\n  @CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS@"
        "@CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS@\n"
        "  !insertmacro MerivoReadMadeFolders\n@CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS@\n"
        "  RMDir \"$INSTDIR\"\n"
        "  RMDir \"$INSTDIR\"\n  !insertmacro MerivoRemoveMadeFolders\n"
        "@CPACK_NSIS_DEFINES@\n"
        "@CPACK_NSIS_DEFINES@\nSetDateSave off\n"
        "  @CPACK_NSIS_FULL_INSTALL@\n"
        "  SetDateSave on\n  @CPACK_NSIS_FULL_INSTALL@\n  SetDateSave off\n")
    while(changes)
        list(POP_FRONT changes from to)
        string(FIND "${template}" "${from}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "CPack's NSIS template (${cpack_template}) no longer holds "
                                "\"${from}\": look at what the installer's template changes")
        endif()
        string(REPLACE "${from}" "${to}" template "${template}")
    endwhile()

    # The languages: CPack's list, from English (the default) on, becomes English and Japanese.
    set(languages
        "(  !insertmacro MUI_LANGUAGE \"English\"[^\n]*\n)(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"\n)+")
    if(NOT template MATCHES "${languages}")
        message(FATAL_ERROR "CPack's NSIS template (${cpack_template}) no longer lists its "
                            "languages as it did: look at what the installer's template changes")
    endif()
    string(REGEX REPLACE "${languages}"
        "\\1  !insertmacro MUI_LANGUAGE \"Japanese\"\n  !include /CHARSET=UTF8 \"${texts}\"\n"
        template "${template}")

    file(WRITE ${folder}/NSIS.template.in "${template}")
endfunction()
