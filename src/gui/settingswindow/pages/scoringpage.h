#pragma once

#include <QWidget>

class QDoubleValidator;
class QLineEdit;
class TallomirSettings;
class Ui_ScoringPage;

// The "Scoring" tab: participation points and requirement, points for
// responding and for a correct response, and the optional session maximum.
// Numbers are shown and typed in the program's default locale.
class ScoringPage : public QWidget
{
    Q_OBJECT
public:
    ScoringPage(TallomirSettings *settings, QWidget *parent = nullptr);
    ~ScoringPage() override;

    void retrieveSettings();
    void saveSettings();

    Ui_ScoringPage *form() const { return ui; }
    const QDoubleValidator *pointsValidator() const { return pointsVal; }
    const QDoubleValidator *maximumValidator() const { return maxVal; }

public slots:
    void showMax(bool flag);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyDefaultLocale();

    Ui_ScoringPage *ui;
    TallomirSettings *settings;
    QDoubleValidator *pointsVal;
    QDoubleValidator *maxVal;
};
