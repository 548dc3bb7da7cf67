; How the installer puts its files in place of an earlier install's, and how it and the
; uninstaller find a Merivo that runs from the folder they work on, so that whatever ends them
; early leaves the earlier install whole: its files, its entry under installed apps and its
; shortcuts.
;
; The installer first unpacks every new file into MERIVO_NEW_FILES in the install folder, which
; leaves the earlier install untouched however long it takes and whatever ends it. Only then does
; it move each earlier file into MERIVO_EARLIER_FILES and each new one into its place: renames in
; one folder, a moment's work. A file that will not move undoes those moves. Once every new file
; is in place, MERIVO_REPLACED_MARK in MERIVO_EARLIER_FILES says that its files are no longer
; needed, and they are deleted; the entry under installed apps and the shortcuts are written
; after that. An installer or uninstaller that finds MERIVO_EARLIER_FILES at its start, left by
; one that was ended between those renames, puts its files back first, or deletes them if they
; were already replaced. MerivoForEachFile and MerivoForEachProgramFile (the run folder's files
; and, of them, the programs and DLLs) come from staged-files.cmake through the template.

!define MERIVO_NEW_FILES "~setup-new"
!define MERIVO_EARLIER_FILES "~setup-earlier"
!define MERIVO_REPLACED_MARK "~replaced"
; Windows' ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used
; by another process": what opening a running program's file for writing gives.
!define MERIVO_EXIT_RUNNING 32

; Windows Installer's ERROR_INSTALL_ALREADY_RUNNING, "Another installation is already in
; progress": what an installer or uninstaller ends with while another of Merivo's runs.
!define MERIVO_EXIT_ANOTHER_SETUP 1618
; The name that a running installer or uninstaller of Merivo holds, in the global namespace so
; that one in another user's session counts too; Windows lets it go when the process ends,
; however it ends.
!define MERIVO_SETUP_MUTEX "Global\MerivoSetupRunning"
; Given to an earlier install's uninstaller that the installer runs and waits for: it runs
; under the installer's name.
!define MERIVO_RUN_BY_SETUP "/MerivoRunBySetup"

Var MerivoFolder
Var MerivoFailedFile
Var MerivoRemoveEarlier
Var MerivoEarlierUninstaller
Var MerivoEarlierUninstallFolder
Var MerivoEarlierElsewhere
Var MerivoEarlierStartMenu

!macro MerivoCall FUNCTION
  !ifdef __UNINSTALL__
    Call un.${FUNCTION}
  !else
    Call ${FUNCTION}
  !endif
!macroend

; A step of MerivoForEachFile or MerivoForEachProgramFile: FUNCTION on FILE (relative to the
; install folder, in FOLDER) while no step has failed.
!macro MerivoFileStep FUNCTION FILE FOLDER
  ${If} $MerivoFailedFile == ""
    Push $R9
    Push $R8
    StrCpy $R9 "${FILE}"
    StrCpy $R8 "${FOLDER}"
    !insertmacro MerivoCall ${FUNCTION}
    Pop $R8
    Pop $R9
  ${EndIf}
!macroend
!macro MerivoCheckNotRunningStep FILE FOLDER
  !insertmacro MerivoFileStep MerivoCheckNotRunning "${FILE}" "${FOLDER}"
!macroend
!macro MerivoMoveAsideStep FILE FOLDER
  !insertmacro MerivoFileStep MerivoMoveAside "${FILE}" "${FOLDER}"
!macroend
!macro MerivoMoveInStep FILE FOLDER
  !insertmacro MerivoFileStep MerivoMoveIn "${FILE}" "${FOLDER}"
!macroend
!macro MerivoMoveBackStep FILE FOLDER
  !insertmacro MerivoFileStep MerivoMoveBack "${FILE}" "${FOLDER}"
!macroend

!macro MerivoSharedFunctions UN
  ; $R9 in $MerivoFolder: sets $MerivoFailedFile to it if a running program has it open as its
  ; own file or a DLL it has loaded, which keeps anyone from opening it for writing. The check is
  ; on the file itself, so it finds Merivo started from this folder by whatever path and from
  ; any user's session, and no Merivo of another folder or of the portable zip; it needs nothing
  ; of the program, so an earlier Merivo is found as well as this one.
  Function ${UN}MerivoCheckNotRunning
    Push $R7
    Push $R6
    Push $R5
    StrCpy $R7 "$MerivoFolder\$R9"
    ${If} ${FileExists} $R7
      ; GENERIC_WRITE, shared for reading, writing and deleting, OPEN_EXISTING: nothing changes.
      System::Call 'kernel32::CreateFileW(w R7, i 0x40000000, i 7, p 0, i 3, i 0, p 0) p .R6 ?e'
      Pop $R5
      ${If} $R6 == -1
        ${IfThen} $R5 == ${MERIVO_EXIT_RUNNING} ${|} StrCpy $MerivoFailedFile $R7 ${|}
      ${Else}
        System::Call 'kernel32::CloseHandle(p R6)'
      ${EndIf}
    ${EndIf}
    Pop $R5
    Pop $R6
    Pop $R7
  FunctionEnd

  ; Puts back every file of MERIVO_EARLIER_FILES over what is in its place, then removes the
  ; folder; leaves it where a file would not move, for the next run to try again.
  Function ${UN}MerivoPutBackEarlierFiles
    StrCpy $MerivoFailedFile ""
    ${Locate} "$INSTDIR\${MERIVO_EARLIER_FILES}" "/L=F" ${UN}MerivoPutBackEarlierFile
    ${If} $MerivoFailedFile == ""
      RMDir /r "$INSTDIR\${MERIVO_EARLIER_FILES}"
    ${EndIf}
  FunctionEnd
  ; For ${Locate}: $R9 is the file.
  Function ${UN}MerivoPutBackEarlierFile
    StrLen $0 "$INSTDIR\${MERIVO_EARLIER_FILES}\"
    StrCpy $1 $R9 "" $0
    ${GetParent} "$INSTDIR\$1" $2
    CreateDirectory $2
    Delete "$INSTDIR\$1"
    ClearErrors
    Rename $R9 "$INSTDIR\$1"
    ${IfThen} ${Errors} ${|} StrCpy $MerivoFailedFile $1 ${|}
    Push ""
  FunctionEnd
!macroend
!insertmacro MerivoSharedFunctions ""
!insertmacro MerivoSharedFunctions "un."

; At the start of .onInit and un.onInit, before anything is changed or asked: one installer or
; uninstaller at a time, so that two never work on one install together (two installers would
; unpack into one ~setup-new and move each other's files). While another holds the name, this
; one ends at once, with nothing changed, after a box that says so (none when silent), with
; exit code 1618. CreateMutexW opens the name where it is already held (ERROR_ALREADY_EXISTS),
; and is refused it where another user's elevated run holds it (ERROR_ACCESS_DENIED).
!macro MerivoOneSetupAtATime
  Push $R0
  Push $R1
  StrCpy $R1 0
  !ifdef __UNINSTALL__
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "${MERIVO_RUN_BY_SETUP}" $R0
    ${IfNot} ${Errors}
      StrCpy $R1 "run by setup"
    ${EndIf}
  !endif
  ${If} $R1 == 0
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${MERIVO_SETUP_MUTEX}") p .R0 ?e'
    Pop $R1
    ${If} $R1 == 183
    ${OrIf} $R1 == 5
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(MerivoAnotherSetup)" /SD IDOK
      SetErrorLevel ${MERIVO_EXIT_ANOTHER_SETUP}
      Quit
    ${EndIf}
  ${EndIf}
  Pop $R1
  Pop $R0
!macroend

; Ends, with ERROR_SHARING_VIOLATION as the exit code, if Merivo runs from FOLDER and is not
; closed when the message box asks (Retry checks again; silently, it ends at once).
!macro MerivoRequireNotRunning FOLDER
  StrCpy $MerivoFolder "${FOLDER}"
  ${Do}
    StrCpy $MerivoFailedFile ""
    !insertmacro MerivoForEachProgramFile MerivoCheckNotRunningStep
    ${IfThen} $MerivoFailedFile == "" ${|} ${ExitDo} ${|}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(MerivoRunning)" /SD IDCANCEL IDRETRY`
      SetErrorLevel ${MERIVO_EXIT_RUNNING}
      Quit
    ${EndIf}
  ${Loop}
!macroend

; Before anything is changed: an earlier install left half replaced by an installer that was
; ended is made whole again, and what such an installer unpacked is removed.
!macro MerivoSettleEarlierFiles
  ${If} ${FileExists} "$INSTDIR\${MERIVO_EARLIER_FILES}\*.*"
    ${If} ${FileExists} "$INSTDIR\${MERIVO_EARLIER_FILES}\${MERIVO_REPLACED_MARK}"
      RMDir /r "$INSTDIR\${MERIVO_EARLIER_FILES}"
    ${Else}
      !insertmacro MerivoCall MerivoPutBackEarlierFiles
    ${EndIf}
  ${EndIf}
  RMDir /r "$INSTDIR\${MERIVO_NEW_FILES}"
!macroend

; In .onInit, where the template would run the earlier install's uninstaller (UNINSTALLER in
; FOLDER) before anything else: it runs once the new files are in place instead.
!macro MerivoNoteEarlierUninstaller UNINSTALLER FOLDER
  StrCpy $MerivoRemoveEarlier 1
  StrCpy $MerivoEarlierUninstaller "${UNINSTALLER}"
  StrCpy $MerivoEarlierUninstallFolder "${FOLDER}"
  ReadRegStr $MerivoEarlierStartMenu HKLM "${MERIVO_INSTALL_KEY}" "Start Menu Folder"
!macroend

; Whether the earlier install is in another folder than the install folder, as the file system
; tells it: a file made in the install folder is looked for in the earlier one. Their names alone
; may spell one folder two ways (C:\PROGRA~1\Merivo and C:\Program Files\Merivo), and the earlier
; uninstaller run there would then remove the new install. Where no such file can be made, the
; names decide.
!define MERIVO_FOLDER_PROBE "~setup-folder-probe"
!macro MerivoNoteWhereEarlierIs
  StrCpy $MerivoEarlierElsewhere 0
  ${If} $MerivoRemoveEarlier == 1
  ${AndIf} $MerivoEarlierUninstallFolder != $INSTDIR
    StrCpy $MerivoEarlierElsewhere 1
  ${EndIf}
  ${If} $MerivoRemoveEarlier == 1
  ${AndIf} ${FileExists} "$INSTDIR\*.*"
    Push $0
    ClearErrors
    FileOpen $0 "$INSTDIR\${MERIVO_FOLDER_PROBE}" w
    ${IfNot} ${Errors}
      FileClose $0
      StrCpy $MerivoEarlierElsewhere 1
      ${If} ${FileExists} "$MerivoEarlierUninstallFolder\${MERIVO_FOLDER_PROBE}"
        StrCpy $MerivoEarlierElsewhere 0
      ${EndIf}
      ; Not a step the user needs to see among the install's.
      SetDetailsPrint none
      Delete "$INSTDIR\${MERIVO_FOLDER_PROBE}"
      SetDetailsPrint both
    ${EndIf}
    Pop $0
  ${EndIf}
!macroend

; At the start of the install section: checks, then unpacks into MERIVO_NEW_FILES.
!macro MerivoBeforeNewFiles
  !insertmacro MerivoNoteMadeFolders
  !insertmacro MerivoNoteWhereEarlierIs
  !insertmacro MerivoRequireNotRunning "$INSTDIR"
  ${If} $MerivoEarlierElsewhere == 1
    !insertmacro MerivoRequireNotRunning "$MerivoEarlierUninstallFolder"
  ${EndIf}
  !insertmacro MerivoSettleEarlierFiles
  SetOutPath "$INSTDIR\${MERIVO_NEW_FILES}"
!macroend

; $R9 (in $R8) into MERIVO_EARLIER_FILES, if the earlier install has it.
Function MerivoMoveAside
  ${If} ${FileExists} "$INSTDIR\$R9"
    CreateDirectory "$INSTDIR\${MERIVO_EARLIER_FILES}\$R8"
    ClearErrors
    Rename "$INSTDIR\$R9" "$INSTDIR\${MERIVO_EARLIER_FILES}\$R9"
    ${IfThen} ${Errors} ${|} StrCpy $MerivoFailedFile "$INSTDIR\$R9" ${|}
  ${EndIf}
FunctionEnd
; $R9 from MERIVO_NEW_FILES into its place.
Function MerivoMoveIn
  CreateDirectory "$INSTDIR\$R8"
  ClearErrors
  Rename "$INSTDIR\${MERIVO_NEW_FILES}\$R9" "$INSTDIR\$R9"
  ${IfThen} ${Errors} ${|} StrCpy $MerivoFailedFile "$INSTDIR\$R9" ${|}
FunctionEnd
; $R9 back into MERIVO_NEW_FILES if MerivoMoveIn put it in place.
Function MerivoMoveBack
  ${IfNot} ${FileExists} "$INSTDIR\${MERIVO_NEW_FILES}\$R9"
  ${AndIf} ${FileExists} "$INSTDIR\$R9"
    Rename "$INSTDIR\$R9" "$INSTDIR\${MERIVO_NEW_FILES}\$R9"
  ${EndIf}
FunctionEnd

; After the new files are unpacked: the uninstaller beside them, then all of them in place of the
; earlier ones. A file that does not move undoes the moves and is named in a message box: Retry
; tries again, Cancel (silently, at once) ends the install, with NSIS's exit code 2 for an
; aborted install.
!macro MerivoPutNewFilesInPlace
  WriteUninstaller "$INSTDIR\${MERIVO_NEW_FILES}\${MERIVO_UNINSTALLER}"
  ${Do}
    ; The moves are not listed one by one: each line in the details list takes a visible while,
    ; which would keep the earlier install half replaced that much longer.
    SetDetailsPrint textonly
    StrCpy $MerivoFailedFile ""
    !insertmacro MerivoForEachFile MerivoMoveAsideStep
    !insertmacro MerivoMoveAsideStep "${MERIVO_UNINSTALLER}" ""
    !insertmacro MerivoForEachFile MerivoMoveInStep
    !insertmacro MerivoMoveInStep "${MERIVO_UNINSTALLER}" ""
    ${IfThen} $MerivoFailedFile == "" ${|} ${ExitDo} ${|}
    Push $MerivoFailedFile
    StrCpy $MerivoFailedFile ""
    !insertmacro MerivoForEachFile MerivoMoveBackStep
    !insertmacro MerivoMoveBackStep "${MERIVO_UNINSTALLER}" ""
    Call MerivoPutBackEarlierFiles
    Pop $MerivoFailedFile
    SetDetailsPrint both
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONSTOP "$(MerivoCannotReplace)" /SD IDCANCEL IDRETRY`
      Abort
    ${EndIf}
  ${Loop}
  ${If} ${FileExists} "$INSTDIR\${MERIVO_EARLIER_FILES}\*.*"
    FileOpen $0 "$INSTDIR\${MERIVO_EARLIER_FILES}\${MERIVO_REPLACED_MARK}" w
    FileClose $0
    RMDir /r "$INSTDIR\${MERIVO_EARLIER_FILES}"
  ${EndIf}
  ; Out of MERIVO_NEW_FILES first: Windows removes no process's current folder.
  SetOutPath "$INSTDIR"
  RMDir /r "$INSTDIR\${MERIVO_NEW_FILES}"
  SetDetailsPrint both
!macroend

; Once the new files are in place, if the earlier install is to go and was in another folder: its
; uninstaller, run there and waited for (told that it runs under this installer's name), then, once it has succeeded, that uninstaller itself,
; which cannot remove itself when run so, and the folders the earlier install made. One that
; fails is said to have failed and leaves the earlier install to itself; the new one stands.
!macro MerivoRemoveEarlierInstall
  ${If} $MerivoEarlierElsewhere == 1
    Push $0
    ClearErrors
    ExecWait '"$MerivoEarlierUninstaller" /S ${MERIVO_RUN_BY_SETUP} _?=$MerivoEarlierUninstallFolder' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(MerivoUninstallFailed)" /SD IDOK
    ${Else}
      Delete $MerivoEarlierUninstaller
      RMDir $MerivoEarlierUninstallFolder
      !insertmacro MerivoRemoveMadeFolders $MerivoEarlierUninstallFolder $MerivoEarlierMadeFolder
    ${EndIf}
    Pop $0
  ${EndIf}
!macroend

; Once the new shortcuts are made, those of the earlier install that they did not replace: in
; another Start-menu folder ("Merivo.lnk" being CPACK_PACKAGE_EXECUTABLES' shortcut), or its
; uninstaller's under the other language's name.
!macro MerivoRemoveEarlierShortcuts
  Push $0
  StrCpy $0 $MerivoEarlierStartMenu 1
  ${If} $MerivoRemoveEarlier == 1
  ${AndIf} $MerivoEarlierStartMenu != ""
  ${AndIf} $0 != ">"
    ${If} $MerivoEarlierStartMenu != $STARTMENU_FOLDER
      Delete "$SMPROGRAMS\$MerivoEarlierStartMenu\Merivo.lnk"
      !insertmacro MerivoDeleteUninstallShortcuts "$SMPROGRAMS\$MerivoEarlierStartMenu"
      RMDir "$SMPROGRAMS\$MerivoEarlierStartMenu"
    ${Else}
      ${If} "$(MerivoUninstallShortcut)" != "${MERIVO_UNINSTALL_SHORTCUT_JAPANESE}"
        Delete "$SMPROGRAMS\$STARTMENU_FOLDER\${MERIVO_UNINSTALL_SHORTCUT_JAPANESE}.lnk"
      ${EndIf}
      ${If} "$(MerivoUninstallShortcut)" != "${MERIVO_UNINSTALL_SHORTCUT_ENGLISH}"
        Delete "$SMPROGRAMS\$STARTMENU_FOLDER\${MERIVO_UNINSTALL_SHORTCUT_ENGLISH}.lnk"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $0
!macroend

; An install that failed (a file that could not be written or put in place, and Cancel): what it
; unpacked goes, and the install folder and those above it if it made them.
Function .onInstFailed
  SetOutPath $TEMP
  ${If} $MerivoMadeInstallFolder == 1
    RMDir /r $INSTDIR
    !insertmacro MerivoRemoveMadeFolders $INSTDIR $MerivoMadeFolder
  ${Else}
    RMDir /r "$INSTDIR\${MERIVO_NEW_FILES}"
  ${EndIf}
FunctionEnd

; At the start of the uninstall section, before it removes anything.
!macro MerivoBeforeRemoving
  !insertmacro MerivoRequireNotRunning $INSTDIR
  !insertmacro MerivoSettleEarlierFiles
!macroend
