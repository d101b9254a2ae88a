
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/src/app/about_dialog.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/about_dialog.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/about_dialog.cpp.o.d"
  "/work/wt/src/app/accessibility.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/accessibility.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/accessibility.cpp.o.d"
  "/work/wt/src/app/app_setup.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/app_setup.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/app_setup.cpp.o.d"
  "/work/wt/src/app/batch_rename_tool.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/batch_rename_tool.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/batch_rename_tool.cpp.o.d"
  "/work/wt/build-bench/src/app/batch_rename_ui_autogen/mocs_compilation.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/batch_rename_ui_autogen/mocs_compilation.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/batch_rename_ui_autogen/mocs_compilation.cpp.o.d"
  "/work/wt/src/app/entry_icons.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/entry_icons.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/entry_icons.cpp.o.d"
  "/work/wt/src/app/file_table_widget.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/file_table_widget.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/file_table_widget.cpp.o.d"
  "/work/wt/src/app/folder_opening.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/folder_opening.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/folder_opening.cpp.o.d"
  "/work/wt/src/app/rule_tabs.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/rule_tabs.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/rule_tabs.cpp.o.d"
  "/work/wt/src/app/table_writes.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/table_writes.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/table_writes.cpp.o.d"
  "/work/wt/src/app/window_additions.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/window_additions.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/window_additions.cpp.o.d"
  "/work/wt/src/app/window_execution.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/window_execution.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/window_execution.cpp.o.d"
  "/work/wt/src/app/window_preview.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/window_preview.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/window_preview.cpp.o.d"
  "/work/wt/src/app/work_progress.cpp" "src/app/CMakeFiles/batch_rename_ui.dir/work_progress.cpp.o" "gcc" "src/app/CMakeFiles/batch_rename_ui.dir/work_progress.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/build-bench/src/core/CMakeFiles/batch_rename_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
