// The preview and the polling viewer on a real window system: their text,
// size, type size, placement and window hints.
#include "gui/demographics/questionviewer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

namespace {

// QStringList::value() returns an empty string past the end of the list, so a short list leaves
// the remaining captions empty: {"a"} sets captionA and clears B to E.
DemographicsQuestion question(const QString &description, const QStringList &captions)
{
    DemographicsQuestion q;
    q.identifier = QStringLiteral("4");
    q.title = QStringLiteral("Area");
    q.description = description;
    q.captionA = captions.value(0);
    q.captionB = captions.value(1);
    q.captionC = captions.value(2);
    q.captionD = captions.value(3);
    q.captionE = captions.value(4);
    return q;
}

} // namespace

class TestQuestionViewers : public QObject
{
    Q_OBJECT

private slots:
    // The expected text is the description, a blank line, then one line per non-empty caption. A
    // caption keeps the letter of its slot, so {"", "b", "", "d", ""} gives B) and D), not A) and
    // B).
    void text_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("shown");
        QTest::newRow("catalogue question")
            << "What best describes the type of area you live in?" << QStringList{"Rural", "Urban", "Suburban"}
            << "What best describes the type of area you live in?\n\nA)\tRural\nB)\tUrban\nC)\tSuburban\n";
        QTest::newRow("B and D only") << "Q" << QStringList{"", "b", "", "d", ""} << "Q\n\nB)\tb\nD)\td\n";
        // An empty description still contributes its two newlines, so the text starts with them.
        QTest::newRow("no description") << "" << QStringList{"", "", "", "", "e"} << "\n\nE)\te\n";
    }
    // Runs once per data row. The preview gets its question in the constructor, while the polling
    // viewer starts empty and is filled by setQuestion(); both must end up with the same string.
    void text()
    {
        QFETCH(QString, description);
        QFETCH(QStringList, captions);
        QFETCH(QString, shown);
        const DemographicsQuestion q = question(description, captions);
        QuestionViewer preview(q);
        QCOMPARE(preview.form()->plainTextEdit->toPlainText(), shown);
        PollingQuestionViewer polling;
        QCOMPARE(polling.form()->plainTextEdit->toPlainText(), QString());
        polling.setQuestion(q);
        QCOMPARE(polling.form()->plainTextEdit->toPlainText(), shown);
        // Only the text changes; a hidden viewer stays hidden.
        QVERIFY(!polling.isVisible());
    }

    void windows()
    {
        // The default size is read at run time because it depends on the platform; the viewers are
        // held to twice that value.
        const int defaultPoints = QPlainTextEdit().font().pointSize();
        QuestionViewer preview(question(QStringLiteral("Q"), {"a"}));
        PollingQuestionViewer polling;
        polling.setQuestion(question(QStringLiteral("Q"), {"a"}));
        preview.show();
        polling.showViewer();
        // show() merely requests a window, so the test waits for exposure before it reads size,
        // flags and position.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(QTest::qWaitForWindowExposed(&polling));
        QVERIFY(polling.isViewerVisible());
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (QDialog *viewer : {static_cast<QDialog *>(&preview), static_cast<QDialog *>(&polling)}) {
            QCOMPARE(viewer->size(), QSize(673, 419));
            // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
            QCOMPARE(viewer->minimumSize(), viewer->maximumSize());
            QCOMPARE(viewer->windowTitle(), QStringLiteral("Question Viewer"));
            QPlainTextEdit *view = viewer->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit"));
            QVERIFY(view->isReadOnly());
            QVERIFY(view->font().bold());
            QCOMPARE(view->font().pointSize(), 2 * defaultPoints);
            QCOMPARE(view->tabStopDistance(), 60.0);
            QVERIFY(!(viewer->windowFlags() & Qt::WindowMaximizeButtonHint));
        }
        QVERIFY(preview.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close));
        QVERIFY(!polling.findChild<QDialogButtonBox *>());
        QVERIFY(polling.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(polling.windowFlags() & Qt::WindowCloseButtonHint));
        // The x position counts from the left edge of the whole virtual desktop: with a screen
        // starting at -1920 the viewer sits at -1720. The y position is a plain 160.
        QCOMPARE(polling.pos(), QPoint(QGuiApplication::primaryScreen()->virtualGeometry().left() + 200, 160));
        polling.hideViewer();
        QVERIFY(!polling.isViewerVisible());
    }
};

QTEST_MAIN(TestQuestionViewers)
#include "tst_questionviewers.moc"
