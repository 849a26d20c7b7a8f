# Files that lie at the top of src/, each with the layer it belongs to.

# Disk-write failure message and the files shipped inside the program.
tm_sources(gui diskwriteerrormessage.cpp deployment.qrc)

# About box and language form (catalogues in translations/).
tm_sources(gui aboutapp.cpp aboutapp.ui aboutapp.qrc selectlanguage.cpp selectlanguage.ui)

tm_sources(gui tallomiridvalidator.cpp)


tm_sources(gui mainwindow.cpp mainwindow.h mainwindowform.h createcoursedialog.cpp createcoursedialog.h)

tm_sources(gui idesignstyle.h stylewhite.cpp Styles/toolbarstyles.qrc statuswidget.cpp statuswidget.ui
  leftbar.cpp leftbar.ui votecontrolwidget.cpp votecontrolwidget.ui pollingvotestatewidget.cpp
  pollingvotestatewidget.ui pollingstoppedstatewidget.cpp tallomirlite.cpp freqalertmessage.cpp
  freqalertmessage.ui)



tm_sources(gui startup.cpp startup.h startupviews.cpp startupviews.h)

# Duplicate-remote warning window.
tm_sources(gui multipleclickerswarning.cpp multipleclickerswarning.h multipleclickerswarning.ui)

# Until the gui layer moves: the action list and its no-focus menu.
tm_sources(control actionlist.cpp actionlist.qrc Implementations/DerivedQtClasses/nofocuswindow.cpp
  Implementations/DerivedQtClasses/menunofocus.cpp)
