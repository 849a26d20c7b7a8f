#pragma once

#include <QDialog>
#include <QString>

class Controller;
class QShowEvent;
class TallomirGoPage;
class TallomirSettings;
class TallomirVornManager;
class Ui_TallomirVornSettings;

// The course's cloud polling settings: the instructor's account and
// institution (by ZIP/postal code), whether the course takes part, and the
// other courses to disable. Built and run by TallomirVornManager::showSettings;
// every request waits for the service. GUI thread only.
class TallomirVornSettings : public QDialog
{
    Q_OBJECT
public:
    TallomirVornSettings(TallomirVornManager *manager, TallomirSettings *settings, Controller *controller,
                         TallomirGoPage *page);
    ~TallomirVornSettings() override;

    Ui_TallomirVornSettings *form() const { return ui; }

public slots:
    void lookUpSlot();
    void submitClicked();
    void manageClicked();
    void allowedToggled(bool value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadInstructorInfo();
    bool checkNetworkConnection(bool pureConnectionCheck);
    // The eight field checks, then a look-up when the ZIP changed since the last one.
    bool validateForm();
    void warn(const QString &text, const QString &informative);

    Ui_TallomirVornSettings *ui = nullptr;
    TallomirVornManager *manager; // not owned
    TallomirSettings *settings;   // not owned
    Controller *controller;       // not owned, may be null
    TallomirGoPage *page;         // not owned; also the parent
    QString m_zipCode;
};
