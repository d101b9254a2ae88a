# Packages, made with CPack: on Windows a portable zip and an NSIS installer of the one-folder
# layout (the program, its DLLs, plugins, data and Qt's catalogue); on Linux a Debian package.
set(CPACK_PACKAGE_NAME "batch-rename")
set(CPACK_PACKAGE_VENDOR "${BATCH_RENAME_PUBLISHER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "文件批量重命名: batch file renamer with preview")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "batch-rename")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}/packages")
# CPack writes these values into a CMake file of its own: quoted there, a value that holds quotes
# (the Explorer entries' commands below) keeps them instead of turning them into list separators.
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  set(CPACK_GENERATOR "ZIP;NSIS")
  set(CPACK_PACKAGE_FILE_NAME "batch-rename-${PROJECT_VERSION}-windows-x64")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/package_options.cmake.in" "${PROJECT_BINARY_DIR}/package_options.cmake"
                 @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/package_options.cmake")
  # NSIS: a 64-bit Unicode installer (for a 64-bit program) with a Start-menu entry and an
  # uninstaller, into Program Files.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_PACKAGE_NAME "文件批量重命名 ${PROJECT_VERSION}")
  set(CPACK_NSIS_DISPLAY_NAME "文件批量重命名")
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
  set(CPACK_PACKAGE_EXECUTABLES "batch-rename" "文件批量重命名")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "batch-rename.exe")
  set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/images/batch-rename.ico")
  set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/images/batch-rename.ico")
  set(CPACK_NSIS_MUI_FINISHPAGE_RUN "batch-rename.exe")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "batch-rename ${PROJECT_VERSION}")
  include("${CMAKE_CURRENT_LIST_DIR}/nsis_template.cmake")
  # The Explorer entry on folders and on a folder's background, in the per-user or the machine
  # part of the registry as the installation is (SHCTX), removed again by the uninstaller.
  set(_br_menu_keys "Software\\Classes\\Directory\\shell\\batch-rename"
                    "Software\\Classes\\Directory\\Background\\shell\\batch-rename")
  set(_br_menu_args "%1" "%V")
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "")
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "")
  foreach(_br_i 0 1)
    list(GET _br_menu_keys ${_br_i} _br_key)
    list(GET _br_menu_args ${_br_i} _br_arg)
    string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS
           "  WriteRegStr SHCTX '${_br_key}' '' '用文件批量重命名打开'\n"
           "  WriteRegStr SHCTX '${_br_key}' 'Icon' '$INSTDIR\\batch-rename.exe'\n"
           "  WriteRegStr SHCTX '${_br_key}\\command' '' '\"$INSTDIR\\batch-rename.exe\" \"${_br_arg}\"'\n")
    string(APPEND CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  DeleteRegKey SHCTX '${_br_key}'\n")
  endforeach()
  # The uninstall entry (Apps / Programs and Features): where the program lies and its size in KiB.
  set(_br_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
  string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS
         "  WriteRegStr SHCTX '${_br_uninstall_key}' 'InstallLocation' '$INSTDIR'\n"
         "  \${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2\n"
         "  IntFmt $0 '0x%08X' $0\n"
         "  WriteRegDWORD SHCTX '${_br_uninstall_key}' 'EstimatedSize' '$0'\n")
  # The keys above them, when the install made them (a per-user install often does) and nothing
  # else is left in them; the machine's own are never empty and stay.
  foreach(_br_parent "Directory\\Background\\shell" "Directory\\shell" "Directory\\Background" "Directory")
    string(APPEND CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
           "  DeleteRegKey /ifempty SHCTX 'Software\\Classes\\${_br_parent}'\n")
  endforeach()
else()
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "batch-rename developers <batch-rename@users.noreply.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's platform plugins (xcb, wayland) are a package of their own.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libopencc-data")
  # Chinese text needs a CJK font; the catalogue turns Qt's own buttons Chinese.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Batch file renamer with a Chinese user interface
 Lists a folder, ticks rows, and renames them by numbering, replacing (plain text or
 regular expressions), adding, deleting, letter case or Chinese to pinyin, or a new
 extension. A preview shows every new name first; a rename never replaces an existing
 entry, and each row gets its status.")
endif()
include(CPack)
