/*
 * Supplies the settings page tests with a settings store in a temporary folder, and with fakes
 * that write each recorded call into a list of strings. The fixture controls the order in which
 * the store and the variables it points to are created and destroyed.
 */
#pragma once

#include "core/tallomirvariables.h"
#include "gui/settingswindow/settingswidgetpeers.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/instructorregistrationhook.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QLocale>
#include <QStringList>

#include <memory>

namespace tallomir::test {

// A working folder with a settings store whose defaults are loaded.
struct SettingsFixture
{
    // The first-read state is static and would carry over from the previous fixture, so it is
    // reset before a new store is built.
    SettingsFixture()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
    }
    ~SettingsFixture()
    {
        // The store goes first, while the variables it was given still exist; then the static
        // pointer to them is cleared.
        settings.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Makes Classes/<name> the current course; returns its path.
    QString useCourse(const QString &name)
    {
        const QString path = work.makeCourse(name);
        settings->setCurrentCoursePath(path);
        return path;
    }

    // Declared first and so destroyed last, after the objects that work in the folder.
    TempWorkFolder work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
};

struct FakeRenamer : ICourseRenamer
{
    // Returned by safeRename, so a test can choose the outcome; the list rename returns 0
    // regardless.
    int answer = 0;
    QStringList calls;
    int safeRename(QString oldName, QString newName) override
    {
        calls << QStringLiteral("safeRename %1 -> %2").arg(oldName, newName);
        return answer;
    }
    int renameCourseInCourseList(QString oldName, QString newName) override
    {
        calls << QStringLiteral("list %1 -> %2").arg(oldName, newName);
        return 0;
    }
};

struct FakeToolbar : IToolbarSizeStyle
{
    QStringList calls;
    void switchSmallStyle() override { calls << QStringLiteral("small"); }
    void switchNormalStyle() override { calls << QStringLiteral("normal"); }
};

struct FakeRegistration : IRegistrationSender, IInstructorRegistrationHook
{
    QStringList calls;
    void sendRegistrationInfoInBackground(bool showMessage, bool force) override
    {
        // The flags are written as digits, for example "send 1 0".
        calls << QStringLiteral("send %1 %2").arg(showMessage).arg(force);
    }
    void updateCourseList(bool send) override { calls << QStringLiteral("courses %1").arg(send); }
    void courseAdded(const QString &) override {}
    void courseRemoved(const QString &) override {}
};

} // namespace tallomir::test
