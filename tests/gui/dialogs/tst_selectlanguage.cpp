/*
 * Checks SelectLanguage, which either asks for a language or applies the stored one without
 * showing. It decides by comparing the build marker in the user's store with its own and by the
 * switch in the course settings, and sends closed() when the program may move on. The tests hand
 * it a temporary store and a fake for the course settings, then read the result from the default
 * locale, the translated texts and the counted writes. The process restarts itself with a pt_BR
 * locale before the tests run.
 */
#include "core/tallomirvariables.h"
#include "gui/dialogs/selectlanguage.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <unistd.h>

namespace {
// Counts its writes, so a test can tell a value that was left alone from one written again with
// the same content.
struct FakeCourseSettings : ILanguageSettings
{
    QString language;
    bool showSelection = false;
    int languageWrites = 0;
    int switchWrites = 0;
    QString getLanguage() const override { return language; }
    void setLanguage(const QString &l) override
    {
        language = l;
        ++languageWrites;
    }
    bool getShowLanguageSelection() const override { return showSelection; }
    void setShowLanguageSelection(bool show) override
    {
        showSelection = show;
        ++switchWrites;
    }
};

// A QLocale made without arguments is the application's default locale, which is what applying a
// language changes.
QString applied()
{
    return QLocale().name();
}

// Changing translators posts LanguageChange events. This delivers just those straight away, so
// texts can be compared without running the event loop.
void deliverLanguageChange()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}
} // namespace

class TstSelectLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Must come before init() opens the first store; it moves the user-scope INI files into a
        // temporary folder, away from the real settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }

    void init()
    {
        m_store = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("brantova"),
                                              QStringLiteral("tallomir"));
        // Each test opens the same file again, so markers written by the one before have to go.
        m_store->clear();
        m_course = FakeCourseSettings();
    }

    void cleanup() { m_store.reset(); }

    // Must stay the first test: the splash step runs once per process.
    void firstCallClosesSplashAndLogs()
    {
        tallomir::test::TempWorkFolder work(false);
        QPixmap picture(40, 40);
        picture.fill(Qt::blue);
        QSplashScreen splash(picture);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, &splash);
        QSignalSpy closed(&form, &SelectLanguage::closed);
        // Even a call that asks to hide runs the first-time step: the splash closes and the log
        // line is written, while the form stays hidden and closed() is not sent.
        form.setVisible(false);
        QVERIFY(!splash.isVisible());
        QVERIFY(!form.isVisible());
        QCOMPARE(closed.count(), 0);
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
        QVERIFY2(log.contains("SelectLanguage::showEvent(): first time entered at "), log.constData());
        QCOMPARE(log.count("first time entered"), 1);

        form.setVisible(false); // no second line
        QCOMPARE(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt"))).count("first time entered"), 1);
    }

    void formLayout()
    {
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("Tallomir Classic 7.19.0"));
        auto *combo = form.findChild<QComboBox *>(QStringLiteral("selectLanguage"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        // Each language in its own words; the setting keeps its stored values.
        QCOMPARE(combo->itemText(0), QStringLiteral("English"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Portugu\u00EAs"));
        // The data, not the shown text, is what gets stored: "Portuguese" stands behind the entry
        // that reads in its own language.
        QCOMPARE(combo->itemData(0).toString(), QStringLiteral("English"));
        QCOMPARE(combo->itemData(1).toString(), QStringLiteral("Portuguese"));
        QCOMPARE(form.buildMarker(), QStringLiteral("build124"));
        QVERIFY(form.windowFlags() & Qt::WindowContextHelpButtonHint);
    }

    // The form asks when the marker differs from build124 or when the switch is on. Only the row
    // with the same build and the switch off goes the silent way.
    void asksOrAppliesSilently_data()
    {
        QTest::addColumn<QString>("marker"); // empty: no key
        QTest::addColumn<bool>("showSelection");
        QTest::addColumn<bool>("asks");
        QTest::newRow("first start, switch off") << QString() << false << true;
        QTest::newRow("same build, switch off") << "build124" << false << false;
        QTest::newRow("new build, switch off") << "build123" << false << true;
        QTest::newRow("same build, switch on") << "build124" << true << true;
        QTest::newRow("empty marker") << "" << false << true;
    }
    void asksOrAppliesSilently()
    {
        QFETCH(QString, marker);
        QFETCH(bool, showSelection);
        QFETCH(bool, asks);
        // A null marker leaves the key out, while "" stores an empty value. Both are first starts
        // to the form, but they are different states of the store.
        if (!marker.isNull())
            m_store->setValue(QStringLiteral("language"), marker);
        m_course.showSelection = showSelection;
        m_course.language = QStringLiteral("Portuguese");
        // Starts from a known locale other than the stored language, so the check below shows
        // whether anything was applied.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QSignalSpy closed(&form, &SelectLanguage::closed);
        form.setProperty("visible", true); // as the state machine does
        QCOMPARE(form.isVisible(), asks);
        QCOMPARE(closed.count(), asks ? 0 : 1);
        // The silent path applies the stored language; asking applies nothing yet.
        QCOMPARE(applied(), asks ? QStringLiteral("en_US") : QStringLiteral("pt_BR"));
        QCOMPARE(m_course.languageWrites, 0);
        // Neither path writes the marker here; that happens when OK is pressed. A null marker
        // compares equal to the empty text read for an absent key.
        QCOMPARE(m_store->value(QStringLiteral("language")).toString(), marker);
        if (asks)
            QCOMPARE(form.findChild<QComboBox *>()->currentData().toString(), QStringLiteral("Portuguese"));
    }

    // Only Brazil's Portuguese maps to "Portuguese"; pt_PT gets English like the other locales
    // listed.
    void defaultLanguage_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("language");
        QTest::newRow("pt_BR") << "pt_BR"
                               << "Portuguese";
        QTest::newRow("pt_PT") << "pt_PT"
                               << "English";
        QTest::newRow("fr_FR") << "fr_FR"
                               << "English";
        QTest::newRow("en_US") << "en_US"
                               << "English";
        QTest::newRow("C") << "C"
                           << "English";
    }
    void defaultLanguage()
    {
        QFETCH(QString, system);
        QFETCH(QString, language);
        QCOMPARE(SelectLanguage::defaultLanguageFor(system), language);
    }

    void comboOffersSystemLanguageWhenNoneStored()
    {
        // This test program runs with a pt_BR system locale (see main).
        QCOMPARE(QLocale::system().name(), QStringLiteral("pt_BR"));
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QCOMPARE(form.defaultLanguage(), QStringLiteral("Portuguese"));
        form.setVisible(true); // first start: asks
        QCOMPARE(form.findChild<QComboBox *>()->currentData().toString(), QStringLiteral("Portuguese"));
        m_course.language = QStringLiteral("English");
        // The form is already visible, yet the call must read the settings again and move the
        // selection to the newly stored language.
        form.setVisible(true);
        QCOMPARE(form.findChild<QComboBox *>()->currentData().toString(), QStringLiteral("English"));
    }

    void okTheFirstTime_data()
    {
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<bool>("switchAfter");
        QTest::addColumn<int>("switchWrites");
        // With no language stored, OK also turns the switch off, which is one write. With one
        // stored before, the switch stays on and is not written.
        QTest::newRow("never chosen") << QString() << false << 1;
        QTest::newRow("chosen before") << "English" << true << 0;
    }
    void okTheFirstTime()
    {
        QFETCH(QString, storedBefore);
        QFETCH(bool, switchAfter);
        QFETCH(int, switchWrites);
        m_course.language = storedBefore;
        m_course.showSelection = true;
        // An older build's marker, so after OK the change to build124 can be seen.
        m_store->setValue(QStringLiteral("language"), QStringLiteral("build100"));
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QSignalSpy closed(&form, &SelectLanguage::closed);
        form.setVisible(true);
        QVERIFY(form.isVisible());
        SelectLanguage::chooseLanguage(form.findChild<QComboBox *>(), QStringLiteral("Portuguese"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(m_course.language, QStringLiteral("Portuguese"));
        QCOMPARE(m_course.showSelection, switchAfter);
        QCOMPARE(m_course.switchWrites, switchWrites);
        QCOMPARE(m_store->value(QStringLiteral("language")).toString(), QStringLiteral("build124"));
        QCOMPARE(applied(), QStringLiteral("pt_BR"));

        // The next start of the same build asks no more.
        m_course.showSelection = false;
        SelectLanguage next(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QSignalSpy nextClosed(&next, &SelectLanguage::closed);
        next.setVisible(true);
        QVERIFY(!next.isVisible());
        QCOMPARE(nextClosed.count(), 1);
    }

    // Three ways of hiding, all of which end in setVisible(false), must leave an asking form open.
    // It goes away through OK or its title bar instead.
    void hidingFromOutsideIsIgnored()
    {
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        form.setVisible(true);
        QVERIFY(form.isVisible());
        form.setVisible(false);
        QVERIFY(form.isVisible());
        form.hide();
        QVERIFY(form.isVisible());
        form.setProperty("visible", false);
        QVERIFY(form.isVisible());
    }

    void titleBarCloseMovesOnWithoutApplying()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QSignalSpy closed(&form, &SelectLanguage::closed);
        form.setVisible(true);
        // Picked but not confirmed, so the checks below can show that closing does not apply it.
        SelectLanguage::chooseLanguage(form.findChild<QComboBox *>(), QStringLiteral("Portuguese"));
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(applied(), QStringLiteral("en_US"));
        QCOMPARE(m_course.languageWrites, 0);
        // No marker is stored, so the next start will ask again.
        QVERIFY(!m_store->contains(QStringLiteral("language")));
    }

    void closingTheFormDoesNotEndTheProgram()
    {
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        form.setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton *>(QStringLiteral("OkButton"))->click(); });
        // By default Qt quits when the last window closes, and exec() would then return 0. Getting
        // 7 proves the loop was still running 300 ms later, after the form had gone.
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY(!form.isVisible());
    }

    void switchingLanguageChangesOpenWindows()
    {
        // A window that has nothing to do with the form; its Cancel text comes from Qt's own
        // catalogue, so that one must switch too.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons.show();
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        form.setVisible(true);
        auto *label = form.findChild<QLabel *>(QStringLiteral("label"));
        auto *combo = form.findChild<QComboBox *>();
        auto *cancel = buttons.button(QDialogButtonBox::Cancel);

        SelectLanguage::chooseLanguage(combo, QStringLiteral("Portuguese"));
        QVERIFY(form.setupLocaleFromUI());
        deliverLanguageChange();
        QCOMPARE(applied(), QStringLiteral("pt_BR"));
        QCOMPARE(label->text(), QStringLiteral("Selecione o idioma:"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancelar"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Tallomir Classic 7.19.0"));

        SelectLanguage::chooseLanguage(combo, QStringLiteral("English"));
        QVERIFY(form.setupLocaleFromUI());
        deliverLanguageChange();
        QCOMPARE(applied(), QStringLiteral("en_US"));
        QCOMPARE(label->text(), QStringLiteral("Select Language:"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Asked from the application directly, to show that no Portuguese catalogue is left
        // installed after the way back.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    void applyingTheStoredLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("labelText");
        QTest::newRow("Portuguese") << "Portuguese"
                                    << "pt_BR"
                                    << "Selecione o idioma:";
        QTest::newRow("English") << "English"
                                 << "en_US"
                                 << "Select Language:";
        // With nothing stored the system locale decides, and this process runs under pt_BR.
        QTest::newRow("none: system default") << ""
                                              << "pt_BR"
                                              << "Selecione o idioma:";
    }
    void applyingTheStoredLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(QString, labelText);
        m_course.language = stored;
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        QVERIFY(form.setupLocaleFromSettings());
        deliverLanguageChange();
        QCOMPARE(applied(), locale);
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label"))->text(), labelText);
        // Applying from the settings must only read: no language, switch or marker is written
        // back.
        QCOMPARE(m_course.languageWrites, 0);
        QCOMPARE(m_course.switchWrites, 0);
        QVERIFY(!m_store->contains(QStringLiteral("language")));
    }

    void unknownLanguageRemovesCataloguesAndKeepsLocale()
    {
        m_course.language = QStringLiteral("Portuguese");
        SelectLanguage form(qApp, m_store.get(), &m_course, &m_identity, nullptr);
        // Portuguese has to be in force first, or the removal checked below would have nothing to
        // remove.
        form.setupLocaleFromSettings();
        QCOMPARE(QCoreApplication::translate("SelectLanguage", "Select Language:"),
                 QStringLiteral("Selecione o idioma:"));
        m_course.language = QStringLiteral("Klingon");
        form.setupLocaleFromSettings();
        // For a name it does not know the form takes the catalogues out but leaves the locale as
        // it was, so texts are English while the locale is still pt_BR.
        QCOMPARE(applied(), QStringLiteral("pt_BR"));
        QCOMPARE(QCoreApplication::translate("SelectLanguage", "Select Language:"), QStringLiteral("Select Language:"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    void withTheCourseSettingsStore()
    {
        tallomir::test::TempWorkFolder work;
        TallomirSettings course(&m_identity);
        // Set on so that the check after OK shows the change: no language had been chosen in this
        // folder, so OK turns it off.
        course.setShowLanguageSelection(true);
        {
            SelectLanguage form(qApp, m_store.get(), &course, &m_identity, nullptr);
            form.setVisible(true);
            QVERIFY(form.isVisible());
            SelectLanguage::chooseLanguage(form.findChild<QComboBox *>(), QStringLiteral("Portuguese"));
            QVERIFY(form.clickOkButton());
        }
        QCOMPARE(course.getLanguage(), QStringLiteral("Portuguese"));
        QCOMPARE(course.getShowLanguageSelection(), false);

        // Changed behind the form's back, so the silent start must read the course settings and
        // not repeat the last choice.
        course.setLanguage(QStringLiteral("English"));
        SelectLanguage next(qApp, m_store.get(), &course, &m_identity, nullptr);
        QSignalSpy closed(&next, &SelectLanguage::closed);
        next.setVisible(true); // same build, switch off: silent
        QVERIFY(!next.isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(applied(), QStringLiteral("en_US"));
    }

    void withoutStoresNothingBreaks()
    {
        // Both stores are null here: asking, OK and closed() still have to work, with nothing to
        // read or write.
        SelectLanguage form(qApp, nullptr, static_cast<TallomirSettings *>(nullptr), &m_identity, nullptr);
        QSignalSpy closed(&form, &SelectLanguage::closed);
        form.setVisible(true); // no marker known: asks
        QVERIFY(form.isVisible());
        QVERIFY(form.clickOkButton());
        QCOMPARE(closed.count(), 1);
    }

private:
    // Declared before the store, so it is destroyed after it and the folder still exists when the
    // settings are last written.
    QTemporaryDir m_config;
    std::unique_ptr<QSettings> m_store;
    FakeCourseSettings m_course;
    TallomirVariables m_identity{nullptr};
};

int main(int argc, char *argv[])
{
    // The system locale is read once per process, and libraries loaded with the
    // program (WebKit's) read it before main: start again with pt_BR set.
    if (qgetenv("LC_ALL") != "pt_BR.UTF-8") {
        setenv("LC_ALL", "pt_BR.UTF-8", 1);
        setenv("LANG", "pt_BR.UTF-8", 1);
        // Replaces this process by the same program with the new environment. The condition above
        // is then false, so it happens once and does not loop.
        execv("/proc/self/exe", argv);
        // Reached only if execv() failed, as it does not return otherwise; the run then ends as
        // failed instead of testing under the wrong locale.
        return 127;
    }
    QApplication app(argc, argv);
    TstSelectLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_selectlanguage.moc"
