#include "gui/export/dlexportdata.h"

#include "gui/export/dlpointsdata.h"
#include "gui/gradebook/gradebookwindow.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <algorithm>

using tallomir::exporting::absentMarker;
using tallomir::exporting::readTableNumber;
using tallomir::exporting::tableNumber;

namespace {

enum LmsType : unsigned int { General = 1, Angel = 2, Blackboard = 3, Canvas = 4, D2L = 5, Moodle = 6, Sakai = 7 };

// The column words of a points type; an unknown type has no column.
QStringList pointsWords(int pointsType)
{
    switch (pointsType) {
    case 0:
        return {QStringLiteral("Total")};
    case 1:
        return {QStringLiteral("Performance")};
    case 2:
        return {QStringLiteral("Participation")};
    case 3:
        return {QStringLiteral("Performance"), QStringLiteral("Participation")};
    default:
        return {};
    }
}

// The upload table's shorter words.
QStringList uploadWords(int pointsType)
{
    if (pointsType == 3)
        return {QStringLiteral("Perf"), QStringLiteral("Part")};
    return pointsWords(pointsType);
}

// Total, performance, participation chosen by points type.
QStringList byPointsType(int pointsType, const QString &total, const QString &perf, const QString &part)
{
    switch (pointsType) {
    case 0:
        return {total};
    case 1:
        return {perf};
    case 2:
        return {part};
    case 3:
        return {perf, part};
    default:
        return {};
    }
}

QString quotedName(const QString &last, const QString &first)
{
    QString name = last + QStringLiteral(", ") + first;
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

DLExportData::DLExportData(TallomirSettings *courseSettings, TallomirVariables *identity,
                           GradebookWindow *gradebookWindow)
    : QObject(gradebookWindow),
      settings(courseSettings),
      variables(identity),
      gradebook(gradebookWindow),
      pointsData(new DLPointsData(courseSettings, identity, gradebookWindow))
{}

DLExportData::~DLExportData() = default;

void DLExportData::loadCourseData()
{
    lectures = gradebook ? gradebook->sessions() : nullptr;
    if (!lectures) {
        delete ownLectures;
        ownLectures = new clsLectures(settings->getCurrentCoursePath(), this);
        ownLectures->getSessionFileCount();
        ownLectures->loadSessions();
        lectures = ownLectures;
    }
    unregisteredIds.clear();
    roster.clear();
    registration = nullptr;
    QMap<QString, QStringList> registrations;
    if (gradebook) {
        unregisteredIds = gradebook->unregisteredRemotes() + gradebook->unregisteredLongIds();
        registration = gradebook->registrationHandler();
        roster = gradebook->roster();
        registrations = gradebook->getStudentRemoteIdMap();
    }
    pointsData->setCourseData(lectures, registration, registrations);
}

int DLExportData::getSessionCount() const
{
    return lectures ? lectures->getSessionCount() : 0;
}

clsSession *DLExportData::getSession(int index) const
{
    return lectures ? lectures->getSessions().value(index) : nullptr;
}

QString DLExportData::getLmsSpecificBlankScore(unsigned int lmsType, bool absentAsZero)
{
    if (absentAsZero)
        return QStringLiteral("0.00");
    switch (lmsType) {
    case Angel:
        return QStringLiteral("0");
    case Canvas:
        return QStringLiteral("\"\"");
    case Blackboard:
    case D2L:
    case Moodle:
    case Sakai:
        return QString();
    default:
        return QStringLiteral("NV");
    }
}

bool DLExportData::getSessionInfo(clsSession *session, QStringList &texts)
{
    texts.clear();
    texts << tableNumber(session->getTotalPointsPossible()) << session->getSessionName()
          << tableNumber(session->getPerformancePointsPossible()) << tableNumber(session->getParticipationPoints())
          << formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat);
    return true;
}

void DLExportData::storeOptions(const Table &selected, bool lastName, bool firstName, bool studentId, bool remoteId,
                                int mode, int type)
{
    selectedSessions = selected;
    showLastName = lastName;
    showFirstName = firstName;
    showStudentId = studentId;
    showRemoteId = remoteId;
    entryMode = mode;
    pointsType = type;
}

QList<LMSEntry> DLExportData::sortedRoster() const
{
    QList<LMSEntry> sorted = roster;
    std::sort(sorted.begin(), sorted.end(), LMSEntry::lessThanByLastAndFirstName);
    return sorted;
}

QStringList DLExportData::identityCells(const QString &last, const QString &first, const QString &id,
                                        const QString &remote) const
{
    QStringList cells;
    if (showLastName)
        cells << last;
    if (showFirstName)
        cells << first;
    if (showStudentId)
        cells << id;
    if (showRemoteId)
        cells << remote;
    return cells;
}

QString DLExportData::appendScores(QStringList &row, const QString &name, const QString &studentId,
                                   const QString &remoteId, const QString &noScore)
{
    double perfSum = 0.0;
    double partSum = 0.0;
    bool present = false;
    QString found;
    const auto orNoScore = [&](const QString &text) { return text == absentMarker() ? noScore : text; };
    for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
        QString perf;
        QString part;
        const QString total = pointsData->getStudentSessionPoints(name, studentId, remoteId, QString(), it.key(),
                                                                  perfSum, partSum, perf, part, found);
        if (total != absentMarker())
            present = true;
        if (entryMode == 0)
            row += byPointsType(pointsType, orNoScore(total), orNoScore(perf), orNoScore(part));
    }
    if (entryMode == 1) {
        if (present)
            row += byPointsType(pointsType, tableNumber(perfSum + partSum), tableNumber(perfSum), tableNumber(partSum));
        else
            row += byPointsType(pointsType, noScore, noScore, noScore);
    }
    return found;
}

// ---- general table -----------------------------------------------------------------------

bool DLExportData::getExportData(Table &table, const Table &selected, bool lastName, bool firstName, bool studentId,
                                 bool remoteId, int mode, int type)
{
    storeOptions(selected, lastName, firstName, studentId, remoteId, mode, type);
    feedHeader(table);
    feedRows(table);
    return true;
}

bool DLExportData::feedHeader(Table &table)
{
    QStringList header = identityCells(QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                       QStringLiteral("Student ID"), QStringLiteral("Remote ID"));
    const QStringList words = pointsWords(pointsType);
    if (entryMode == 0) {
        for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
            clsSession *s = getSession(it.key());
            if (!s)
                continue;
            for (const QString &word : words)
                header << s->getSessionName() + QLatin1Char(' ') + word + QLatin1Char(' ') + s->getSessionDateShort();
        }
    } else if (entryMode == 1) {
        for (const QString &word : words)
            header << QStringLiteral("Aggregate ") + word;
    }
    if (!header.isEmpty())
        table.insert(0, header);
    return true;
}

bool DLExportData::feedRows(Table &table)
{
    const unsigned int lmsType = settings->getCMS();
    return feedGeneralRows(table, getLmsSpecificBlankScore(lmsType, settings->getUploadAbsentAsZero()), lmsType, false);
}

bool DLExportData::feedGeneralRows(Table &table, const QString &noScore, unsigned int lmsType, bool upload)
{
    int next = 1;
    QStringList unregistered = unregisteredIds;
    std::sort(unregistered.begin(), unregistered.end());
    for (const QString &id : unregistered) {
        QStringList row = identityCells(id, id, id, id);
        appendScores(row, QString(), QString(), id, noScore);
        table.insert(next++, row);
    }
    const bool lmsUserId = upload && (lmsType == Canvas || lmsType == D2L);
    for (const LMSEntry &entry : sortedRoster()) {
        const QString studentId = entry.getStudentID().toLower();
        QStringList remotes;
        if (registration)
            registration->getRemoteIDs(studentId, remotes);
        const QString registered = remotes.value(0);
        const QString idCell =
            lmsUserId && !entry.getFourth().trimmed().isEmpty() ? entry.getFourth() : entry.getStudentID();
        QStringList row = identityCells(entry.getLastName(), entry.getFirstName(), idCell, registered);
        const int remoteCell = showRemoteId ? row.size() - 1 : -1;
        const QString found = appendScores(row, entry.getLastName() + QStringLiteral(", ") + entry.getFirstName(),
                                           studentId, QString(), noScore);
        if (remoteCell >= 0 && registered.isEmpty() && !found.isEmpty())
            row[remoteCell] = found;
        table.insert(next++, row);
    }
    return true;
}

// ---- LMS grade-import layouts ---------------------------------------------------------------

QStringList DLExportData::getLmsSpecificHeader(unsigned int lmsType)
{
    switch (lmsType) {
    case Angel:
        return {QStringLiteral("Name"), QStringLiteral("User ID")};
    case Blackboard:
        return {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Username")};
    case Canvas:
        return {QStringLiteral("Student"), QStringLiteral("ID"), QStringLiteral("SIS User ID"),
                QStringLiteral("SIS Login ID"), QStringLiteral("Section")};
    case D2L:
        return {QStringLiteral("Username")};
    case Sakai:
        return {QStringLiteral("Student ID"), QStringLiteral("Student Name")};
    default:
        return {};
    }
}

QString DLExportData::getLmsSpecificHeaderPostFix(unsigned int lmsType, const QString &pointsPossible)
{
    if (lmsType == D2L)
        return QStringLiteral(" Points Grade");
    if (lmsType == Sakai)
        return QStringLiteral(" [%1]").arg(pointsPossible);
    return QString();
}

QStringList DLExportData::getLmsSpecificHeaderTrailer(unsigned int lmsType)
{
    if (lmsType == Canvas)
        return {QStringLiteral("Current Score"), QStringLiteral("Final Score")};
    if (lmsType == D2L)
        return {QStringLiteral("End-of-Line Indicator")};
    return {};
}

QStringList DLExportData::getLmsSpecificRowPrefix(unsigned int lmsType, const QString &first, const QString &last,
                                                  const QString &id, const QString &fourth, const QString &fifth)
{
    switch (lmsType) {
    case Angel:
        return {quotedName(last, first), id};
    case Blackboard:
        return {last, first, id};
    case Canvas:
        if (clsGlobalSettingsXml::isFillSISID())
            return {quotedName(last, first), fifth.trimmed(), fourth.trimmed(), id, QStringLiteral("My Course")};
        return {quotedName(last, first), fourth.trimmed(), QString(), id, QStringLiteral("My Course")};
    case D2L:
        return {QString(id).remove(QLatin1Char('#'))};
    case Sakai:
        return {id, quotedName(last, first)};
    default:
        return {};
    }
}

QString DLExportData::getLmsSpecificRowTrailer(unsigned int lmsType)
{
    return lmsType == D2L ? QStringLiteral("#") : QString();
}

QString DLExportData::getLmsSpecificSessionName(unsigned int lmsType, const QString &text)
{
    if (lmsType != D2L)
        return text;
    QString name = text;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    return name;
}

bool DLExportData::getLmsExportData(Table &table, Table &sessionInfo, const Table &selected, bool lastName,
                                    bool firstName, bool studentId, bool remoteId, int mode, int type)
{
    storeOptions(selected, lastName, firstName, studentId, remoteId, mode, type);
    const unsigned int lmsType = settings->getCMS();
    feedHeaderForLMSExport(lmsType, table, sessionInfo);
    feedRowsForLMSExport(lmsType, table, sessionInfo);
    return true;
}

bool DLExportData::feedHeaderForLMSExport(unsigned int lmsType, Table &table, Table &sessionInfo)
{
    QStringList header = getLmsSpecificHeader(lmsType);
    const QString noCell = QStringLiteral("\"\"");
    QStringList possible{QStringLiteral("\tPoints Possible"), noCell, noCell, noCell, noCell};
    const QStringList words = pointsWords(pointsType);
    const auto addColumn = [&](const QString &title, const QString &points) {
        header << title + getLmsSpecificHeaderPostFix(lmsType, points);
        possible << points;
    };
    if (entryMode == 0) {
        for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
            clsSession *s = getSession(it.key());
            if (!s)
                continue;
            QStringList info;
            getSessionInfo(s, info);
            sessionInfo.insert(it.key(), info);
            const QString start = s->getSessionName() + QLatin1Char(' ');
            const QString date = QLatin1Char(' ') + getLmsSpecificSessionName(lmsType, s->getSessionDateShort());
            const QStringList points = byPointsType(pointsType, info.at(0), info.at(2), info.at(3));
            for (int i = 0; i < words.size(); ++i)
                addColumn(start + words.at(i) + date, points.at(i));
        }
    } else if (entryMode == 1) {
        double total = 0.0;
        double perf = 0.0;
        double part = 0.0;
        for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
            clsSession *s = getSession(it.key());
            if (!s)
                continue;
            QStringList info;
            getSessionInfo(s, info);
            sessionInfo[it.key()] += info;
            total += readTableNumber(info.at(0));
            perf += readTableNumber(info.at(2));
            part += readTableNumber(info.at(3));
        }
        const QStringList points = byPointsType(pointsType, tableNumber(total), tableNumber(perf), tableNumber(part));
        for (int i = 0; i < words.size(); ++i)
            addColumn(QStringLiteral("Aggregate ") + words.at(i), points.at(i));
    }
    if (header.isEmpty())
        return true;
    for (const QString &cell : getLmsSpecificHeaderTrailer(lmsType)) {
        if (!cell.trimmed().isEmpty())
            header << cell;
    }
    table.insert(0, header);
    if (lmsType == Canvas) {
        possible << QStringLiteral("(read only)") << QStringLiteral("(read only)");
        table.insert(1, possible);
    }
    return true;
}

bool DLExportData::feedRowsForLMSExport(unsigned int lmsType, Table &table, const Table &)
{
    const QString noScore = getLmsSpecificBlankScore(lmsType, settings->getUploadAbsentAsZero());
    const QString trailer = getLmsSpecificRowTrailer(lmsType);
    int next = table.size();
    for (const LMSEntry &entry : sortedRoster()) {
        QStringList row = getLmsSpecificRowPrefix(lmsType, entry.getFirstName(), entry.getLastName(),
                                                  entry.getStudentID(), entry.getFourth(), entry.getFifth());
        appendScores(row, entry.getLastName() + QStringLiteral(", ") + entry.getFirstName(),
                     entry.getStudentID().toLower(), QString(), noScore);
        if (!trailer.trimmed().isEmpty())
            row << trailer;
        table.insert(next++, row);
    }
    return true;
}

// ---- upload table --------------------------------------------------------------------------

bool DLExportData::getUploadScoresData(Table &table, Table &sessionInfo, const Table &selected, bool lastName,
                                       bool firstName, bool studentId, bool remoteId, int mode, int type)
{
    storeOptions(selected, lastName, firstName, studentId, remoteId, mode, type);
    feedUploadScoresHeader(table, sessionInfo);
    feedUploadScoresRows(table);
    return true;
}

bool DLExportData::feedUploadScoresHeader(Table &table, Table &sessionInfo)
{
    QStringList header = identityCells(QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                       QStringLiteral("Student ID"), QStringLiteral("Remote ID"));
    const QStringList words = uploadWords(pointsType);
    for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
        clsSession *s = getSession(it.key());
        if (!s || (entryMode != 0 && entryMode != 1))
            continue;
        QStringList info;
        getSessionInfo(s, info);
        if (entryMode == 0) {
            sessionInfo.insert(it.key(), info);
            for (const QString &word : words)
                header << QString::number(it.key()) + QLatin1Char('_') + word;
        } else {
            sessionInfo[it.key()] += info;
        }
    }
    if (entryMode == 1) {
        for (const QString &word : words)
            header << QStringLiteral("Aggregate_") + word;
    }
    if (!header.isEmpty())
        table.insert(0, header);
    return true;
}

bool DLExportData::feedUploadScoresRows(Table &table)
{
    return feedGeneralRows(table, QStringLiteral("NV"), settings->getCMS(), true);
}
