#pragma once

#include "settings/lmsconfig.h"

class LMSIntegrator;
class QDialog;
class QWidget;

namespace tallomir::lms {

// Signs the connector in for the wizard entry. With AutoLogin and saved
// values the connector tries them first (a refused Canvas token is
// refreshed once) and no dialog opens when the LMS accepts them; otherwise
// the sign-in dialog of the entry's type runs. True once signed in; false
// when the instructor cancelled. While the saved values are tried, asking
// (the LMS dialog of the flow) is shown, modal, and its Cancel, Escape or
// close abort the try.
bool signIn(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex, LMSConfig *config,
            QWidget *parent, QDialog *asking = nullptr);

// True when the entry holds what its type signs in with.
bool hasSavedSignIn(const AdminWizardConfig &entry);

} // namespace tallomir::lms
