; The per-user installer of the Windows programs, made by scripts/windows-package:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.1 -DVERSION4=1.1.0.0 -DSTAGE=<unpacked zip's folder>
;            -DFILES=<list of its files> -DICON=<dtuconfig.ico> -DOUTFILE=<setup.exe> dtuconfig.nsi
; It installs under %LOCALAPPDATA%\Programs without administrator rights, and
; writes only to the user's part of the registry (HKCU). /S installs silently.

; The 64-bit stub: the programs are 64-bit, and Wine's 64-bit prefix runs it.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "DTU 配置工具"
!define PROGID "dtuconfig.project"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\dtuconfig"
!define CLASSES "Software\Classes"
!define MENU "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\dtuconfig"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "dtuconfig ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "DTU Configuration Tool"
VIAddVersionKey /LANG=0 "FileDescription" "DTU Configuration Tool ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Seed 1a47d614 maintainers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 Seed 1a47d614 maintainers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\dtuconfig.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one of a system that speaks neither.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString RemoveSettings ${LANG_SIMPCHINESE} "是否同时删除 ${PRODUCT} 的设置（最近打开的文件、云平台参数）？"
LangString RemoveSettings ${LANG_ENGLISH} "Remove the settings of ${PRODUCT} as well (recent files, cloud parameters)?"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${MENU}"
    CreateShortcut "${MENU}\${PRODUCT}.lnk" "$INSTDIR\dtuconfig.exe"
    CreateShortcut "${MENU}\卸载 ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

    ; .cloud2 opens with dtuconfig.exe, for this user.
    WriteRegStr HKCU "${CLASSES}\.cloud2" "" "${PROGID}"
    WriteRegStr HKCU "${CLASSES}\.cloud2" "Content Type" "application/x-dtuconfig-project"
    WriteRegStr HKCU "${CLASSES}\.cloud2\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "DTU 配置项目"
    WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\dtuconfig.exe,0"
    WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\dtuconfig.exe" "%1"'
    ; SHCNE_ASSOCCHANGED: Explorer shows the new icon without a restart.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; Apps & features.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dtuconfig.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Seed 1a47d614 maintainers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, file by file: a folder the user chose may
; hold files of theirs. The settings stay unless the user asks (a silent
; uninstall keeps them).
Section "Uninstall"
    SetShellVarContext current
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "${MENU}\${PRODUCT}.lnk"
    Delete "${MENU}\卸载 ${PRODUCT}.lnk"
    RMDir "${MENU}"

    DeleteRegKey HKCU "${CLASSES}\${PROGID}"
    DeleteRegValue HKCU "${CLASSES}\.cloud2\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.cloud2\OpenWithProgids"
    ; The file type's default only while it is still this program's.
    ReadRegStr $0 HKCU "${CLASSES}\.cloud2" ""
    StrCmp $0 "${PROGID}" 0 +3
        DeleteRegValue HKCU "${CLASSES}\.cloud2" ""
        DeleteRegValue HKCU "${CLASSES}\.cloud2" "Content Type"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.cloud2"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDNO kept
        RMDir /r "$APPDATA\dtuconfig"
    kept:
SectionEnd
