/*
 * Checks which pictures Screenshot writes into a course's Images folder, under which names and in
 * which sizes. A Session supplies the settings, the vote stack and the course folder, and runPoll
 * adds finished polls, which move the question number on. Taking a picture and writing it are
 * separate steps, so the tests call flush() or destroy the Screenshot before they look at the
 * folder. Other tests cover the picture kept in memory for the upload, and the handling of failed
 * grabs and failed writes.
 */
#include "gui/screenshot/screenshot.h"
#include "sessionfiles/storingfixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

using storingtest::Session;

namespace {

// Sorted by name, so the order in which the pictures were written does not matter. Only plain
// files count: a folder named like a picture is left out, and a missing Images folder gives an
// empty list.
QStringList pictures(const Session &s)
{
    return QDir(s.course + QStringLiteral("/Images")).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

// The suffix carries everything after the session name, for example "_Q1.jpg".
QString picture(const Session &s, const QString &suffix)
{
    return s.course + QStringLiteral("/Images/") + Session::sessionName() + suffix;
}

} // namespace

class TestScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void picturePath_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("number");
        QTest::addColumn<int>("demographic");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");
        // A question picture has no demographic part in its name, nor has a plain chart.
        QTest::newRow("question") << int(IScreenshot::QuestionShot) << 3u << 0 << ""
                                  << "L1607121030_Q3.jpg";
        QTest::newRow("chart") << int(IScreenshot::ChartShot) << 3u << 0 << ""
                               << "L1607121030_C3.jpg";
        // Question 4, demographic 2 and identifier 7 become _C4_D2_ID7.
        QTest::newRow("demographics") << int(IScreenshot::DemographicsChartShot) << 4u << 2 << "7"
                                      << "L1607121030_C4_D2_ID7.jpg";
        // Each character that could form a path, and the space, turns into an underscore: "../../"
        // gives six of them, then "x y" gives x_y.
        QTest::newRow("identifier cannot leave the folder")
            << int(IScreenshot::DemographicsChartShot) << 4u << 2 << "../../x y"
            << "L1607121030_C4_D2_ID______x_y.jpg";
    }

    // The path is computed from the arguments alone, so no session or folder is needed.
    void picturePath()
    {
        QFETCH(int, type);
        QFETCH(unsigned, number);
        QFETCH(int, demographic);
        QFETCH(QString, identifier);
        QFETCH(QString, name);
        DemographicsQuestion q;
        q.identifier = identifier;
        QCOMPARE(Screenshot::picturePath(QStringLiteral("/c"), QStringLiteral("L1607121030"),
                                         IScreenshot::ShotType(type), number, demographic, q),
                 QStringLiteral("/c/Images/") + name);
        // Without a course there is no place for a picture, and the result is empty rather than a
        // path starting at the root.
        QCOMPARE(Screenshot::picturePath(QString(), QStringLiteral("L1607121030"), IScreenshot::ShotType(type), number,
                                         demographic, q),
                 QString());
    }

    // A pixmap grabbed on a scaled screen is brought back to one pixel per point before it is
    // saved, so the picture size does not depend on the screen.
    void chartPictureAtOnePixelPerPoint()
    {
        QPixmap rendered(900, 600);
        rendered.fill(Qt::blue);
        // Changes only how the pixels are interpreted: 900 by 600 pixels at 1.5 cover 600 by 400
        // points.
        rendered.setDevicePixelRatio(1.5);
        const QPixmap saved = Screenshot::toDeviceIndependent(rendered);
        QCOMPARE(saved.size(), QSize(600, 400));
        QCOMPARE(saved.devicePixelRatio(), 1.0);
        // With a ratio of 1 the size must stay as it is.
        QPixmap plain(300, 200);
        QCOMPARE(Screenshot::toDeviceIndependent(plain).size(), QSize(300, 200));
    }

    // Follows one question through its life: the question picture at the start, then the charts
    // once the poll is on the stack.
    void questionAndChartPictures()
    {
        Session s;
        Screenshot shot(s.settings.get(), s.stack.get());
        QLabel chart(QStringLiteral("chart"));
        chart.resize(200, 120);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        shot.takeScreenshotChartWindow(&chart); // no poll yet: nothing
        // The question picture is taken before its poll is recorded, so with no polls yet it
        // already gets number 1.
        QVERIFY(shot.takeScreenshotOnStart(&chart, false));
        shot.flush();
        QCOMPARE(pictures(s), QStringList{Session::sessionName() + "_Q1.jpg"});
        const QImage question(picture(s, "_Q1.jpg"));
        QVERIFY(!question.isNull());
        // The grabbed picture also stays in memory, at the size that was written.
        QCOMPARE(question.size(), shot.questionScreenshot.size());

        // Now the stack holds one poll, and the chart that follows is numbered 1 like its
        // question.
        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        shot.takeScreenshotChartWindow(&chart);
        DemographicsQuestion demographic;
        demographic.identifier = QStringLiteral("7");
        shot.takeScreenshotChartWindowAfterApplyDemographics(&chart, 1, 2, demographic);
        // Question number 0 stands for no poll, so this call must not add a file such as
        // _C0_D2_ID7.jpg.
        shot.takeScreenshotChartWindowAfterApplyDemographics(&chart, 0, 2, demographic); // no poll: nothing
        shot.flush();
        // In name order the dot sorts before the underscore, which puts _C1.jpg ahead of
        // _C1_D2_ID7.jpg.
        QCOMPARE(pictures(s),
                 (QStringList{Session::sessionName() + "_C1.jpg", Session::sessionName() + "_C1_D2_ID7.jpg",
                              Session::sessionName() + "_Q1.jpg"}));
        QCOMPARE(QImage(picture(s, "_C1.jpg")).size(), QSize(200, 120));
    }

    // When the alert is up the picture is not written; the session name and question number are
    // stored, and a later call writes the picture under those.
    void frequencyAlertDefersTheQuestionPicture()
    {
        Session s;
        Screenshot shot(s.settings.get(), s.stack.get());
        QLabel window(QStringLiteral("toolbar"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        shot.takeScreenshotOnStartFromStoredData(&window); // nothing stored yet
        shot.flush();
        QVERIFY(pictures(s).isEmpty());
        // The window was grabbed even though there was nothing to write.
        QVERIFY(!shot.questionScreenshot.isNull());

        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        // Returns false because the picture is deferred. One poll has finished, so the number
        // stored is 2.
        QVERIFY(!shot.takeScreenshotOnStart(&window, true));
        shot.flush();
        QVERIFY(pictures(s).isEmpty());
        QCOMPARE(shot.storedQuestionNumber(), 2u);
        QCOMPARE(shot.storedSessionName(), Session::sessionName());

        // Session name and poll count both move on before the picture is taken, to prove that the
        // stored values are used and not the current ones.
        s.settings->setSessionName(QStringLiteral("L9912312359"));
        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        shot.takeScreenshotOnStartFromStoredData(&window);
        shot.flush();
        // With the current values the name would have started with L9912312359 and ended in _Q3.
        QCOMPARE(pictures(s), QStringList{Session::sessionName() + "_Q2.jpg"});
    }

    // In a self-paced session the charts are grabbed, while each question gets a ready-made
    // picture because no single question window exists to grab.
    void selfPacedCharts()
    {
        Session s;
        Screenshot shot(s.settings.get(), s.stack.get());
        QLabel c0(QStringLiteral("0")), c1(QStringLiteral("1")), c2(QStringLiteral("2"));
        for (QLabel *c : {&c0, &c1, &c2}) {
            c->resize(100, 80);
            c->show();
        }
        // Keyed by question number; the entry at 0 belongs to no question and must produce no
        // file.
        QMap<int, QLabel *> charts{{0, &c0}, {1, &c1}, {2, &c2}};
        shot.takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(charts); // empty stack: nothing
        shot.flush();
        QVERIFY(pictures(s).isEmpty());

        modeltest::TestSppProgress progress;
        // A session of two questions, hence two charts and two question pictures below.
        s.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 2, 7, &progress);
        shot.takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(charts);
        shot.flush();
        const QString n = Session::sessionName();
        QCOMPARE(pictures(s), (QStringList{n + "_C1.jpg", n + "_C2.jpg", n + "_Q1.jpg", n + "_Q2.jpg"}));
        // This size comes from the ready-made picture; the charts were 100 by 80.
        QCOMPARE(QImage(picture(s, "_Q2.jpg")).size(), QSize(262, 177));
    }

    // The cloud upload gets the question picture as JPEG, or nothing.
    void questionPictureAsJpeg()
    {
        Session s;
        Screenshot shot(s.settings.get(), s.stack.get());
        // Before anything was grabbed the result is empty, not an encoded blank picture.
        QVERIFY(shot.questionPictureJpeg().isEmpty());
        QPixmap picture(160, 90);
        picture.fill(Qt::darkGreen);
        shot.questionScreenshot = picture;
        // Called through the interface, as a user of the picture source would do it.
        const IQuestionPicture &source = shot;
        const QByteArray jpeg = source.questionPictureJpeg();
        // A JPEG stream starts with these bytes; decoding it below then proves that the rest is
        // complete.
        QVERIFY(jpeg.startsWith("\xff\xd8\xff"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(jpeg, "JPG"));
        QCOMPARE(decoded.size(), QSize(160, 90));
    }

    void emptyGrabIsNoPicture()
    {
        Session s;
        Screenshot shot(s.settings.get(), s.stack.get());
        // Needed so that the missing widget is the only reason for no picture: without a poll the
        // call would write nothing anyway.
        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        tallomir::test::FatalExitCatcher catcher;
        shot.takeScreenshotChartWindow(nullptr);
        shot.flush();
        QVERIFY(pictures(s).isEmpty());
        // An empty grab is skipped quietly and must not be treated as a fatal error.
        QCOMPARE(catcher.calls(), 0);
    }

    // Destroying the Screenshot must finish the pending writes, so there is deliberately no
    // flush() here.
    void picturesHandedOverAreWrittenAtShutdown()
    {
        Session s;
        QLabel window(QStringLiteral("toolbar"));
        window.show();
        {
            Screenshot shot(s.settings.get(), s.stack.get());
            for (int i = 0; i < 3; ++i) // the same file three times: one writer, in order
                QVERIFY(shot.takeScreenshotOnStart(&window, false));
        }
        QCOMPARE(pictures(s), QStringList{Session::sessionName() + "_Q1.jpg"});
        QVERIFY(!QImage(picture(s, "_Q1.jpg")).isNull());
        // Hidden files are listed too, so a temporary file left over from writing would be
        // noticed.
        QVERIFY(QDir(s.course + QStringLiteral("/Images")).entryList(QDir::Files | QDir::Hidden).size() == 1);
    }

    // A folder where the picture must go: a Warning, one non-modal message for
    // the class session, and no exit; the poll and its session go on.
    void failedPictureIsToldOncePerClassSession()
    {
        Session s;
        Screenshot shot(s.settings.get(), s.stack.get());
        QLabel window(QStringLiteral("toolbar"));
        window.show();
        // A folder already at the target path makes the write fail whatever rights the user
        // running the test has.
        QVERIFY(QDir().mkpath(picture(s, "_Q1.jpg")));
        QVERIFY(QDir().mkpath(picture(s, "_Q2.jpg")));
        // The count of warnings at the end relies on starting without an old log.
        QFile::remove(QStringLiteral("errorlog.txt"));
        storingtest::DiskWriteRecorder recorder;
        tallomir::test::FatalExitCatcher catcher;
        QVERIFY(shot.takeScreenshotOnStart(&window, false));
        shot.flush();
        // Moves the question number to 2, so the next picture runs into the second folder.
        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        // Still true: the return value says that the picture was taken and handed over, not that
        // it reached the disk.
        QVERIFY(shot.takeScreenshotOnStart(&window, false)); // the next poll fails the same way
        shot.flush();
        QCOMPARE(catcher.calls(), 0);
        QVERIFY(recorder.messages.isEmpty());
        QList<QMessageBox *> shown;
        // The message has no owner the test could ask, so it is searched among all top-level
        // windows by its object name.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("pictureNotSavedMessage") && w->isVisible())
                shown << qobject_cast<QMessageBox *>(w);
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first()->isModal());
        // Names the first picture that failed; the second failure adds no message of its own.
        QVERIFY(shown.first()->text().contains(QDir::toNativeSeparators(picture(s, "_Q1.jpg"))));
        // Closed here so that it does not stay on screen.
        shown.first()->close();
        const QByteArray log = tallomir::test::readAll(QStringLiteral("errorlog.txt"));
        // The message appears once, but the log gets a line for each failed picture.
        QCOMPARE(log.count("Warning: Screenshot: unable to save the picture"), 2);
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
