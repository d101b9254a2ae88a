file(REMOVE_RECURSE
  "../../bin/batch-rename"
  "../../bin/batch-rename.pdb"
  "CMakeFiles/batch-rename_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/batch-rename_autogen.dir/ParseCache.txt"
  "batch-rename_autogen"
  "CMakeFiles/batch-rename.dir/batch-rename_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/batch-rename.dir/batch-rename_autogen/mocs_compilation.cpp.o.d"
  "CMakeFiles/batch-rename.dir/main.cpp.o"
  "CMakeFiles/batch-rename.dir/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/batch-rename.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
