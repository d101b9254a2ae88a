bench/CMakeFiles/bench_batch_rename.dir/bench_batch_rename_autogen/mocs_compilation.cpp.o: \
 /work/wt/build-bench/bench/bench_batch_rename_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
