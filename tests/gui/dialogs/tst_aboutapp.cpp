/*
 * Checks the about box: its texts and logo, its fixed size, its survival after being closed and
 * its reaction to a language change. The tests find the labels by object name, so renaming those
 * breaks them. For the language test a small translator alters the dialog's strings in a
 * predictable way, which avoids the need for a real translation file.
 */
#include "core/tallomirvariables.h"
#include "gui/dialogs/aboutapp.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTranslator>
#include <QtTest>

namespace {
// Upper-cases strings of the AboutApp context and appends " fm". For other contexts it returns a
// null string, which Qt takes as "no translation".
class ShoutingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "AboutApp") != 0)
            return QString();
        return QString::fromUtf8(sourceText).toUpper() + QStringLiteral(" fm");
    }
    // A QTranslator with no loaded file reports itself empty, and installTranslator() then sends
    // no LanguageChange event. The override makes the installation count.
    bool isEmpty() const override { return false; }
};
} // namespace

class TstAboutApp : public QObject
{
    Q_OBJECT
private slots:
    void contents()
    {
        TallomirVariables identity(nullptr);
        AboutApp about(&identity, nullptr);
        QCOMPARE(about.windowTitle(), QStringLiteral("About Tallomir Classic"));
        auto *text = about.findChild<QLabel *>(QStringLiteral("tallomirText"));
        auto *link = about.findChild<QLabel *>(QStringLiteral("webSiteLabel"));
        QVERIFY(text && link);
        QCOMPARE(text->text().split(QLatin1Char('\n')), QStringList({QStringLiteral("Tallomir Classic for Linux"),
                                                                     QStringLiteral("Version 7.19.0, Build 124")}));
        QCOMPARE(link->text(), QStringLiteral("<a href='https://www.brantova.invalid'>www.brantova.invalid</a>"));
        QVERIFY(link->openExternalLinks());
        // Labels fit their texts (the version line is two lines high).
        QVERIFY(text->height() > text->fontMetrics().height());
        QVERIFY(text->width() >= text->fontMetrics().horizontalAdvance(QStringLiteral("Version 7.19.0, Build 124")));

        auto *logo = about.findChild<QSvgWidget *>();
        QVERIFY(logo);
        QVERIFY(logo->renderer()->isValid());
        QCOMPARE(logo->pos(), QPoint(40, 18));
        // Qt paints later siblings over earlier ones, so the last child is the front one.
        QCOMPARE(about.children().last(), static_cast<QObject *>(logo)); // in front
    }

    void fixedSize()
    {
        TallomirVariables identity(nullptr);
        AboutApp about(&identity, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The designed 380 by 195, wider where the copyright line needs it.
        const QSize fixed = about.size();
        QCOMPARE(fixed.height(), 195);
        QVERIFY(fixed.width() >= 380);
        QCOMPARE(about.minimumSize(), fixed);
        QCOMPARE(about.maximumSize(), fixed);
        auto *copyright = about.findChild<QLabel *>(QStringLiteral("copyrightLabel"));
        // QRect::right() is x + width - 1, so a label at x 10 with width 370 ends at 379 and still
        // fits a 380 wide dialog.
        QVERIFY(copyright->geometry().right() < about.width());
        QVERIFY(copyright->width() >= copyright->sizeHint().width());
        about.resize(fixed.width() + 100, 300);
        // The fixed size clamps the request, so height 300 falls back to 195.
        QCOMPARE(about.size(), fixed);
    }

    void closingOnlyHides()
    {
        TallomirVariables identity(nullptr);
        auto *about = new AboutApp(&identity, nullptr);
        // QPointer turns null when its object is destroyed, which makes a deletion on close
        // detectable.
        QPointer<AboutApp> guard(about);
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(about->close());
        // Delete-on-close works through a deferred delete event. Delivering such events explicitly
        // makes a deletion happen now, if one was requested, so the next check means something.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard.isNull());
        QVERIFY(!about->isVisible());
        about->show();
        QVERIFY(about->isVisible());
        delete about;
    }

    void languageChangeRefillsLabels()
    {
        TallomirVariables identity(nullptr);
        AboutApp about(&identity, nullptr);
        auto *text = about.findChild<QLabel *>(QStringLiteral("tallomirText"));
        auto *copyright = about.findChild<QLabel *>(QStringLiteral("copyrightLabel"));
        const QString englishCopyright = copyright->text();

        ShoutingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // The application posts LanguageChange to its top-level windows, and no event loop is
        // running here, so the events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The product and platform names keep their case because they are inserted after
        // translation. The single " fm" at the end shows that both lines are one translated
        // string.
        QCOMPARE(text->text(), QStringLiteral("Tallomir Classic FOR Linux\nVERSION 7.19.0, BUILD 124 fm"));
        QCOMPARE(copyright->text(), englishCopyright.toUpper() + QStringLiteral(" fm"));
        QCOMPARE(about.windowTitle(), QStringLiteral("ABOUT Tallomir Classic fm"));

        // Removing the translator triggers another LanguageChange, which must bring back the
        // source texts exactly.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(text->text(), QStringLiteral("Tallomir Classic for Linux\nVersion 7.19.0, Build 124"));
        QCOMPARE(copyright->text(), englishCopyright);
    }
};

QTEST_MAIN(TstAboutApp)
#include "tst_aboutapp.moc"
