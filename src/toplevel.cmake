# Files that lie at the top of src/, each with the layer it belongs to.

# Disk-write failure message and the files shipped inside the program.
tm_sources(gui diskwriteerrormessage.cpp deployment.qrc)

# Polling model: vote-mode codes and names, per-choice vote results.
tm_sources(model voteconstantsqt.cpp voteresults.cpp)
