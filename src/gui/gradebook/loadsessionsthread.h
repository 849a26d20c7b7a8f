#pragma once

#include <QProgressDialog>
#include <QThread>

class clsLectures;
class IGradebookLoading;

// Loads a course's sessions off the GUI thread; the list publishes its
// progress and done flag, and stops once the window's keep-loading flag is
// cleared.
class LoadSessionsThread : public QThread
{
    Q_OBJECT

public:
    LoadSessionsThread(const IGradebookLoading *window, clsLectures *lectures, QObject *parent = nullptr)
        : QThread(parent), m_window(window), m_lectures(lectures)
    {
        setObjectName(QStringLiteral("LoadSessions"));
    }
    ~LoadSessionsThread() override { wait(); }

protected:
    void run() override;

private:
    const IGradebookLoading *m_window;
    clsLectures *m_lectures;
};

// The gradebook's loading dialog.
class MyQProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    MyQProgressDialog(QWidget *parent, Qt::WindowFlags flags) : QProgressDialog(parent, flags) {}
    int runningValue = 0;
};
