#pragma once

#include <QDialog>
#include <QString>
#include <QTime>

#include <functional>

class TallomirSettings;
namespace Ui {
class SppSettings;
}

// The dialog that opens a self-paced session: a time limit and either an
// answer-key file or a number of questions. The caller reads the public
// results after exec().
class SppSettings : public QDialog
{
    Q_OBJECT
public:
    // The time of day the checks compare with; tests fix it.
    using Clock = std::function<QTime()>;
    static Clock setClock(Clock clock);

    SppSettings(TallomirSettings *settings, QWidget *parent = nullptr);
    ~SppSettings() override;

    // 0, or -1 .. -6 for the first failed check.
    int validateSettings();
    static QString messageFor(int code);
    Ui::SppSettings *form() const { return ui; }

    bool startRequested = false;
    int numberOfQuestions = 0;
    QString answerKeyPath;
    int durationSeconds = 60;

public slots:
    void openPollingForRadioClicked(bool checked);
    void stopPollingAtRadioClicked(bool checked);
    void noTimeLimitRadioClicked(bool checked);
    void noAnswerKeyRadioClicked(bool checked);
    void answerKeyRadioClicked(bool checked);
    void browseButtonClicked();
    void startPollingClicked();

private:
    Ui::SppSettings *ui;
    TallomirSettings *settings;
    int secondsToStop = 0;
};
