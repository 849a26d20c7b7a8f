#pragma once

#include "driver/votesourcetypes.h"

#include <QDialog>
#include <QString>
#include <QUuid>

class clsLectures;
class Controller;
class QPushButton;
class TallomirSettings;
class Ui_SessionSummary;

// The key figures of one stored session; renames it (on "Done" only) and
// deletes it, on the cloud service first when it has a session UUID.
class SessionSummary : public QDialog
{
    Q_OBJECT
public:
    SessionSummary(Controller *controller, const QString &courseTitle, TallomirSettings *settings,
                   clsLectures *lectures, int sessionIndex, bool deleted, QWidget *parent = nullptr);
    ~SessionSummary() override;

    // Stores an edited name; true when a new name was stored. A failed
    // save is reported to the instructor and gives false.
    bool saveSessionName();
    bool isSessionDeleted() const { return m_deleted; }
    bool sendDeleteSession(QUuid sessionUuid, ErrResp &errResp);

    Ui_SessionSummary *form() const { return ui; }

public slots:
    void deleteButtonClicked();

private:
    Ui_SessionSummary *ui;
    Controller *m_controller;
    clsLectures *m_lectures;
    int m_sessionIndex;
    QString m_sessionName;
    bool m_deleted;
    QPushButton *m_doneButton = nullptr;
    TallomirSettings *m_settings;
};
