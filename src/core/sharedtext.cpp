#include "core/sharedtext.h"

#include <QSet>

#include <array>
#include <mutex>

namespace {

// Remote IDs and short answers; free texts are seldom repeated.
constexpr int kLongestShared = 24;
// A class's remotes and answers fit many times over.
constexpr int kMostShared = 8192;
// Copies each thread remembers in front of the table.
constexpr std::size_t kRecent = 256;

std::mutex &tableMutex()
{
    static std::mutex m;
    return m;
}

QSet<QString> &table()
{
    static QSet<QString> t;
    return t;
}

QString sharedInTable(const QString &text)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    QSet<QString> &t = table();
    const auto found = t.constFind(text);
    if (found != t.constEnd())
        return *found;
    if (t.size() >= kMostShared)
        t.clear();
    // The kept copy holds no spare room (number texts are made with some).
    QString kept = text;
    kept.squeeze();
    t.insert(kept);
    return kept;
}

} // namespace

namespace tallomir {

QString sharedText(const QString &text)
{
    if (text.isEmpty() || text.size() > kLongestShared)
        return text;
    // The copies this thread was handed last: a poll's remotes and answers
    // come back vote after vote without the table's lock.
    thread_local std::array<QString, kRecent> recent;
    QString &slot = recent[qHash(text) % kRecent];
    if (slot != text)
        slot = sharedInTable(text);
    return slot;
}

} // namespace tallomir
