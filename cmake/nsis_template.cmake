# The installer's script: CMake's own NSIS template, changed where a Chinese Windows user meets
# it. Simplified Chinese is the installer's language (English the second choice, taken where the
# user's Windows language is English), there is no licence page (CPack's placeholder text), the
# installer carries version information, and the uninstaller also removes the publisher's
# registry key once it is empty. CPack looks for NSIS.template.in in CMAKE_MODULE_PATH first.
set(_br_template_source "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
set(_br_template_dir "${PROJECT_BINARY_DIR}/nsis-template")
file(READ "${_br_template_source}" _br_template)
set(CPACK_BATCH_RENAME_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")

# Each change must find its text once, or the build stops: a newer CMake with another template
# is then looked at, not silently installed in English.
function(_br_template_replace what with)
  string(FIND "${_br_template}" "${what}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "NSIS template of this CMake lacks: ${what}")
  endif()
  string(REPLACE "${what}" "${with}" _changed "${_br_template}")
  set(_br_template "${_changed}" PARENT_SCOPE)
endfunction()

_br_template_replace("  @CPACK_NSIS_LICENSE_PAGE@\n" "")

# The line at the foot of every page: the program's own, not NSIS's. (CPack's own setting writes
# a /TRIM option that the Linux build of makensis refuses.)
_br_template_replace("@CPACK_NSIS_BRANDING_TEXT_CODE@\n" "BrandingText \"@CPACK_NSIS_DISPLAY_NAME@ @CPACK_PACKAGE_VERSION@\"\n")

# The functions that measure the installed folder (GetSize), for the uninstall entry's size.
_br_template_replace("  !include \"MUI.nsh\"\n" "  !include \"MUI.nsh\"\n  !include \"FileFunc.nsh\"\n")

# The Start-menu entry of the uninstaller in Chinese, made and removed under that name.
foreach(_br_uninstall_link "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\""
                           "Delete \"$SMPROGRAMS\\$MUI_TEMP\\Uninstall.lnk\"")
  string(REPLACE "Uninstall.lnk" "卸载文件批量重命名.lnk" _br_chinese_link "${_br_uninstall_link}")
  string(FIND "${_br_template}" "${_br_uninstall_link}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "NSIS template of this CMake lacks: ${_br_uninstall_link}")
  endif()
  string(REPLACE "${_br_uninstall_link}" "${_br_chinese_link}" _br_template "${_br_template}")
endforeach()

string(REGEX MATCH "  !insertmacro MUI_LANGUAGE \"English\"[^\n]*\n(  !insertmacro MUI_LANGUAGE [^\n]*\n)+"
       _br_languages "${_br_template}")
if(NOT _br_languages)
  message(FATAL_ERROR "NSIS template of this CMake lists no languages")
endif()
_br_template_replace("${_br_languages}" [=[
  !insertmacro MUI_LANGUAGE "SimpChinese" ;first language is the default language
  !insertmacro MUI_LANGUAGE "English"

;--------------------------------
;Version information of the installer itself

  VIProductVersion "@CPACK_BATCH_RENAME_VERSION_QUAD@"
  VIFileVersion "@CPACK_BATCH_RENAME_VERSION_QUAD@"
  VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "@CPACK_NSIS_DISPLAY_NAME@"
  VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "@CPACK_PACKAGE_VENDOR@"
  VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "@CPACK_NSIS_DISPLAY_NAME@ 安装程序"
  VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "@CPACK_PACKAGE_VERSION@"
  VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "@CPACK_PACKAGE_VERSION@"
  VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© @CPACK_PACKAGE_VENDOR@"
]=])

_br_template_replace("\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
                     "\"@CPACK_NSIS_PACKAGE_NAME@ 已经安装。$\\n$\\n要先卸载旧版本，再安装新版本吗？\"")
_br_template_replace("\"Uninstall failed.\"" "\"卸载失败。\"")

string(REGEX MATCHALL "  DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\\\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n"
       _br_vendor_keys "${_br_template}")
list(LENGTH _br_vendor_keys _br_count)
if(NOT _br_count EQUAL 1)
  message(FATAL_ERROR "NSIS template of this CMake removes the vendor key ${_br_count} times")
endif()
_br_template_replace("${_br_vendor_keys}"
                     "${_br_vendor_keys}  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n")

file(WRITE "${_br_template_dir}/NSIS.template.in" "${_br_template}")
list(PREPEND CMAKE_MODULE_PATH "${_br_template_dir}")
