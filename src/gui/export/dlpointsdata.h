#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class clsLectures;
class GradebookWindow;
class RemoteIDFileHandler;
class TallomirSettings;
class TallomirVariables;

namespace tallomir::exporting {
// A student without a score in a session; callers put their own text in its place.
QString absentMarker();
// Numbers of score tables: English (United States), two decimals, no digit
// grouping, whatever the program's language, so that bare comma-separated
// cells stay whole and the upload reads them back.
QString tableNumber(double value);
double readTableNumber(const QString &text);
} // namespace tallomir::exporting

// What one roster student or one unregistered remote scored in one stored
// session of the course. Reads the sessions and registrations; changes nothing.
class DLPointsData : public QObject
{
    Q_OBJECT
public:
    DLPointsData(TallomirSettings *settings, TallomirVariables *variables, GradebookWindow *gradebook);
    ~DLPointsData() override;

    void setCourseData(clsLectures *lectures, RemoteIDFileHandler *registration,
                       const QMap<QString, QStringList> &studentRegistrations);

    // The session's total as a table number, or the absent marker. An empty
    // name and student ID ask for the unregistered remote `remoteId` (the key
    // exactly as the session holds it). Performance and participation points
    // are added to the sums; foundRemoteId takes, once, the ID the student
    // voted with (without "#"). A non-empty `fourth` ends a student call with
    // an empty text. A course without sessions gives "0.00" for everything.
    QString getStudentSessionPoints(const QString &name, const QString &studentId, const QString &remoteId,
                                    const QString &fourth, int session, double &perfSum, double &partSum,
                                    QString &perfText, QString &partText, QString &foundRemoteId);

private:
    GradebookWindow *gradebook;
    RemoteIDFileHandler *registration = nullptr;
    clsLectures *lectures = nullptr;
};
