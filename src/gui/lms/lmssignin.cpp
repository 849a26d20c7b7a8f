/*
 * Decides whether an LMS sign-in can go ahead with saved values or needs a dialog, and carries it
 * out on the given connector. The saved values are tried first when automatic sign-in is on; a
 * refusal falls through to the dialog for the entry's type, while an abort ends the whole sign-in.
 */
#include "gui/lms/lmssignin.h"

#include "gui/lms/lmslogin.h"
#include "gui/lms/lmslogincanvas.h"
#include "gui/lms/lmslogind2l.h"
#include "gui/lms/lmswaitscope.h"
#include "services/lms/lmsconnector.h"
#include "services/lms/lmsintegrator.h"
#include "settings/lmstypes.h"

namespace tallomir::lms {

bool hasSavedSignIn(const AdminWizardConfig &entry)
{
    const QString type = knownLmsType(entry.Type);
    if (type == QLatin1String("D2L"))
        return !entry.D2L_Userid.trimmed().isEmpty() && !entry.D2L_Userkey.trimmed().isEmpty();
    if (type == QLatin1String("CANVAS"))
        return !entry.ssoKey.trimmed().isEmpty();
    if (entry.UserName.trimmed().isEmpty())
        return false;
    // A key needs its institution key as well, and the password is not a fallback: with ssoKey
    // filled and instSSOKey empty the answer is false even when Pwd is set.
    if (!entry.ssoKey.trimmed().isEmpty())
        return !entry.instSSOKey.trimmed().isEmpty();
    return !entry.Pwd.isEmpty();
}

bool signIn(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex, LMSConfig *config,
            QWidget *parent, QDialog *asking)
{
    if (!connector)
        return false;
    const QString type = knownLmsType(entry.Type);
    if (config && config->getAutoLogin() && hasSavedSignIn(entry)) {
        fillFromEntry(connector, entry);
        // An abort left over from an earlier request would make accepted credentials count as
        // cancelled below.
        connector->setAbortRequested(false);
        // Lives to the end of this block, so a dialog it showed is hidden again before a sign-in
        // dialog opens.
        const LmsShownWhileWaiting shown(asking, connector);
        // An empty answer means the credentials were accepted; an abort that came in meanwhile
        // still wins.
        if (connector->verifyCredentials().isEmpty())
            return !connector->isAbortRequested();
        if (connector->isAbortRequested())
            return false;
        if (type == QLatin1String("CANVAS") && LmsLoginCanvas::refreshStoredToken(connector, entry, entryIndex, config))
            return true;
        if (connector->isAbortRequested())
            return false;
    }
    if (type == QLatin1String("D2L")) {
        LmsLoginD2L dialog(connector, entry, entryIndex, config, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    if (type == QLatin1String("CANVAS")) {
        LmsLoginCanvas dialog(connector, entry, entryIndex, config, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    // Every type other than D2L and CANVAS ends up here.
    LMSLogin dialog(connector, entry, entryIndex, config, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tallomir::lms
