# Empty custom commands generated dependencies file for batch-rename_autogen.
# This may be replaced when dependencies are built.
