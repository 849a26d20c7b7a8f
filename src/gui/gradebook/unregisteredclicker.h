#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class UnregisteredClicker;
}
class clsLectures;
class RemoteIDFileHandler;
class TallomirSettings;

// A remote that voted but belongs to no student: Save assigns it to the
// chosen roster student (one RemoteID.csv line), Remove deletes its votes
// from every session file of the course.
class UnregisteredClicker : public QDialog
{
    Q_OBJECT

public:
    // studentEntries and studentIds run in the same roster order.
    UnregisteredClicker(const QString &remoteId, const QStringList &studentEntries, const QStringList &studentIds,
                        TallomirSettings *settings, clsLectures *lectures, RemoteIDFileHandler *registration,
                        QWidget *parent = nullptr);
    ~UnregisteredClicker() override;

    bool clickerSaved = false;
    bool clickerRemoved = false;

public slots:
    bool saveClickerID();
    bool removeClickerID();

private:
    Ui::UnregisteredClicker *ui;
    QString remoteId;
    QStringList studentIds;
    TallomirSettings *settings;
    clsLectures *lectures;
    RemoteIDFileHandler *registration;
};
