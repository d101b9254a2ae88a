# Empty custom commands generated dependencies file for bench_batch_rename_autogen.
# This may be replaced when dependencies are built.
