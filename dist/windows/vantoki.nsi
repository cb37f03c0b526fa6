; The installer of both programs: the folder that tools/windows-package makes, into
; Program Files\Vantoki, Start-menu entries in Japanese for every user, an entry under
; "Apps & features", and an uninstaller that removes exactly what was installed. The user's own
; settings (HKEY_CURRENT_USER\Software\Vantoki) and data files stay, as Windows programs keep them.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DOUTFILE=<setup.exe> -DFILES=<nsh>
;          -DUNFILES=<nsh> vantoki.nsi
Unicode true
; Debian's NSIS makes 32-bit installers unless told otherwise; its amd64-unicode stub makes one
; that runs where the programs run, also under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantoki"
!define MENU "$SMPROGRAMS\Vantoki"

Name "Vantoki ${VERSION}（Quillet・Rostera）"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vantoki"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"
RequestExecutionLevel admin

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Vantoki"
  SetShellVarContext all
  SetRegView 64
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "${MENU}"
  ; Rostera keeps "Rostera.DBF" in the folder it is started from: the user's own folder, as the
  ; menu entry on Linux starts it in the home folder (the shell expands the variable).
  StrCpy $OUTDIR "%USERPROFILE%"
  CreateShortcut "${MENU}\Quillet 配布文書ウィザード.lnk" "$INSTDIR\Quillet.exe"
  CreateShortcut "${MENU}\Rostera 登録ユーザー名簿.lnk" "$INSTDIR\Rostera.exe"
  CreateShortcut "${MENU}\Vantoki のアンインストール.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${KEY}" "DisplayName" "Vantoki ${VERSION}（Quillet 配布文書ウィザード、Rostera 登録ユーザー名簿）"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "Publisher" "Vantoki"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\Quillet.exe,0"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "${MENU}\Quillet 配布文書ウィザード.lnk"
  Delete "${MENU}\Rostera 登録ユーザー名簿.lnk"
  Delete "${MENU}\Vantoki のアンインストール.lnk"
  RMDir "${MENU}"
  !include "${UNFILES}"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: a folder the user chose keeps whatever else is in it.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
