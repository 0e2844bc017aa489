; The Windows installer of Starquill, one per architecture. scripts/package.sh runs
;   makensis -DVERSION=1.0.0 -DARCH=x86-64|i686 -DSCR=starquill.scr -DICON=starquill.ico
;            -DOUTFILE=setup.exe starquill.nsi
; It copies starquill.scr into the system folder, where the Screen Saver list finds it,
; registers an Apps & features entry with an uninstaller, and can make Starquill the
; current screen saver of the installing user.
;   setup.exe /S            silent install; the current screen saver stays as it is
;   setup.exe /S /CURRENT   silent install that also makes Starquill the current one
;   uninstall.exe /S        silent uninstall; the user's settings stay
Unicode true
!if "${ARCH}" == "x86-64"
  Target amd64-unicode
!else if "${ARCH}" == "i686"
  Target x86-unicode
!else
  !error "ARCH must be x86-64 or i686"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include Sections.nsh
!include FileFunc.nsh
!include x64.nsh

!define PRODUCT "Starquill"
!define PUBLISHER "Miravane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Starquill"
!define SETTINGS_KEY "Software\Miravane\Starquill"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SCR_NAME "starquill.scr"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "${PUBLISHER}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
!if "${ARCH}" == "x86-64"
  InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
  InstallDir "$PROGRAMFILES\${PRODUCT}"
!endif

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup (${ARCH})"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString SaverSection ${LANG_ENGLISH} "Starquill screen saver"
LangString SaverSection ${LANG_JAPANESE} "スクリーンセーバー Starquill"
LangString CurrentSection ${LANG_ENGLISH} "Make Starquill the current screen saver"
LangString CurrentSection ${LANG_JAPANESE} "Starquill を現在のスクリーンセーバーにする"

; The 32-bit installer on 64-bit Windows: the real system folder and registry, where
; the 64-bit Screen Saver list and Apps & features look. The file system's redirection
; is per thread and the sections run on a thread of their own: each section that
; writes files asks for it.
!macro UseNativeViews
  !if "${ARCH}" == "x86-64"
    SetRegView 64
  !else
    ${If} ${RunningX64}
      ${DisableX64FSRedirection}
      SetRegView 64
    ${EndIf}
  !endif
!macroend

Section "$(SaverSection)" SaverSectionId
  SectionIn RO
  !insertmacro UseNativeViews
  SetOutPath "$SYSDIR"
  File "/oname=${SCR_NAME}" "${SCR}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\${SCR_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; Kilobytes: the saver and the uninstaller.
  SectionGetSize ${SaverSectionId} $0
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $1 $2 $3
  IntOp $0 $0 + $1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(CurrentSection)" CurrentSectionId
  ; Remember the user's screen saver for the uninstaller, unless it is already ours.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 != "$SYSDIR\${SCR_NAME}"
    WriteRegStr HKCU "${SETTINGS_KEY}" "PreviousScreenSaver" $0
    ReadRegStr $1 HKCU "${DESKTOP_KEY}" "ScreenSaveActive"
    WriteRegStr HKCU "${SETTINGS_KEY}" "PreviousScreenSaveActive" $1
  ${EndIf}
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\${SCR_NAME}"
  ; SPI_SETSCREENSAVEACTIVE, stored and announced to running programs.
  System::Call 'user32::SystemParametersInfoW(i 17, i 1, p 0, i 3)'
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
SectionEnd

Function .onInit
  ; A silent install changes the current screen saver only when asked to.
  ${If} ${Silent}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CURRENT" $1
    ${If} ${Errors}
      SectionSetFlags ${CurrentSectionId} 0
    ${Else}
      SectionSetFlags ${CurrentSectionId} ${SF_SELECTED}
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro UseNativeViews
  ; Give the user back the screen saver Starquill replaced, in any spelling of its path.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  GetFullPathName /SHORT $1 "$SYSDIR\${SCR_NAME}"
  ${If} $1 == ""
    StrCpy $1 "$SYSDIR\${SCR_NAME}"
  ${EndIf}
  ${If} $0 == "$SYSDIR\${SCR_NAME}"
  ${OrIf} $0 == $1
    ReadRegStr $2 HKCU "${SETTINGS_KEY}" "PreviousScreenSaver"
    ${If} $2 != ""
      WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $2
    ${Else}
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${EndIf}
    ClearErrors
    ReadRegStr $3 HKCU "${SETTINGS_KEY}" "PreviousScreenSaveActive"
    ${IfNot} ${Errors}
    ${AndIf} $3 != ""
      WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" $3
    ${EndIf}
  ${EndIf}
  ; The settings under the same key stay for a later install.
  DeleteRegValue HKCU "${SETTINGS_KEY}" "PreviousScreenSaver"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "PreviousScreenSaveActive"

  Delete /REBOOTOK "$SYSDIR\${SCR_NAME}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
