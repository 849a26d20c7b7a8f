#pragma once

#include <QWidget>

class IToolbarSizeStyle;
class QRegExpValidator;
class TallomirSettings;
class Ui_PollingPage;

// The "Toolbar" tab: toolbar size, reset of its location and the poll timer.
class PollingPage : public QWidget
{
    Q_OBJECT
public:
    // toolbar may be null (no live toolbar to restyle).
    PollingPage(TallomirSettings *settings, IToolbarSizeStyle *toolbar, QWidget *parent = nullptr);
    ~PollingPage() override;

    void retrieveSettings();
    void saveSettings();

    void setToolbar(IToolbarSizeStyle *toolbar) { this->toolbar = toolbar; }
    Ui_PollingPage *form() const { return ui; }
    const QRegExpValidator *timeValidator() const { return validator; }

    // The time pattern of the duration box.
    static const char *const kTimePattern;
    // Seconds stored for a count-down text; 1 for a zero or empty time.
    static unsigned int secondsFromText(const QString &text);
    // "mm:ss" as the duration box shows a stored timer.
    static QString textFromSeconds(unsigned int seconds);

signals:
    void moveToolbar();

public slots:
    void resetClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    QRegExpValidator *validator;
    TallomirSettings *settings;
    IToolbarSizeStyle *toolbar;
    Ui_PollingPage *ui;
};
