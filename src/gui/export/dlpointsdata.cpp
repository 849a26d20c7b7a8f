#include "gui/export/dlpointsdata.h"

#include "core/tmq7logging.h"
#include "gui/gradebook/gradebookwindow.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

#include <QLocale>

namespace tallomir::exporting {

QString absentMarker()
{
    return QStringLiteral("Ab");
}

namespace {
QLocale tableLocale()
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

QString tableNumber(double value)
{
    return tableLocale().toString(value, 'f', 2);
}

double readTableNumber(const QString &text)
{
    return tableLocale().toDouble(text);
}

} // namespace tallomir::exporting

using tallomir::exporting::absentMarker;
using tallomir::exporting::tableNumber;

DLPointsData::DLPointsData(TallomirSettings *, TallomirVariables *, GradebookWindow *gradebookWindow)
    : QObject(gradebookWindow), gradebook(gradebookWindow)
{}

DLPointsData::~DLPointsData() = default;

void DLPointsData::setCourseData(clsLectures *courseLectures, RemoteIDFileHandler *handler,
                                 const QMap<QString, QStringList> &)
{
    lectures = courseLectures;
    registration = handler;
}

QString DLPointsData::getStudentSessionPoints(const QString &name, const QString &studentId, const QString &remoteId,
                                              const QString &fourth, int session, double &perfSum, double &partSum,
                                              QString &perfText, QString &partText, QString &foundRemoteId)
{
    if (!lectures || lectures->getSessions().isEmpty()) {
        perfText = partText = tableNumber(0.0);
        return tableNumber(0.0);
    }
    clsSession *s = lectures->getSessions().value(session);
    const auto absent = [&] {
        perfText = partText = absentMarker();
        return absentMarker();
    };
    if (!s)
        return absent();
    const auto scored = [&](const QString &key) {
        const double total = s->getStudentTotalScore(key);
        const double perf = s->getStudentPerfPoints(key);
        const double part = s->getStudentPartPoints(key);
        perfSum += perf;
        partSum += part;
        perfText = tableNumber(perf);
        partText = tableNumber(part);
        return tableNumber(total);
    };

    if (name.isEmpty() && studentId.isEmpty()) {
        if (!s->studentScores().contains(remoteId))
            return absent();
        const QString total = scored(remoteId);
        TMQ7_DEBUG() << "unregistered" << remoteId << "total" << total << "sums" << perfSum << partSum;
        return total;
    }

    if (!fourth.isEmpty())
        return QString();
    const QMap<QString, QStringList> &loans = s->getLoanedClickersByStudent();
    const auto loan = loans.constFind(studentId);
    QStringList collected;
    const bool registered = registration && registration->getRemoteIDs(studentId, collected) && !collected.isEmpty();
    if (!registered && loan == loans.constEnd())
        return absent();
    if (loan != loans.constEnd())
        collected += loan.value();
    TMQ7_DEBUG() << "student" << studentId << "remote IDs" << collected;
    QStringList distinct = collected;
    distinct.removeDuplicates();
    QString candidate = distinct.size() == 1 ? distinct.first()
                        : gradebook          ? gradebook->findSessionRemoteID(collected, distinct, s)
                                             : QString();
    if (!candidate.contains(QLatin1Char('#')))
        candidate.prepend(QLatin1Char('#'));
    if (!s->studentScores().contains(candidate))
        return absent();
    const QString total = scored(candidate);
    if (foundRemoteId.isEmpty())
        foundRemoteId = QString(candidate).remove(QLatin1Char('#'));
    return total;
}
