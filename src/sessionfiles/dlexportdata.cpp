/*
 * Builds grade tables from a course's sessions and roster in three forms: a general table, a
 * layout for the chosen LMS, and an upload table. loadCourseData() has to run first, as it fills
 * the sessions, roster, unregistered remotes and registration that the exports read. Each export
 * then clears the caller's table, keeps its options in members through storeOptions(), and feeds
 * the header before the rows. Header and row code read the same stored options, and appendScores()
 * supplies the score cells for all three forms, so column order has to stay the same on both
 * sides.
 */
#include "sessionfiles/dlexportdata.h"

#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/ilmsgradebook.h"
#include "sessionfiles/sessionpoints.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <algorithm>

using tallomir::scores::GradeCell;
using tallomir::scores::GradeRow;
using tallomir::scores::GradeSession;
using tallomir::scores::tableNumber;

namespace {

// Compared directly with the number from settings->getCMS(), so the values must not be renumbered.
// General and unlisted numbers take the default branches below.
enum LmsType : unsigned int { General = 1, Angel = 2, Blackboard = 3, Canvas = 4, D2L = 5, Moodle = 6, Sakai = 7 };

// The column words of a points type; an unknown type has no column.
QStringList pointsWords(int pointsType)
{
    // The order of the words must match the order of values in byPointsType(), because titles and
    // scores are paired by position.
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
    // Only the two-column type has shorter words; the others share those of the general table.
    if (pointsType == 3)
        return {QStringLiteral("Perf"), QStringLiteral("Part")};
    return pointsWords(pointsType);
}

// Total, performance, participation chosen by points type.
template <typename Cell>
QVector<Cell> byPointsType(int pointsType, const Cell &total, const Cell &perf, const Cell &part)
{
    // Gives as many values as pointsWords() gives words for the same type: type 3 yields
    // performance then participation, an unknown type yields nothing. The LMS header indexes these
    // values by word position and relies on equal lengths.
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

GradeRow textCells(const QStringList &texts)
{
    GradeRow cells;
    for (const QString &text : texts)
        cells << GradeCell(text);
    return cells;
}

QString quotedName(const QString &last, const QString &first)
{
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too. Last name O"Neil with first name Ann becomes "O""Neil, Ann", and the outer
    // quotes are part of the cell text.
    QString name = last + QStringLiteral(", ") + first;
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

// Only stores the pointers; nothing is read until loadCourseData(). The gradebook may be null, but
// settings is used without a check.
DLExportData::DLExportData(TallomirSettings *courseSettings, TallomirVariables *identity, ILmsGradebook *course,
                           QObject *parent)
    : QObject(parent), settings(courseSettings), variables(identity), gradebook(course)
{}

DLExportData::~DLExportData() = default;

void DLExportData::loadCourseData()
{
    // The gradebook's sessions are preferred. Without a gradebook, or when it has none to give,
    // the sessions are loaded from the current course folder.
    lectures = gradebook ? gradebook->sessions() : nullptr;
    if (!lectures) {
        // A reload replaces the earlier copy. As a child of this object it would otherwise stay in
        // memory until this object is destroyed.
        delete ownLectures;
        ownLectures = new clsLectures(settings->getCurrentCoursePath(), this);
        ownLectures->getSessionFileCount();
        ownLectures->loadSessions();
        lectures = ownLectures;
    }
    // Cleared first so that a load without a gradebook leaves no students or remotes of an earlier
    // course behind.
    unregisteredIds.clear();
    roster.clear();
    registration = nullptr;
    if (gradebook) {
        unregisteredIds = gradebook->unregisteredRemotes() + gradebook->unregisteredLongIds();
        registration = gradebook->registrationHandler();
        roster = gradebook->roster();
    }
}

int DLExportData::getSessionCount() const
{
    return lectures ? lectures->getSessionCount() : 0;
}

// Null when nothing is loaded or the index has no session, so callers have to check the result.
clsSession *DLExportData::getSession(int index) const
{
    return lectures ? lectures->getSessions().value(index) : nullptr;
}

QMap<int, QStringList> DLExportData::uploadTexts(const GradeTable &table)
{
    return table.toText(QStringLiteral("NV"));
}

QMap<int, QStringList> DLExportData::sessionTexts(const GradeTable &table)
{
    // Positions carry the meaning here: total possible, name, performance possible, participation
    // points, date, under the session's index.
    QMap<int, QStringList> texts;
    for (auto it = table.sessions.constBegin(); it != table.sessions.constEnd(); ++it)
        texts.insert(it.key(), {tableNumber(it->totalPossible), it->name, tableNumber(it->performancePossible),
                                tableNumber(it->participationPoints), it->date});
    return texts;
}

QString DLExportData::blankScore() const
{
    return getLmsSpecificBlankScore(settings->getCMS(), settings->getUploadAbsentAsZero());
}

QString DLExportData::getLmsSpecificBlankScore(unsigned int lmsType, bool absentAsZero)
{
    // The zero setting is tested first and overrides the LMS. Without it, Canvas gets two quote
    // characters as text, while Blackboard, D2L, Moodle and Sakai get truly empty text.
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

// The session must not be null; the callers in this class test it beforehand.
GradeSession DLExportData::getSessionInfo(clsSession *session)
{
    return GradeSession::make(
        session->getSessionName(), formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat),
        session->getTotalPointsPossible(), session->getPerformancePointsPossible(), session->getParticipationPoints());
}

// The header, identity and score helpers take their choices from these members, so this must run
// before them in every export. Mode 0 means a set of score columns per session, mode 1 one
// aggregate set; other modes produce no score columns.
void DLExportData::storeOptions(const Selection &selected, bool lastName, bool firstName, bool studentId, bool remoteId,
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
    // Sorts a copy, leaving the loaded roster in its own order.
    QList<LMSEntry> sorted = roster;
    std::sort(sorted.begin(), sorted.end(), LMSEntry::lessThanByLastAndFirstName);
    return sorted;
}

// The remote ID must stay last: feedGeneralRows() finds its cell by taking the last one of the
// identity part.
GradeRow DLExportData::identityCells(const QString &last, const QString &first, const QString &id,
                                     const QString &remote) const
{
    GradeRow cells;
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

QStringList DLExportData::identityHeader() const
{
    QStringList header;
    // Runs the titles through the same function as the row data, so hidden columns disappear from
    // both and the order cannot drift apart.
    for (const GradeCell &cell : identityCells(QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                               QStringLiteral("Student ID"), QStringLiteral("Remote ID")))
        header << cell.text();
    return header;
}

// Adds the voter's score cells to the row and returns the remote ID, without '#', from the first
// selected session that has one. For an unregistered voter the returned text is empty.
QString DLExportData::appendScores(GradeRow &row, bool unregistered, const QString &id)
{
    using tallomir::scores::PointsRules;
    using tallomir::scores::Voter;
    // Unregistered voters are looked up by remote ID, roster students by student ID; the caller
    // must pass the matching kind of id.
    const Voter voter = unregistered ? Voter::remote(id) : Voter::student(id);
    double perfSum = 0.0;
    double partSum = 0.0;
    bool present = false;
    QString found;
    for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
        const tallomir::scores::SessionPoints points =
            tallomir::scores::sessionPoints(PointsRules::Export, lectures, it.key(), voter, registration);
        present = present || points.present;
        if (points.present) {
            // Summed in both modes but used only for the aggregate. Sessions worth 3 + 1 and 2 +
            // 0.5 give performance 5, participation 1.5 and total 6.5.
            perfSum += points.performance;
            partSum += points.participation;
            if (!unregistered && found.isEmpty())
                found = QString(points.remoteKey).remove(QLatin1Char('#'));
        }
        if (entryMode != 0)
            continue;
        if (points.present)
            row += byPointsType(pointsType, GradeCell::number(points.total), GradeCell::number(points.performance),
                                GradeCell::number(points.participation));
        else
            row += byPointsType(pointsType, GradeCell::absent(), GradeCell::absent(), GradeCell::absent());
    }
    if (entryMode == 1) {
        // Someone present in none of the selected sessions gets absent cells, not zeros. Someone
        // who was present but earned nothing gets a real 0.
        if (present)
            row += byPointsType(pointsType, GradeCell::number(perfSum + partSum), GradeCell::number(perfSum),
                                GradeCell::number(partSum));
        else
            row += byPointsType(pointsType, GradeCell::absent(), GradeCell::absent(), GradeCell::absent());
    }
    return found;
}

// ---- general table -----------------------------------------------------------------------

bool DLExportData::getExportData(GradeTable &table, const Selection &selected, bool lastName, bool firstName,
                                 bool studentId, bool remoteId, int mode, int type)
{
    // Discards whatever the caller's table held, so a table can be reused between exports.
    table = GradeTable();
    storeOptions(selected, lastName, firstName, studentId, remoteId, mode, type);
    feedHeader(table);
    feedRows(table);
    return true;
}

bool DLExportData::feedHeader(GradeTable &table)
{
    QStringList header = identityHeader();
    const QStringList words = pointsWords(pointsType);
    if (entryMode == 0) {
        for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
            clsSession *s = getSession(it.key());
            if (!s)
                continue;
            // With points type 3, a session called Quiz gets a "Quiz Performance" and a "Quiz
            // Participation" column, each followed by the short date.
            for (const QString &word : words)
                header << s->getSessionName() + QLatin1Char(' ') + word + QLatin1Char(' ') + s->getSessionDateShort();
        }
    } else if (entryMode == 1) {
        for (const QString &word : words)
            header << QStringLiteral("Aggregate ") + word;
    }
    table.columns = header;
    return true;
}

bool DLExportData::feedRows(GradeTable &table)
{
    return feedGeneralRows(table, settings->getCMS(), false);
}

// Shared by the general and the upload table. Rows of unregistered remotes come first, then the
// roster by name. The upload flag decides whether unregistered rows are kept for Moodle and which
// ID Canvas and D2L students get.
bool DLExportData::feedGeneralRows(GradeTable &table, unsigned int lmsType, bool upload)
{
    // Moodle's grade import maps every row to a user and stops at one it
    // cannot map, so its file holds the roster's rows only.
    QStringList unregistered = !upload && lmsType == Moodle ? QStringList() : unregisteredIds;
    // Sorts as text, on a local copy.
    std::sort(unregistered.begin(), unregistered.end());
    for (const QString &id : unregistered) {
        // There is no name or student ID for such a voter, so the remote ID fills each identity
        // column that is shown.
        GradeRow row = identityCells(id, id, id, id);
        appendScores(row, true, id);
        table.rows << row;
    }
    // Applies to uploads only. A student whose fourth roster field is blank still falls back to
    // the student ID below.
    const bool lmsUserId = upload && (lmsType == Canvas || lmsType == D2L);
    for (const LMSEntry &entry : sortedRoster()) {
        // Registration and score lookups use the lower-case ID; the table cell keeps the roster's
        // spelling.
        const QString studentId = entry.getStudentID().toLower();
        QStringList remotes;
        if (registration)
            registration->getRemoteIDs(studentId, remotes);
        // The first registered remote, or empty text when the student has none or there is no
        // registration.
        const QString registered = remotes.value(0);
        const QString idCell =
            lmsUserId && !entry.getFourth().trimmed().isEmpty() ? entry.getFourth() : entry.getStudentID();
        GradeRow row = identityCells(entry.getLastName(), entry.getFirstName(), idCell, registered);
        // Has to be taken before the scores are appended, while the remote ID is still the last
        // cell. With all four identity columns shown it is 3; with last name and remote ID only,
        // it is 1.
        const int remoteCell = showRemoteId ? row.size() - 1 : -1;
        const QString found = appendScores(row, false, studentId);
        // A registered remote is kept as it is. The one found in the sessions only fills an empty
        // cell.
        if (remoteCell >= 0 && registered.isEmpty() && !found.isEmpty())
            row[remoteCell] = GradeCell(found);
        table.rows << row;
    }
    return true;
}

// ---- LMS grade-import layouts ---------------------------------------------------------------

QStringList DLExportData::getLmsSpecificHeader(unsigned int lmsType)
{
    // These titles stand above the cells of rowPrefix(), so a change in number or order has to be
    // made in both. An empty list makes feedHeaderForLMSExport() leave the columns unset.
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
    // The points possible are used by Sakai alone: "10" gives a title ending in " [10]".
    if (lmsType == D2L)
        return QStringLiteral(" Points Grade");
    if (lmsType == Sakai)
        return QStringLiteral(" [%1]").arg(pointsPossible);
    return QString();
}

// The D2L column is matched in each student row by the "#" from getLmsSpecificRowTrailer().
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
    // Reads the SIS setting on each call. The export loop calls rowPrefix() directly instead, with
    // the value it has already read.
    return rowPrefix(lmsType, first, last, id, fourth, fifth, lmsType == Canvas && clsGlobalSettingsXml::isFillSISID());
}

QStringList DLExportData::rowPrefix(unsigned int lmsType, const QString &first, const QString &last, const QString &id,
                                    const QString &fourth, const QString &fifth, bool fillSisId)
{
    switch (lmsType) {
    case Angel:
        return {quotedName(last, first), id};
    case Blackboard:
        return {last, first, id};
    case Canvas:
        // The roster's ID column under "ID", its SIS User ID under "SIS User ID":
        // Canvas gives the grade to the user those columns name.
        if (fillSisId)
            return {quotedName(last, first), fourth.trimmed(), fifth.trimmed(), id, QStringLiteral("My Course")};
        // The SIS User ID cell is left empty rather than dropped, so the login ID and section stay
        // under their titles.
        return {quotedName(last, first), fourth.trimmed(), QString(), id, QStringLiteral("My Course")};
    case D2L:
        // Removes '#' from the username, the character that D2L rows also use as their end marker.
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
    // Turns a date such as 3/4/2024 into 3_4_2024 for D2L titles; other layouts get the text
    // unchanged.
    QString name = text;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    return name;
}

bool DLExportData::getLmsExportData(GradeTable &table, const Selection &selected, bool lastName, bool firstName,
                                    bool studentId, bool remoteId, int mode, int type)
{
    table = GradeTable();
    storeOptions(selected, lastName, firstName, studentId, remoteId, mode, type);
    // Read once and handed to both steps, so header and rows are laid out for the same LMS.
    const unsigned int lmsType = settings->getCMS();
    feedHeaderForLMSExport(lmsType, table);
    feedRowsForLMSExport(lmsType, table);
    return true;
}

bool DLExportData::feedHeaderForLMSExport(unsigned int lmsType, GradeTable &table)
{
    QStringList header = getLmsSpecificHeader(lmsType);
    const QString noCell = QStringLiteral("\"\"");
    // Five cells, one for each leading Canvas column, so the points added later fall under their
    // score columns. The row is built for every layout but stored only for Canvas.
    GradeRow possible = textCells({QStringLiteral("\tPoints Possible"), noCell, noCell, noCell, noCell});
    const QStringList words = pointsWords(pointsType);
    // Adds the title and its points possible together, which keeps the two rows the same length.
    const auto addColumn = [&](const QString &title, double points) {
        header << title + getLmsSpecificHeaderPostFix(lmsType, tableNumber(points));
        possible << GradeCell::number(points);
    };
    if (entryMode == 0) {
        for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
            clsSession *s = getSession(it.key());
            if (!s)
                continue;
            const GradeSession info = getSessionInfo(s);
            // Recorded even for layouts without a header of their own, which leave this method
            // before any columns are set.
            table.sessions.insert(it.key(), info);
            const QString start = s->getSessionName() + QLatin1Char(' ');
            const QString date = QLatin1Char(' ') + getLmsSpecificSessionName(lmsType, s->getSessionDateShort());
            const QVector<double> points =
                byPointsType(pointsType, info.totalPossible, info.performancePossible, info.participationPoints);
            for (int i = 0; i < words.size(); ++i)
                addColumn(start + words.at(i) + date, points.at(i));
        }
    } else if (entryMode == 1) {
        // All selected sessions must be in the table before sessionSum() is taken, because the
        // aggregate's points possible come from that sum.
        for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
            if (clsSession *s = getSession(it.key()))
                table.sessions.insert(it.key(), getSessionInfo(s));
        }
        const GradeSession sum = table.sessionSum();
        const QVector<double> points =
            byPointsType(pointsType, sum.totalPossible, sum.performancePossible, sum.participationPoints);
        for (int i = 0; i < words.size(); ++i)
            addColumn(QStringLiteral("Aggregate ") + words.at(i), points.at(i));
    }
    if (header.isEmpty())
        return true;
    for (const QString &cell : getLmsSpecificHeaderTrailer(lmsType)) {
        if (!cell.trimmed().isEmpty())
            header << cell;
    }
    table.columns = header;
    if (lmsType == Canvas) {
        // These two cells belong under Canvas's trailing "Current Score" and "Final Score"
        // columns. The row goes in before the student rows, so it is the first one in the table.
        possible << GradeCell(QStringLiteral("(read only)")) << GradeCell(QStringLiteral("(read only)"));
        table.rows << possible;
    }
    return true;
}

// Writes roster students only; unregistered remotes are left out. The leading cells come from the
// LMS layout, so the show-name and show-ID options have no effect here.
bool DLExportData::feedRowsForLMSExport(unsigned int lmsType, GradeTable &table)
{
    const QString trailer = getLmsSpecificRowTrailer(lmsType);
    // The settings file once per export, not once per student.
    const bool fillSisId = lmsType == Canvas && clsGlobalSettingsXml::isFillSISID();
    for (const LMSEntry &entry : sortedRoster()) {
        GradeRow row = textCells(rowPrefix(lmsType, entry.getFirstName(), entry.getLastName(), entry.getStudentID(),
                                           entry.getFourth(), entry.getFifth(), fillSisId));
        // The returned remote ID is ignored, as these layouts have no remote column.
        appendScores(row, false, entry.getStudentID().toLower());
        if (!trailer.trimmed().isEmpty())
            row << GradeCell(trailer);
        table.rows << row;
    }
    return true;
}

// ---- upload table --------------------------------------------------------------------------

bool DLExportData::getUploadScoresData(GradeTable &table, const Selection &selected, bool lastName, bool firstName,
                                       bool studentId, bool remoteId, int mode, int type)
{
    table = GradeTable();
    storeOptions(selected, lastName, firstName, studentId, remoteId, mode, type);
    feedUploadScoresHeader(table);
    feedUploadScoresRows(table);
    return true;
}

bool DLExportData::feedUploadScoresHeader(GradeTable &table)
{
    QStringList header = identityHeader();
    const QStringList words = uploadWords(pointsType);
    for (auto it = selectedSessions.constBegin(); it != selectedSessions.constEnd(); ++it) {
        clsSession *s = getSession(it.key());
        if (!s || (entryMode != 0 && entryMode != 1))
            continue;
        // Session details are stored in both modes, so an aggregate upload still carries its
        // sessions although they get no columns.
        table.sessions.insert(it.key(), getSessionInfo(s));
        if (entryMode == 0) {
            for (const QString &word : words)
                header << QString::number(it.key()) + QLatin1Char('_') + word;
        }
    }
    if (entryMode == 1) {
        for (const QString &word : words)
            header << QStringLiteral("Aggregate_") + word;
    }
    table.columns = header;
    return true;
}

bool DLExportData::feedUploadScoresRows(GradeTable &table)
{
    // With the upload flag set, unregistered remotes are included for Moodle too, and Canvas and
    // D2L students go under their LMS user ID when the roster has one.
    return feedGeneralRows(table, settings->getCMS(), true);
}
