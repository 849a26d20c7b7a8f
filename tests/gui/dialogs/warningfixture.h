/*
 * Sets up a course on disk and the settings that point to it, for tests of the multiple clickers
 * warning. A test constructs the fixture, calls write() with the wanted kind of sessions, and only
 * then makes the window, which works on the fixture's settings and variables. A separate event
 * filter counts how often a widget is shown.
 */
#pragma once

#include "core/tallomirvariables.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/sessionfixtures.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QEvent>
#include <QObject>
#include <QStringList>

#include <memory>

namespace warningfixture {

// What the course's stored sessions hold.
enum Course {
    NoSessions = 0,
    // Only the older session has a student answering with two of their remotes.
    OlderDuplicatesOnly = 1,
    // Both sessions have such students.
    Duplicates = 2,
};

// Builds one question in which each given remote answers A. The same student counts as a duplicate
// when two of the IDs are registered to them.
inline QByteArray namedSession(const QString &name, const QStringList &ids)
{
    QVector<sessionfixture::Vote> votes;
    for (const QString &id : ids)
        votes.append({QLatin1Char('#') + id, QStringLiteral("A"), QString()});
    QByteArray xml = sessionfixture::sessionXml(1, {votes});
    // The name gets in by replacing the empty ssnn attribute that sessionXml() writes. If that
    // text were not found, the session would stay without a name.
    xml.replace("ssnn=\"\"", QStringLiteral("ssnn=\"%1\"").arg(name).toUtf8());
    return xml;
}

// A course with a General roster: iquillan has two remotes, jdoe two, ppoe three.
class Fixture
{
public:
    Fixture()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        // The settings take a raw pointer to the variables, so the variables must be made first.
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        course = work.makeCourse(QStringLiteral("Biology"));
    }

    // Returns false as soon as one file fails; the && chain then skips the later writes. The
    // settings are changed in either case, so callers must check the result.
    bool write(int kind)
    {
        using tallomir::test::writeAll;
        // The roster has the ID as IQuillan and the registrations have iquillan, so the two match
        // only when case is ignored.
        bool ok = writeAll(course + QStringLiteral("/roster.txt"),
                           "! Lastname, Firstname, StudentID\r\nQuillan, Ivo, IQuillan\r\nDoe, Jane, jdoe\r\n"
                           "Poe, Pam, ppoe\r\n");
        QStringList lines;
        const QList<QPair<QString, QString>> registrations = {
            {"0000000A", "iquillan"}, {"0000000B", "iquillan"}, {"0000000C", "jdoe"}, {"0000000D", "jdoe"},
            {"00000011", "ppoe"},     {"00000012", "ppoe"},     {"00000013", "ppoe"}};
        for (const auto &r : registrations)
            lines.append(RemoteIDFileHandler::formatLine(r.first, r.second));
        ok = ok &&
             writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), (lines.join("\r\n") + "\r\n").toUtf8());
        if (kind != NoSessions) {
            // With Duplicates, 0A and 0B are both iquillan's and 11, 12 and 13 are all ppoe's. The
            // other list has one remote for each of three students, hence no duplicate.
            const QStringList newest = kind == Duplicates
                                           ? QStringList({"0000000A", "0000000B", "00000013", "00000011", "00000012"})
                                           : QStringList({"0000000A", "0000000C", "00000011"});
            ok = ok && writeAll(course + QStringLiteral("/SessionData/L1703081000.xml"),
                                namedSession(QStringLiteral("Week 2"), newest));
            // The digits in the file name make this the older session. 0C and 0D both belong to
            // jdoe, so it holds duplicates whenever sessions are written.
            ok = ok && writeAll(course + QStringLiteral("/SessionData/L1703011000.xml"),
                                namedSession(QStringLiteral("Week 1"), {"0000000C", "0000000D", "0000000A"}));
        }
        settings->setCurrentCoursePath(course);
        settings->setCMS(1);
        return ok;
    }

    // The caller owns the window and must destroy it before the fixture. If a parent is passed,
    // the window must also go before that parent, or it would be deleted twice.
    std::unique_ptr<MultipleClickersWarning> makeWarning(QWidget *parent = nullptr)
    {
        return std::make_unique<MultipleClickersWarning>(nullptr, nullptr, nullptr, settings.get(), nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr, variables.get(), nullptr,
                                                         parent);
    }

    // Members are destroyed in reverse order: the settings go before the variables they point to,
    // and the work folder outlives both.
    tallomir::test::TempWorkFolder work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    QString course;
};

// Counts the times a widget is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QObject *watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false lets the event go on to the watched widget, so counting does not change
        // its behaviour.
        return false;
    }
};

} // namespace warningfixture
