# Empty dependencies file for bench_batch_rename.
# This may be replaced when dependencies are built.
