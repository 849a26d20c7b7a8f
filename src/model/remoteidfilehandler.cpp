/*
 * Maps remotes to students in memory and edits the course's registration file. Loading splits the
 * text into lines, runs each through parseLine and fills one map per direction; the roster map is
 * filled separately by insertStudent and joined through the lower-case student ID. The append and
 * delete methods work on the file alone: they read its whole text, build a new one and replace the
 * file atomically. The maps do not follow such a change until loadRegisteredStudents runs again.
 */
#include "model/remoteidfilehandler.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"

#include <QFileInfo>

RemoteIDFileHandler::RemoteIDFileHandler(QObject *parent) : QObject(parent) {}

RemoteIDFileHandler::~RemoteIDFileHandler()
{
    clear();
}

QString RemoteIDFileHandler::filePath(const QString &courseFolder)
{
    return courseFolder + QStringLiteral("/SessionData/RemoteID.csv");
}

QString RemoteIDFileHandler::formatLine(const QString &remoteID, const QString &studentID)
{
    // Readers split the text at line feeds before they look at quotes, so a line break inside a
    // cell would cut the registration in two. A doubled quote is what parseLine turns back into
    // one: a"b is written as "a""b".
    auto quoted = [](QString text) {
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return text;
    };
    // The two-argument arg() fills both places in one pass, so a "%2" inside a remote ID is not
    // taken for a placeholder.
    return QStringLiteral("\"#%1\",\"%2\"").arg(quoted(remoteID), quoted(studentID));
}

bool RemoteIDFileHandler::parseLine(const QString &line, QString *remoteID, QString *studentID)
{
    // CSV cells: a quoted cell may hold commas and doubled quotes and reads
    // back whole; stray quotes in unquoted cells (older files) are dropped.
    QStringList cells;
    QString cell;
    bool inQuotes = false;
    // Remembers that the cell has had its opening quote, because an empty text alone does not
    // tell: after "" the cell is still empty, and a further quote must not open it again.
    bool quotedCell = false;
    const int n = line.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row stand for one character; the extra step skips the second,
                // which would otherwise close the cell.
                if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            if (cell.isEmpty() && !quotedCell) {
                inQuotes = true;
                quotedCell = true;
            }
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
            quotedCell = false;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            cell += c;
        }
    }
    // The last cell has no comma behind it and is added here. A line without a comma therefore
    // gives one cell and is refused, while "a," gives two, the second empty, and is accepted.
    cells << cell;
    if (cells.size() < 2)
        return false;
    QString id = cells.at(0);
    id.remove(QLatin1Char('#'));
    if (remoteID)
        *remoteID = id;
    if (studentID)
        *studentID = cells.at(1).toLower();
    return true;
}

// Adds to the maps without clearing them, so call clearRegistrations first for a fresh load. An
// unreadable file leaves them as they were, lines that do not parse are skipped, and for a
// repeated remote ID the later line decides the student.
void RemoteIDFileHandler::loadRegisteredStudents(const QString &courseFolder)
{
    QString text;
    if (!tallomir::readTextFile(filePath(courseFolder), &text))
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        TMQ7_DEBUG() << "Matched RemoteID!" << line;
        QString id;
        QString student;
        if (!parseLine(line, &id, &student))
            continue;
        m_remoteIDToStudentMap.insert(id, student);
        // The index operator creates the list at a student's first line; the check below keeps a
        // repeated line from listing the remote twice.
        QStringList &ids = m_studentRemoteIDsMap[student];
        if (!ids.contains(id))
            ids.append(id);
    }
    TMQ7_DEBUG() << m_remoteIDToStudentMap;
}

void RemoteIDFileHandler::clear()
{
    m_remoteIDToStudentMap.clear();
    m_studentRemoteIDsMap.clear();
    m_rosterCardMap.clear();
}

// Keeps the roster cards, so the file can be loaded again without inserting every student anew.
void RemoteIDFileHandler::clearRegistrations()
{
    m_remoteIDToStudentMap.clear();
    m_studentRemoteIDsMap.clear();
}

QString RemoteIDFileHandler::insertStudent(CardData &card)
{
    // The key is lower-case to match the student IDs that parseLine delivers; a second card for
    // the same student replaces the first.
    m_rosterCardMap.insert(card.getStudentId().toLower(), card);
    return card.getCode();
}

bool RemoteIDFileHandler::isRemoteIDRegistered(const QString &remoteID) const
{
    return m_remoteIDToStudentMap.contains(remoteID);
}

// True means that the remote is registered, even if its student has no roster card; card then
// keeps what the caller passed in. The given student ID is compared as it stands with a lower-case
// one, so pass it in lower case.
bool RemoteIDFileHandler::findStudentByRemoteID(const QString &remoteID, const QString &studentID, bool &sameStudent,
                                                CardData &card) const
{
    sameStudent = false;
    const auto it = m_remoteIDToStudentMap.constFind(remoteID);
    if (it == m_remoteIDToStudentMap.constEnd())
        return false;
    const QString registered = it.value().toLower();
    sameStudent = registered == studentID;
    const auto cardIt = m_rosterCardMap.constFind(registered);
    if (cardIt != m_rosterCardMap.constEnd())
        card = cardIt.value();
    return true;
}

// The list's keys come from parseLine, so the student ID must be lower-case here too. On false,
// remoteIDs is left untouched.
bool RemoteIDFileHandler::getRemoteIDs(const QString &studentID, QStringList &remoteIDs) const
{
    const auto it = m_studentRemoteIDsMap.constFind(studentID);
    if (it == m_studentRemoteIDsMap.constEnd())
        return false;
    remoteIDs = it.value();
    return true;
}

// A missing file counts as empty text and is created by the write.
bool RemoteIDFileHandler::appendLines(const QString &courseFolder, const QStringList &lines)
{
    const QString path = filePath(courseFolder);
    TMQ7_DEBUG() << path;
    QString text;
    if (QFileInfo::exists(path) && !tallomir::readTextFile(path, &text))
        return false; // never replace a file that could not be read
    // Without this, the first new line would be glued to a last line that lacks its line end.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return tallomir::writeTextFileAtomically(path, text);
}

bool RemoteIDFileHandler::appendRemoteID(const QString &courseFolder, const QClickerID &remoteID,
                                         const QString &studentID)
{
    TMQ7_DEBUG() << "Remote ID:" << remoteID << ", Student:" << studentID;
    return appendLines(courseFolder, {formatLine(remoteID, studentID)});
}

bool RemoteIDFileHandler::appendRemoteID(const QString &courseFolder, const QMap<QString, QString> &remoteIDToStudent)
{
    QStringList lines;
    for (auto it = remoteIDToStudent.cbegin(); it != remoteIDToStudent.cend(); ++it) {
        TMQ7_DEBUG() << "Remote ID:" << it.key() << ", Student:" << it.value();
        lines << formatLine(it.key(), it.value());
    }
    return appendLines(courseFolder, lines);
}

// Copies the file's lines except those of the given remote, and drops empty and repeated lines on
// the way. With appendStudent set, the remote's new registration goes last; null means delete
// only. An unreadable file ends the call before anything is written.
bool RemoteIDFileHandler::rewriteWithout(const QString &courseFolder, const QClickerID &remoteID,
                                         const QString *appendStudent)
{
    const QString path = filePath(courseFolder);
    TMQ7_DEBUG() << path;
    QString text;
    if (!tallomir::readTextFile(path, &text))
        return false;
    // The quotes, "#" and comma around the ID make the match cover the whole ID: removing 12
    // leaves the line of 123 in place.
    const QString search = QStringLiteral("\"#%1\",").arg(remoteID);
    QStringList retained;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Without the carriage return, the same line with either kind of line end is recognised as
        // a repeat.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        TMQ7_DEBUG() << line;
        if (line.isEmpty() || retained.contains(line) || line.contains(search))
            continue;
        retained << line;
    }
    // Added after the loop, since the search above would match this line as well.
    if (appendStudent)
        retained << formatLine(remoteID, *appendStudent);
    QString out;
    for (const QString &line : qAsConst(retained))
        out += line + QLatin1Char('\n');
    return tallomir::writeTextFileAtomically(path, out);
}

// The remote ID alone selects the lines, whichever student they name.
bool RemoteIDFileHandler::deleteExistingRemoteID(const QString &courseFolder, const QClickerID &remoteID,
                                                 const QString &)
{
    return rewriteWithout(courseFolder, remoteID, nullptr);
}

bool RemoteIDFileHandler::deleteExistingRemoteIDAndAppendNewRemoteID(const QString &courseFolder,
                                                                     const QClickerID &remoteID,
                                                                     const QString &studentID)
{
    return rewriteWithout(courseFolder, remoteID, &studentID);
}
