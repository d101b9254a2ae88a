file(REMOVE_RECURSE
  "CMakeFiles/batch_rename_ui_autogen"
  "batch_rename_ui_autogen/include/ui_U_about_page.h"
  "batch_rename_ui_autogen/include/ui_file_renamer.h"
  "batch_rename_ui_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/batch_rename_ui_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
