# Files that lie at the top of src/, each with the layer it belongs to.

# Disk-write failure message and the files shipped inside the program.
tm_sources(gui diskwriteerrormessage.cpp deployment.qrc)

# About box and language form (catalogues in translations/).
tm_sources(gui aboutapp.cpp aboutapp.ui aboutapp.qrc selectlanguage.cpp selectlanguage.ui)

tm_sources(gui tallomiridvalidator.cpp)



# Controller, action list, instructor-remote key routing and base display texts.
tm_sources(control controller.cpp controllerpeers.h actionlist.cpp actionlist.qrc signalstriggeractions.cpp
  lcdscreenmessage.cpp ilcdscreenmessage.h)

tm_sources(gui mainwindow.cpp mainwindow.h mainwindowform.h createcoursedialog.cpp createcoursedialog.h)

tm_sources(gui idesignstyle.h stylewhite.cpp Styles/toolbarstyles.qrc statuswidget.cpp statuswidget.ui
  leftbar.cpp leftbar.ui votecontrolwidget.cpp votecontrolwidget.ui pollingvotestatewidget.cpp
  pollingvotestatewidget.ui pollingstoppedstatewidget.cpp tallomirlite.cpp freqalertmessage.cpp
  freqalertmessage.ui)

# The application state machine (its states are in Implementations/States).
tm_sources(control Implementations/statemachine.cpp Implementations/statemachine.h)


tm_sources(gui startup.cpp startup.h startupviews.cpp startupviews.h)

# Duplicate-remote warning window.
tm_sources(gui multipleclickerswarning.cpp multipleclickerswarning.h multipleclickerswarning.ui)
