#pragma once

#include <QWidget>

class TallomirSettings;
class Ui_RollCallRegistrationPage;

// The "Roll Call" tab: what a roll-call card shows, how long a group stays
// on screen and whether registered students leave the later groups.
class RollCallRegistrationPage : public QWidget
{
    Q_OBJECT
public:
    RollCallRegistrationPage(TallomirSettings *settings, QWidget *parent = nullptr);
    ~RollCallRegistrationPage() override;

    void loadSettings();
    bool saveSettings();

    Ui_RollCallRegistrationPage *form() const { return ui; }

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_RollCallRegistrationPage *ui;
    TallomirSettings *settings;
};
