/*
 * Gives each student a short letter code and keeps track of which remote is registered to which
 * student. The order is initialize, which makes and shuffles the codes, then
 * loadRegisteredStudents and insertStudent, then restoreRegistrations, which reports what the file
 * held; writeOutData puts the result back. One mutex guards all the maps: methods ending in Locked
 * expect it to be held, and the public ones take it. Changes to registrations are collected as
 * reports under the lock and sent once it is released, so a receiver may call back into the
 * scheme.
 */
#include "model/rollcall/remotecodescheme.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "model/ivoteevents.h"
#include "model/remoteidfilehandler.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace {

const char kLetters[] = "ABCDE";

// Only radio remotes' registrations take part in the code scheme; longer web and
// cloud IDs and any other line stay as they are in the file.
const QRegularExpression &takenLinePattern()
{
    // Matches the whole line: eight upper-case hex digits and a student ID that is not empty, both
    // quoted. "#0012AB3F","smith" matches; a lower-case or longer remote ID does not.
    static const QRegularExpression re(QStringLiteral("\\A\"#[0-9A-F]{8,8}\",\".+\"\\z"));
    return re;
}

// The lines of a file's text, each with its own end ("\r" kept) but without
// "\n"; a final line end gives no empty last line.
QStringList splitLines(const QString &text)
{
    // "a\nb\n" splits into "a", "b" and an empty text, which is dropped; an empty file gives no
    // lines at all.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString withoutCR(const QString &line)
{
    return line.endsWith(QLatin1Char('\r')) ? line.left(line.size() - 1) : line;
}

} // namespace

// The generator is not owned and must outlive the scheme; passing a seeded one makes the code
// order repeatable.
RemoteCodeScheme::RemoteCodeScheme(IVoteEvents *voteEvents, QObject *parent, QRandomGenerator *random)
    : QObject(parent), m_voteEvents(voteEvents), m_random(random ? random : QRandomGenerator::global())
{}

RemoteCodeScheme::~RemoteCodeScheme()
{
    clear();
}

// Call it on a new or cleared scheme, because the codes are added to those already in the list.
void RemoteCodeScheme::initialize(unsigned int students)
{
    TMQ7_DEBUG() << "total students" << students;
    unsigned int length = 1;
    // A code has no two equal neighbours, which gives 5 choices for the first letter and 4 for
    // each further one: 5, 20, 80, 320 codes for lengths 1 to 4. 30 students need length 3, since
    // 20 is too few and 80 is enough.
    while (double(students) > 5.0 * std::pow(4.0, double(length - 1)))
        ++length;
    TMQ7_DEBUG() << "lenght of codes" << length;
    // Up to 5 students would fit into one letter; they get two, like classes of up to 20.
    if (length < 2)
        length = 2;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_codeLength = length;
    createCodesLocked(length);
    // A predictable order would let a student work out other students' codes.
    for (std::size_t i = 1; i < m_codeList.size(); ++i) {
        // Each place swaps with a random one from 0 up to itself; bounded() excludes its limit,
        // hence i + 1. This gives every order the same chance.
        const std::size_t j = m_random->bounded(quint32(i + 1));
        if (j != i)
            std::swap(m_codeList[i], m_codeList[j]);
    }
    m_nextCodeIndex = 0;
}

void RemoteCodeScheme::createCodes(const unsigned int &n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    createCodesLocked(n);
}

// Tries all 5^n letter strings and lets validateCodeLocked keep the usable ones: 20 of 25 for n =
// 2.
void RemoteCodeScheme::createCodesLocked(unsigned int n)
{
    TMQ7_DEBUG() << "n = " << n;
    const auto total = static_cast<unsigned long long>(std::pow(5.0, double(n)));
    std::string code(n, 'A');
    unsigned int valid = 0;
    for (unsigned long long i = 0; i < total; ++i) {
        // Reads i as a number in base 5, lowest digit first. With n = 2, i = 7 gives 7 % 5 = 2,
        // "C", then 1, "B": the code "CB".
        unsigned long long rest = i;
        for (unsigned int j = 0; j < n; ++j) {
            code[j] = kLetters[rest % 5];
            rest /= 5;
        }
        TMQ7_DEBUG() << "generated code #" << i << ":" << code.c_str();
        valid += validateCodeLocked(code.c_str(), n);
    }
    TMQ7_DEBUG() << "number of generated valid codes:" << valid;
}

unsigned int RemoteCodeScheme::validateCode(const char *code, const unsigned int &n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return validateCodeLocked(code, n);
}

// Also stores the code when it is valid; the result of 1 or 0 is meant for adding up.
unsigned int RemoteCodeScheme::validateCodeLocked(const char *code, unsigned int n)
{
    if (n > 0 && (!code || code[0] == '\0')) {
        TMQ7_DEBUG() << "code:" << code << "is NOT VALID";
        return 0;
    }
    for (unsigned int j = 1; j < n; ++j) {
        // "ABA" passes, "AAB" does not. As a result no code contains "DD", the pair that
        // checkForDeletion looks for. The test for the end character comes first and stops at a
        // text shorter than n.
        if (code[j] == '\0' || code[j] == code[j - 1]) {
            TMQ7_DEBUG() << "code:" << code << "is NOT VALID";
            return 0;
        }
    }
    const QString text = QString::fromLatin1(code, int(n));
    m_codeList.push_back(text);
    m_codeSet.insert(text);
    TMQ7_DEBUG() << "code:" << text << "is Valid";
    return 1;
}

void RemoteCodeScheme::loadRegisteredStudents(const QString &courseFolder)
{
    const QString path = RemoteIDFileHandler::filePath(courseFolder);
    QString text;
    const bool exists = QFileInfo::exists(path);
    if (exists && !tallomir::readTextFile(path, &text)) {
        // Without the file's lines a write-back could lose them: leave it alone.
        qCWarning(tmq7Category) << "remote IDs: cannot read" << path;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loadFailed = true;
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // A missing file also counts as loaded, with no lines, so that writeOutData may create it.
    m_loaded = true;
    for (const QString &rawLine : splitLines(text)) {
        const QString line = withoutCR(rawLine);
        if (!takenLinePattern().match(line).hasMatch())
            continue;
        QString remote;
        QString student;
        if (!RemoteIDFileHandler::parseLine(line, &remote, &student))
            continue;
        TMQ7_DEBUG() << "Matched RemoteID!";
        // Kept without the carriage return, the form in which writeOutData compares; these are the
        // lines it will replace.
        m_takenLines.insert(line);
        // Lets insertStudent tell that a student was in the file even if the remote is
        // unregistered in the meantime.
        m_loadedStudents.insert(student);
        m_remoteIDToStudentMap.insert(remote, student);
    }
}

// Hands out the next code of the shuffled list, so initialize must have run. Each successful call
// uses up a code, also for a student already known. When none is left, it returns a null text and
// leaves the card and the maps unchanged, though alreadyKnown is set.
QString RemoteCodeScheme::insertStudent(CardData &card, bool &alreadyKnown)
{
    const QString student = card.getStudentId().toLower();
    std::lock_guard<std::mutex> lock(m_mutex);
    alreadyKnown = m_rosterCardMap.contains(student) || m_loadedStudents.contains(student);
    if (m_nextCodeIndex >= m_codeList.size()) {
        qCWarning(tmq7Category) << "remote IDs: no code left for student" << card.getStudentId();
        return QString();
    }
    const QString code = m_codeList[m_nextCodeIndex++];
    card.setCode(code);
    m_codeToStudentMap.insert(code, student);
    m_studentToCodeMap.insert(student, code);
    if (alreadyKnown)
        TMQ7_DEBUG() << "Already registered student";
    m_rosterCardMap.insert(student, card);
    return code;
}

int RemoteCodeScheme::getCardCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rosterCardMap.size();
}

int RemoteCodeScheme::getCodeLength() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_codeLength);
}

// Counts students, not remotes: two remotes of one student count once, and registered students
// without a roster card are left out.
int RemoteCodeScheme::getRegisteredCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QSet<QString> students;
    for (const QString &student : m_remoteIDToStudentMap)
        if (m_rosterCardMap.contains(student))
            students.insert(student);
    return students.size();
}

// Announces the loaded registrations as if they had just been made. Students without a code are
// skipped, so their cards must be inserted first; their registrations stay in the map and are
// still written back.
void RemoteCodeScheme::restoreRegistrations()
{
    Reports reports;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The loop runs over a copy because its body inserts into the original map.
        const QMap<QString, QString> registrations = m_remoteIDToStudentMap;
        for (auto it = registrations.cbegin(); it != registrations.cend(); ++it) {
            const auto code = m_studentToCodeMap.constFind(it.value());
            if (code == m_studentToCodeMap.constEnd())
                continue;
            m_remoteIDToStudentMap.insert(it.key(), it.value());
            m_inputMap.remove(it.key());
            reports.push_back({true, code.value(), it.key()});
        }
    }
    send(reports);
}

// Unlike registerMatchedCode, this leaves the student's other remotes registered.
void RemoteCodeScheme::restoreRegistration(const QString &code, const QString &remote)
{
    Reports reports;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto student = m_codeToStudentMap.constFind(code);
        if (student == m_codeToStudentMap.constEnd())
            return;
        m_remoteIDToStudentMap.insert(remote, student.value());
        m_inputMap.remove(remote);
        reports.push_back({true, code, remote});
    }
    send(reports);
}

// True when the input so far ends in D and the new answer starts with D, as with "ABD" and "D".
bool RemoteCodeScheme::checkForDeletion(const QString &buffer, const QString &answer)
{
    if (buffer.isEmpty() || answer.isEmpty())
        return false;
    TMQ7_DEBUG() << "1:" << buffer.right(1) << "2:" << answer.left(1);
    const bool deletion = buffer.endsWith(QLatin1Char('D')) && answer.startsWith(QLatin1Char('D'));
    if (deletion)
        TMQ7_DEBUG() << "Unregister remote";
    return deletion;
}

void RemoteCodeScheme::registerMatchedCode(const QString &code, const QString &remote)
{
    Reports reports;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        registerMatchedCodeLocked(code, remote, reports);
    }
    send(reports);
}

// Gives the remote to the code's student and first undoes what stands against it: the remote's own
// earlier registration and one of another remote to this student. Receivers thus hear of the
// removals before the new registration. An unknown code changes nothing.
void RemoteCodeScheme::registerMatchedCodeLocked(const QString &code, const QString &remote, Reports &reports)
{
    const auto found = m_codeToStudentMap.constFind(code);
    if (found == m_codeToStudentMap.constEnd())
        return;
    const QString student = found.value();
    if (m_remoteIDToStudentMap.contains(remote))
        unregisterLocked(remote, reports);
    for (auto it = m_remoteIDToStudentMap.cbegin(); it != m_remoteIDToStudentMap.cend(); ++it) {
        if (it.value() == student) {
            // The key is copied because unregisterLocked erases the entry it lives in. The
            // iterator is no longer valid after that, so the loop must end here.
            const QString other = it.key();
            unregisterLocked(other, reports);
            break;
        }
    }
    m_remoteIDToStudentMap.insert(remote, student);
    reports.push_back({true, code, remote});
    m_inputMap.remove(remote);
}

void RemoteCodeScheme::unregister(const QClickerID &remote)
{
    Reports reports;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        unregisterLocked(remote, reports);
    }
    send(reports);
}

// Drops the remote's partial input in either case, but reports only if a registration was really
// removed.
void RemoteCodeScheme::unregisterLocked(const QString &remote, Reports &reports)
{
    const int removed = m_inputMap.remove(remote);
    TMQ7_DEBUG() << "removed" << removed << "items";
    if (m_remoteIDToStudentMap.remove(remote) > 0)
        reports.push_back({false, QString(), remote});
}

// Must be called without the mutex. The reports go out in the order they were collected; without a
// receiver they are dropped.
void RemoteCodeScheme::send(const Reports &reports)
{
    if (!m_voteEvents)
        return;
    for (const Report &r : reports) {
        if (r.registered)
            m_voteEvents->registerRemote(r.code, r.remote);
        else
            m_voteEvents->unregisterRemote(r.remote);
    }
}

// Replaces the lines taken over at loading with the current registrations and keeps the other
// lines. True also covers the cases with nothing to write; false means that the registrations did
// not reach the file.
bool RemoteCodeScheme::writeOutData(const QString &courseFolder)
{
    const QString path = RemoteIDFileHandler::filePath(courseFolder);
    QSet<QString> taken;
    QMap<QString, QString> registrations;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With no registrations there is nothing to lose, so a failed load alone is not an error
        // here.
        if (m_loadFailed && !m_remoteIDToStudentMap.isEmpty()) {
            qCWarning(tmq7Category) << "remote IDs: registrations not written, the file could not be read" << path;
            return false;
        }
        if (!m_loaded)
            return true; // a model that never loaded leaves the file as it is
        // Copies let the file work below run without the lock, so votes need not wait for the
        // disk.
        taken = m_takenLines;
        registrations = m_remoteIDToStudentMap;
    }
    TMQ7_DEBUG() << path;
    // Read again: lines added by others meanwhile are kept too.
    QString text;
    const bool exists = QFileInfo::exists(path);
    if (!exists && registrations.isEmpty())
        return true; // nothing to keep, nothing to add
    if (exists && !tallomir::readTextFile(path, &text)) {
        qCWarning(tmq7Category) << "remote IDs: cannot read" << path << "to write the registrations back";
        return false;
    }
    QString out;
    for (const QString &line : splitLines(text)) {
        // Lines taken over earlier are left out even if unchanged: registrations that still exist
        // are added again below, and removed ones disappear this way.
        if (taken.contains(withoutCR(line)))
            continue;
        // A kept line still has its own carriage return, so its line end stays as it was.
        out += line + QLatin1Char('\n');
    }
    for (auto it = registrations.cbegin(); it != registrations.cend(); ++it) {
        TMQ7_DEBUG() << "out remote:" << it.key() << "out nickname:" << it.value();
        out += RemoteIDFileHandler::formatLine(it.key(), it.value()) + QLatin1Char('\n');
    }
    QString error;
    if (!tallomir::writeTextFileAtomically(path, out, &error)) {
        qCWarning(tmq7Category) << "remote IDs: cannot write" << path << error;
        return false;
    }
    return true;
}

// Tells the event receiver nothing. With the code list empty, insertStudent finds no code until
// initialize runs again. Both load flags fall, so writeOutData leaves the file alone until the
// next load.
void RemoteCodeScheme::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rosterCardMap.clear();
    m_loadedStudents.clear();
    m_codeList.clear();
    m_codeSet.clear();
    m_inputMap.clear();
    m_codeToStudentMap.clear();
    m_studentToCodeMap.clear();
    m_remoteIDToStudentMap.clear();
    m_takenLines.clear();
    m_loaded = false;
    m_loadFailed = false;
}

QStringList RemoteCodeScheme::getCodes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QStringList codes;
    codes.reserve(int(m_codeList.size()));
    for (const QString &code : m_codeList)
        codes << code;
    return codes;
}

bool RemoteCodeScheme::hasCode(const QString &code) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codeSet.contains(code);
}

// Empty for a remote without pending input.
QString RemoteCodeScheme::getPartialCode(const QClickerID &remote) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inputMap.value(remote);
}

// The copy can be read without the lock and does not follow later changes.
QMap<QString, QString> RemoteCodeScheme::getRegistrations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_remoteIDToStudentMap;
}

// Lower-cased because insertStudent files the codes that way; an unknown student gives an empty
// text.
QString RemoteCodeScheme::getCode(const QString &studentID) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_studentToCodeMap.value(studentID.toLower());
}
