#pragma once

#include "../../sessionfiles/sessionfixtures.h"
#include "core/tallomirvariables.h"
#include "gui/gradebook/gradebookwindow.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QLocale>
#include <QSettings>
#include <QStandardItemModel>

#include <memory>

namespace tallomir::test {

// IDs of the fixture course's voters.
inline QString web36()
{
    return QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
}
inline QString web20()
{
    return QStringLiteral("0123456789ABCDEF0123");
}

// A working folder with course settings whose current course is "Bio".
struct GradebookFixture
{
    GradebookFixture()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        course = work.makeCourse(QStringLiteral("Bio"));
        settings->setCurrentCoursePath(course);
        settings->setCMS(1);
        settings->setUnregisteredShow(false);
        userStore = std::make_unique<QSettings>(work.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    }
    ~GradebookFixture()
    {
        window.reset();
        settings.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    GradebookWindowParts parts() const
    {
        GradebookWindowParts p;
        p.settings = settings.get();
        p.userStore = userStore.get();
        p.variables = variables.get();
        return p;
    }
    GradebookWindow *makeWindow()
    {
        window = std::make_unique<GradebookWindow>(parts());
        return window.get();
    }
    bool write(const QString &relative, const QByteArray &bytes) const
    {
        return writeAll(course + QLatin1Char('/') + relative, bytes);
    }

    // Two sessions, a roster of three and the registration, loan, removed,
    // web and cloud voters every grid case needs:
    //  older session (part 1):  A right, C loaned to s2 wrong, E loaned to
    //                           someone off the roster right, cloud voter right
    //  newer session (part 2, self-paced): A wrong, B, C (own), D (removed)
    //                           right, web voter wrong
    void writeCourse()
    {
        using sessionfixture::sessionXml;
        using sessionfixture::Vote;
        write(QStringLiteral("SessionData/L1703011000.xml"),
              sessionXml(1, {{Vote{"#0000000A", "A", ""}, Vote{"#0000000C", "B", "s2"}, Vote{"#0000000E", "A", "zed"},
                              Vote{"#" + web36(), "A", ""}}}));
        QByteArray newer =
            sessionXml(2, {{Vote{"#0000000A", "B", ""}, Vote{"#0000000B", "A", ""}, Vote{"#0000000C", "A", ""},
                            Vote{"#0000000D", "A", ""}, Vote{"#" + web20(), "B", ""}}});
        newer.replace("spp=\"false\"", "spp=\"true\"");
        write(QStringLiteral("SessionData/L1703081000.xml"), newer);
        write(QStringLiteral("roster.txt"), "Clark, Cy, s3\r\nAdams, Ann, S1, lms-1\r\nBrown, Bob, s2\r\n");
        write(QStringLiteral("SessionData/RemoteID.csv"), "\"#0000000A\",\"s1\"\r\n");
        write(QStringLiteral("SessionData/GradebookRemovedID.csv"), "\"#0000000D\"\r\n");
    }

    TempWorkFolder work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    std::unique_ptr<QSettings> userStore;
    std::unique_ptr<GradebookWindow> window;
    QString course;
};

// The texts of one grid row.
inline QStringList rowTexts(const QStandardItemModel *model, int row)
{
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts.append(model->index(row, c).data().toString());
    return texts;
}

} // namespace tallomir::test
