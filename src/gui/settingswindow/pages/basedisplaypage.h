#pragma once

#include <QWidget>

class TallomirSettings;
class Ui_BaseDisplayPage;

// The "Base Display" tab: what the base station's display shows while a poll
// runs (settings basemc to BaseAlpha1).
class BaseDisplayPage : public QWidget
{
    Q_OBJECT
public:
    // settings may be null: the page then shows its own defaults.
    BaseDisplayPage(TallomirSettings *settings, QWidget *parent = nullptr);
    ~BaseDisplayPage() override;

    void retrieveSettings();
    void saveSettings();
    void setDefaultValues();

    Ui_BaseDisplayPage *form() const { return ui; }

public slots:
    void showMcDetail(bool flag);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_BaseDisplayPage *ui;
    TallomirSettings *settings;
};
