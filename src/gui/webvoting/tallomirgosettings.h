#pragma once

#include "gui/webvoting/pollingservicesettings.h"

class TallomirGOManager;
class Ui_TallomirGOSettings;

// "Tallomir GO Settings": the instructor's web-voting registration and the
// course's participation. Built and run only by TallomirGOManager::showSettings;
// every request waits for the service. GUI thread only.
class TallomirGOSettings : public PollingServiceSettings
{
    Q_OBJECT
public:
    TallomirGOSettings(TallomirGOManager *manager, TallomirSettings *settings, Controller *controller,
                       TallomirGoPage *page);
    ~TallomirGOSettings() override;

    using PollingServiceSettings::checkNetworkConnection;
    using PollingServiceSettings::loadData;
    using PollingServiceSettings::validateForm;

    Ui_TallomirGOSettings *form() const { return ui; }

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
    void coursesRemoved() override;

private:
    Ui_TallomirGOSettings *ui = nullptr;
    TallomirGOManager *manager; // not owned
};
