file(REMOVE_RECURSE
  "CMakeFiles/batch_rename_ui_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/batch_rename_ui_autogen.dir/ParseCache.txt"
  "batch_rename_ui_autogen"
  "CMakeFiles/batch_rename_ui.dir/about_dialog.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/about_dialog.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/app_setup.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/app_setup.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/batch_rename_tool.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/batch_rename_tool.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/batch_rename_ui_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/batch_rename_ui_autogen/mocs_compilation.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/entry_icons.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/entry_icons.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/file_table_widget.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/file_table_widget.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/folder_opening.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/folder_opening.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/rule_tabs.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/rule_tabs.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/table_writes.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/table_writes.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/window_additions.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/window_additions.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/window_execution.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/window_execution.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/window_preview.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/window_preview.cpp.o.d"
  "CMakeFiles/batch_rename_ui.dir/work_progress.cpp.o"
  "CMakeFiles/batch_rename_ui.dir/work_progress.cpp.o.d"
  "libbatch_rename_ui.a"
  "libbatch_rename_ui.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/batch_rename_ui.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
