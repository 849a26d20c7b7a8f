#pragma once

#include "services/ivotesourcemessages.h"

#include <QCoreApplication>

class QSplashScreen;

// The vote sources' own message boxes: modal warnings; the network error
// without a parent window, ending the splash screen when there is one.
class VoteSourceMessageBox : public IVoteSourceMessages
{
    Q_DECLARE_TR_FUNCTIONS(VoteSourceMessageBox)
public:
    // The splash screen is not owned and may be null.
    explicit VoteSourceMessageBox(QSplashScreen *splash) : splash(splash) {}

    void showNetworkError(const QString &edition) override;
    void showInvalidPostalCode(QObject *asking) override;

private:
    static void networkErrorBox(QSplashScreen *splash, const QString &edition);

    QSplashScreen *const splash;
};
