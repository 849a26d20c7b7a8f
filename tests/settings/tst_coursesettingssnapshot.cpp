#include "settings/coursesettingssnapshot.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QtTest>
#include <atomic>
#include <thread>

class TstCourseSettingsSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void followsAnnouncedChangesOnly()
    {
        tallomir::test::TempWorkFolder work;
        TallomirSettings settings(nullptr);
        CourseSettingsSnapshot snapshot(&settings);
        QCOMPARE(snapshot.getNumSig(), settings.getNumSig());
        QCOMPARE(snapshot.getNumBins(), settings.getNumBins());

        const unsigned sig = settings.getNumSig() == 5 ? 6 : 5;
        settings.setNumSig(sig);
        settings.setNumBins(7);
        settings.setOnlyRegistered(!settings.getOnlyRegistered());
        // Setters change memory only; the model sees the values once they are announced.
        QVERIFY(snapshot.getNumSig() != sig);
        settings.notifySettingsUpdated(true, true);
        QCOMPARE(snapshot.getNumSig(), sig);
        QCOMPARE(snapshot.getNumBins(), 7u);
        QCOMPARE(snapshot.getOnlyRegistered(), settings.getOnlyRegistered());

        const QString course = work.makeCourse("Bio");
        settings.setCurrentCoursePath(course);
        QCOMPARE(QDir(snapshot.getCurrentCoursePath()).absolutePath(), QDir(course).absolutePath());
    }

    void readableFromAnotherThreadDuringChanges()
    {
        tallomir::test::TempWorkFolder work;
        TallomirSettings settings(nullptr);
        CourseSettingsSnapshot snapshot(&settings);
        settings.setNumBins(9);
        settings.notifySettingsUpdated(false, false);
        std::atomic<bool> stop{false};
        std::atomic<int> bad{0};
        std::thread reader([&] {
            while (!stop.load()) {
                const unsigned v = snapshot.getNumBins();
                if (v != 3 && v != 9)
                    ++bad;
            }
        });
        for (int i = 0; i < 2000; ++i) {
            settings.setNumBins(i % 2 ? 3 : 9);
            settings.notifySettingsUpdated(false, false);
        }
        stop = true;
        reader.join();
        QCOMPARE(bad.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TstCourseSettingsSnapshot)
#include "tst_coursesettingssnapshot.moc"
