# Empty dependencies file for batch_rename_core.
# This may be replaced when dependencies are built.
