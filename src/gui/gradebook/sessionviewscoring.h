#pragma once

#include <QDialog>
#include <QString>

class clsLectures;
class clsSession;
class QDoubleValidator;
class QPushButton;
class TallomirSettings;
class Ui_SessionViewScoring;

// How one stored session is scored: participation points and rule, points
// for responding and for a correct response, and an optional cap on the
// session's performance points. "Done" stores all of it in the session.
class SessionViewScoring : public QDialog
{
    Q_OBJECT
public:
    SessionViewScoring(const QString &courseTitle, TallomirSettings *settings, clsLectures *lectures, int sessionIndex,
                       bool callerFlag, QWidget *parent = nullptr);
    ~SessionViewScoring() override;

    void retrieveSettings();
    bool getCallerFlag() const { return m_callerFlag; }
    // False when the last save was refused by the session file.
    bool saved() const { return m_saved; }
    Ui_SessionViewScoring *form() const { return ui; }

public slots:
    void saveSettings();
    void showMax(bool flag);
    void pointsForRespondingChanged(const QString &text);
    void correctAnswerPointsChanged(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateTotal();
    // "Done" only while every field in use holds a number the validator accepts
    // and a rule is chosen.
    void updateDone();

    Ui_SessionViewScoring *ui;
    clsLectures *m_lectures;
    int m_sessionIndex;
    clsSession *m_session;
    QDoubleValidator *m_validator;
    QPushButton *m_doneButton = nullptr;
    bool m_callerFlag;
    bool m_saved = false;
    QString m_courseTitle;
    TallomirSettings *m_settings;
};
