# Files that lie at the top of src/, each with the layer it belongs to.
