#pragma once

#include "gui/cloud/instructoraccount.h"

class Controller;
class MainWindow;
class QLineEdit;
class TallomirSettings;
class TallomirVariables;

// The institution field of the settings pages: searches the cloud service
// on every change of 3 or more trimmed characters and offers the names in
// the field's completer. The page derives from QWidget first and this
// second, owns the line edits and their connections:
// - each field's textChanged sets m_institutionEdited and calls
//   institutionTextChanged(field, text);
// - loading clears m_errResp's error and fills the fields with their
//   signals blocked;
// - saving searches the field's text again when it was not edited, clears
//   m_institutionEdited, and looks the trimmed text up.
class InstitutionId : public InstructorAccount
{
public:
    // Only the manager is used; the rest is the page's context.
    InstitutionId(TallomirVornManager *vornManager, Controller *controller, TallomirSettings *settings,
                  TallomirVariables *variables, MainWindow *mainWindow);
    ~InstitutionId() override;

    // The field's signals stay blocked through the search, so an edit made
    // while it waits starts no search of its own.
    virtual void institutionTextChanged(QLineEdit *lineEdit, QString src);
    // Mode 34 searches text and puts the result in the completer; every
    // mode sets the completer up on the field last edited.
    virtual void changeMode(int mode, const QString &text, ErrResp &err);

protected:
    QLineEdit *m_lineEdit = nullptr; // not owned
    ErrResp m_errResp;
    bool m_institutionEdited = false;
};
