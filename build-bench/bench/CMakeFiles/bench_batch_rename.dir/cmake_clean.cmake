file(REMOVE_RECURSE
  "../bin/bench_batch_rename"
  "../bin/bench_batch_rename.pdb"
  "CMakeFiles/bench_batch_rename_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/bench_batch_rename_autogen.dir/ParseCache.txt"
  "bench_batch_rename_autogen"
  "CMakeFiles/bench_batch_rename.dir/bench_batch_rename.cpp.o"
  "CMakeFiles/bench_batch_rename.dir/bench_batch_rename.cpp.o.d"
  "CMakeFiles/bench_batch_rename.dir/bench_batch_rename_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/bench_batch_rename.dir/bench_batch_rename_autogen/mocs_compilation.cpp.o.d"
  "CMakeFiles/bench_batch_rename.dir/bench_media.cpp.o"
  "CMakeFiles/bench_batch_rename.dir/bench_media.cpp.o.d"
  "CMakeFiles/bench_batch_rename.dir/bench_support.cpp.o"
  "CMakeFiles/bench_batch_rename.dir/bench_support.cpp.o.d"
  "CMakeFiles/bench_batch_rename.dir/bench_window.cpp.o"
  "CMakeFiles/bench_batch_rename.dir/bench_window.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_batch_rename.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
