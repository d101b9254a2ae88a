file(REMOVE_RECURSE
  "CMakeFiles/batch-rename_autogen"
  "batch-rename_autogen/include/ui_U_about_page.h"
  "batch-rename_autogen/include/ui_file_renamer.h"
  "batch-rename_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/batch-rename_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
