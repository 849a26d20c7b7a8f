#pragma once

#include "gui/webvoting/pollingservicesettings.h"

class TallomirVornManager;
class Ui_TallomirVornSettings;

// The course's cloud polling settings: the instructor's account and
// institution (by ZIP/postal code), whether the course takes part, and the
// other courses to disable. Built and run by TallomirVornManager::showSettings;
// every request waits for the service. GUI thread only.
class TallomirVornSettings : public PollingServiceSettings
{
    Q_OBJECT
public:
    TallomirVornSettings(TallomirVornManager *manager, TallomirSettings *settings, Controller *controller,
                         TallomirGoPage *page);
    ~TallomirVornSettings() override;

    Ui_TallomirVornSettings *form() const { return ui; }

protected:
    QValidator *makeValidator(const QString &pattern, QObject *parent) const override;
    bool serviceEnabled() override;
    void readAccount(QString &email, QString &password, QString &first, QString &middle, QString &last, QString &zip,
                     QString &institution) override;
    QStringList askUnivList(const QString &zip) override;
    bool serviceReachable(bool pureConnectionCheck) override;
    QString connectionErrorTitle() const override;
    bool registerAccount() override;
    int execCoursesDialog() override;

private:
    Ui_TallomirVornSettings *ui = nullptr;
    TallomirVornManager *manager; // not owned
};
