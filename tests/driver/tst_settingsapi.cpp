/*
 * Checks which values the driver's settings object hands out at start-up: its built-in defaults,
 * values stored through its setters, and values taken over from a course settings object. Each
 * test builds its own instance, so values set in one do not reach the next. The course test also
 * touches static state in the global settings class, which it resets before and after its checks.
 */
#include "core/tallomirvariables.h"
#include "debugcapture.h"
#include "driver/settingsapi.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

class TstSettingsAPI : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        // The unique_ptr owns what the factory returns, and QVERIFY leaves the test on null before
        // the first dereference.
        std::unique_ptr<ISettingsAPI> s = getConcreteISettingsAPI();
        QVERIFY(s);
        QCOMPARE(int(s->getFrequencyInit(1)), int('A'));
        QCOMPARE(int(s->getFrequencyInit(2)), int('A'));
        QCOMPARE(s->getScanTime(), 3);
        QCOMPARE(s->getDoubleClickTime(), 250);
        QCOMPARE(s->getWelcomeMessageScreenInit(1), std::string("Tallomir System"));
        QCOMPARE(s->getWelcomeMessageScreenInit(2), std::string());
        QCOMPARE(s->getInstructorRemoteIdInit(), std::string());
        QCOMPARE(s->getWelcomeMessageRemoteInit(), std::string("WELCOME"));
        // Multiple choice until the first vote starts.
        QCOMPARE(int(s->getVoteMode()), 102);
    }

    void invalidIndexes_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        // 255 is the largest value that survives the cast to unsigned char below, so it arrives
        // unchanged.
        QTest::newRow("255") << 255;
    }
    void invalidIndexes()
    {
        QFETCH(int, n);
        SettingsAPI s;
        // Both slots get values other than the fallbacks, so 'A' and the empty line below cannot
        // come from a stored setting.
        s.setFrequenciesInit('C', 'D');
        s.setWelcomeMessageScreenInit("one", "two");
        drivertest::DebugCapture capture;
        QCOMPARE(int(s.getFrequencyInit((unsigned char)n)), int('A'));
        QCOMPARE(s.getWelcomeMessageScreenInit((unsigned char)n), std::string());
        QCOMPARE(capture.count("SettingsAPI::getFrequency(): Invalid frequencyNumber"), 1);
        QCOMPARE(capture.count("SettingsAPI::getWelcomeMessageScreenInit(): Invalid lineNumber"), 1);
    }

    void settersStoreUnchecked()
    {
        SettingsAPI s;
        // Neither letter is refused or changed here: 'z' comes back in lower case.
        s.setFrequenciesInit('Z', 'z');
        s.setWelcomeMessageScreenInit("first", "second");
        s.setInstructorRemoteIdInit("12345670");
        s.setWelcomeMessageRemoteInit("HI");
        s.setVoteMode(IVoteConstants::SelfPaced);
        QCOMPARE(int(s.getFrequencyInit(1)), int('Z'));
        QCOMPARE(int(s.getFrequencyInit(2)), int('z'));
        QCOMPARE(s.getWelcomeMessageScreenInit(1), std::string("first"));
        QCOMPARE(s.getWelcomeMessageScreenInit(2), std::string("second"));
        QCOMPARE(s.getInstructorRemoteIdInit(), std::string("12345670"));
        QCOMPARE(s.getWelcomeMessageRemoteInit(), std::string("HI"));
        QCOMPARE(int(s.getVoteMode()), 106);
    }

    void fromCourseSettings()
    {
        tallomir::test::TempWorkFolder work;
        clsGlobalSettingsXml::resetFirstReadCheck();
        TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
        TallomirSettings course(&variables);
        QVERIFY(course.setFrequency1(QChar('C')));
        QVERIFY(course.setFrequency2(QChar('B')));
        // Given in lower case on purpose: the id is expected back as ABCDEF01.
        course.setInstructorRemote("abcdef01");
        course.setWelcomeMessage("HELLO");

        SettingsAPI s(&course);
        QCOMPARE(int(s.getFrequencyInit(1)), int('C'));
        QCOMPARE(int(s.getFrequencyInit(2)), int('B'));
        QCOMPARE(s.getInstructorRemoteIdInit(), std::string("ABCDEF01"));
        QCOMPARE(s.getWelcomeMessageRemoteInit(), std::string("HELLO"));
        // Compared with the course's own value, not a literal, so the check does not depend on the
        // course default.
        QCOMPARE(s.getScanTime(), course.getScanTime());
        // The course settings hold no display lines or double-click time.
        QCOMPARE(s.getWelcomeMessageScreenInit(1), std::string("Tallomir System"));
        QCOMPARE(s.getWelcomeMessageScreenInit(2), std::string());
        QCOMPARE(s.getDoubleClickTime(), 250);
        // The variables object is a local of this test, so the static class must not keep a
        // pointer to it after the return.
        clsGlobalSettingsXml::setVariables(nullptr);
        clsGlobalSettingsXml::resetFirstReadCheck();
    }
};

QTEST_GUILESS_MAIN(TstSettingsAPI)
#include "tst_settingsapi.moc"
