
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/src/core/file_info/audio_fields.cpp" "src/core/CMakeFiles/batch_rename_core.dir/file_info/audio_fields.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/file_info/audio_fields.cpp.o.d"
  "/work/wt/src/core/file_info/entry_fields.cpp" "src/core/CMakeFiles/batch_rename_core.dir/file_info/entry_fields.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/file_info/entry_fields.cpp.o.d"
  "/work/wt/src/core/file_info/entry_time_fields.cpp" "src/core/CMakeFiles/batch_rename_core.dir/file_info/entry_time_fields.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/file_info/entry_time_fields.cpp.o.d"
  "/work/wt/src/core/file_info/media_io.cpp" "src/core/CMakeFiles/batch_rename_core.dir/file_info/media_io.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/file_info/media_io.cpp.o.d"
  "/work/wt/src/core/file_info/photo_fields.cpp" "src/core/CMakeFiles/batch_rename_core.dir/file_info/photo_fields.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/file_info/photo_fields.cpp.o.d"
  "/work/wt/src/core/file_info/placeholders.cpp" "src/core/CMakeFiles/batch_rename_core.dir/file_info/placeholders.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/file_info/placeholders.cpp.o.d"
  "/work/wt/src/core/platform/file_system.cpp" "src/core/CMakeFiles/batch_rename_core.dir/platform/file_system.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/platform/file_system.cpp.o.d"
  "/work/wt/src/core/platform/file_system_posix.cpp" "src/core/CMakeFiles/batch_rename_core.dir/platform/file_system_posix.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/platform/file_system_posix.cpp.o.d"
  "/work/wt/src/core/platform/paths.cpp" "src/core/CMakeFiles/batch_rename_core.dir/platform/paths.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/platform/paths.cpp.o.d"
  "/work/wt/src/core/platform/resource_paths.cpp" "src/core/CMakeFiles/batch_rename_core.dir/platform/resource_paths.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/platform/resource_paths.cpp.o.d"
  "/work/wt/src/core/platform/run_log.cpp" "src/core/CMakeFiles/batch_rename_core.dir/platform/run_log.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/platform/run_log.cpp.o.d"
  "/work/wt/src/core/regex/faults.cpp" "src/core/CMakeFiles/batch_rename_core.dir/regex/faults.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/regex/faults.cpp.o.d"
  "/work/wt/src/core/regex/pattern.cpp" "src/core/CMakeFiles/batch_rename_core.dir/regex/pattern.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/regex/pattern.cpp.o.d"
  "/work/wt/src/core/regex/pattern_groups.cpp" "src/core/CMakeFiles/batch_rename_core.dir/regex/pattern_groups.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/regex/pattern_groups.cpp.o.d"
  "/work/wt/src/core/regex/python_regex.cpp" "src/core/CMakeFiles/batch_rename_core.dir/regex/python_regex.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/regex/python_regex.cpp.o.d"
  "/work/wt/src/core/regex/syntax_reader.cpp" "src/core/CMakeFiles/batch_rename_core.dir/regex/syntax_reader.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/regex/syntax_reader.cpp.o.d"
  "/work/wt/src/core/rules/adding.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/adding.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/adding.cpp.o.d"
  "/work/wt/src/core/rules/case_conversion.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/case_conversion.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/case_conversion.cpp.o.d"
  "/work/wt/src/core/rules/deleting.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/deleting.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/deleting.cpp.o.d"
  "/work/wt/src/core/rules/numbering.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/numbering.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/numbering.cpp.o.d"
  "/work/wt/src/core/rules/pinyin_converter.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/pinyin_converter.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/pinyin_converter.cpp.o.d"
  "/work/wt/src/core/rules/rename_rules.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/rename_rules.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/rename_rules.cpp.o.d"
  "/work/wt/src/core/rules/replacing.cpp" "src/core/CMakeFiles/batch_rename_core.dir/rules/replacing.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/rules/replacing.cpp.o.d"
  "/work/wt/src/core/run/folder_rows.cpp" "src/core/CMakeFiles/batch_rename_core.dir/run/folder_rows.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/run/folder_rows.cpp.o.d"
  "/work/wt/src/core/run/name_conflicts.cpp" "src/core/CMakeFiles/batch_rename_core.dir/run/name_conflicts.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/run/name_conflicts.cpp.o.d"
  "/work/wt/src/core/run/preview_plan.cpp" "src/core/CMakeFiles/batch_rename_core.dir/run/preview_plan.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/run/preview_plan.cpp.o.d"
  "/work/wt/src/core/run/row_execution.cpp" "src/core/CMakeFiles/batch_rename_core.dir/run/row_execution.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/run/row_execution.cpp.o.d"
  "/work/wt/src/core/text/text_rules.cpp" "src/core/CMakeFiles/batch_rename_core.dir/text/text_rules.cpp.o" "gcc" "src/core/CMakeFiles/batch_rename_core.dir/text/text_rules.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
