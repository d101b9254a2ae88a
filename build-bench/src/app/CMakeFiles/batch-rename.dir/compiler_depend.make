# Empty compiler generated dependencies file for batch-rename.
# This may be replaced when dependencies are built.
