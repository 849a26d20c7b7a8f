/*
 * Builds the language form and the frequency alert in English and Portuguese and measures whether
 * their texts fit. A row installs its catalogue before it creates the windows, so they are built
 * with the translated texts, and goes back to English at the end. If a check fails on the way, the
 * catalogue stays installed until the next useLanguage() call removes it.
 */
#include "core/tallomirvariables.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/toolbar/freqalertmessage.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSettings>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

namespace {
// Gives fixed answers and drops writes, so the form cannot change anything between rows.
struct CourseLanguage : ILanguageSettings
{
    QString getLanguage() const override { return QStringLiteral("English"); }
    void setLanguage(const QString &) override {}
    bool getShowLanguageSelection() const override { return false; }
    void setShowLanguageSelection(bool) override {}
};
} // namespace

// The language form and the frequency alert show their whole texts on a real
// screen, in every language of the program.
class TestFormsFit : public QObject
{
    Q_OBJECT
    QTranslator translator;
    // One translator object serves each language, so it must be taken out of the application
    // before it loads another catalogue; this flag tells whether it is in.
    bool installed = false;

    void useLanguage(const QString &language)
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
        installed = false;
        if (language != QLatin1String("en")) {
            QVERIFY(translator.load(QStringLiteral(":/translations/TallomirLite_") + language));
            QVERIFY(QCoreApplication::installTranslator(&translator));
            installed = true;
        }
    }

private slots:
    void initTestCase()
    {
        // Resources linked in from a static library are registered only by this call, and the
        // catalogues are loaded from them.
        Q_INIT_RESOURCE(translations);
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Portuguese") << QStringLiteral("pt_BR");
    }
    void texts()
    {
        QFETCH(QString, language);
        tallomir::test::TempWorkFolder work;
        useLanguage(language);

        TallomirVariables identity(nullptr);
        QSettings store(work.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        CourseLanguage course;
        SelectLanguage form(qApp, &store, &course, &identity, nullptr);
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&form, &change);
        // The form is not shown here, so its layout must be run by hand before the label's width
        // means anything.
        form.layout()->activate();
        auto *label = form.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(label);
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(QStringLiteral("%1: %2 < %3")
                                .arg(label->text())
                                .arg(label->width())
                                .arg(label->fontMetrics().horizontalAdvance(label->text()))));

        TallomirSettings settings(&identity);
        QVERIFY(settings.setFrequencies(QChar('B'), QChar('D')));
        FreqAlertMessage alert(&settings, nullptr);
        alert.show();
        // The text box has its real size only once the window is on screen; its scroll range is
        // read after that.
        QVERIFY(QTest::qWaitForWindowExposed(&alert));
        auto *text = alert.findChild<QTextEdit *>(QStringLiteral("mainText"));
        QVERIFY(text);
        // A maximum of 0 means there is nothing to scroll, so the whole text is in view.
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
        alert.hide();
        useLanguage(QStringLiteral("en"));
    }
};

QTEST_MAIN(TestFormsFit)
#include "tst_formsfit.moc"
