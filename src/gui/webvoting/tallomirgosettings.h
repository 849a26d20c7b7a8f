#pragma once

#include <QDialog>
#include <QString>

class Controller;
class QShowEvent;
class TallomirGOManager;
class TallomirGoPage;
class TallomirSettings;
class Ui_TallomirGOSettings;

// "Tallomir GO Settings": the instructor's web-voting registration and the
// course's participation. Built and run only by TallomirGOManager::showSettings;
// every request waits for the service. GUI thread only.
class TallomirGOSettings : public QDialog
{
    Q_OBJECT
public:
    TallomirGOSettings(TallomirGOManager *manager, TallomirSettings *settings, Controller *controller,
                       TallomirGoPage *page);
    ~TallomirGOSettings() override;

    void loadData();
    bool checkNetworkConnection(bool pureConnectionCheck);
    // The eight field checks, then a look-up when the ZIP changed since the last one.
    bool validateForm();

    Ui_TallomirGOSettings *form() const { return ui; }

public slots:
    void lookUpSlot();
    void submitClicked();
    void manageClicked();
    void allowedToggled(bool value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void warn(const QString &text, const QString &informative);

    Ui_TallomirGOSettings *ui = nullptr;
    TallomirGOManager *manager; // not owned
    TallomirSettings *settings; // not owned
    Controller *controller;     // not owned
    TallomirGoPage *page;       // not owned; also the parent
    QString lastLookedUpZip;
};
