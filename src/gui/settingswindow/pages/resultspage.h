#pragma once

#include <QWidget>

class TallomirSettings;
class Ui_ResultsPage;

// The "Results" tab: how poll results are charted and counted.
class ResultsPage : public QWidget
{
    Q_OBJECT
public:
    ResultsPage(TallomirSettings *settings, QWidget *parent = nullptr);
    ~ResultsPage() override;

    void retrieveSettings();
    void saveSettings();

    Ui_ResultsPage *form() const { return ui; }

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_ResultsPage *ui;
    TallomirSettings *settings;
};
