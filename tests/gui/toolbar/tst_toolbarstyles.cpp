// The style sheets from the resources and the images they name.
#include "gui/toolbar/idesignstyle.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using Getter = QString (IDesignStyle::*)();
// Lets the member pointer be stored in a QVariant, which the test data columns rely on. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Getter)

namespace {

// Returns the text between "url(" and the next closing bracket, in sheet order and with repeats:
// "url(:/F/b.svg)" gives ":/F/b.svg".
QStringList urlsOf(const QString &sheet)
{
    QStringList urls;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("url\\(([^)]*)\\)")).globalMatch(sheet);
    while (it.hasNext())
        urls << it.next().captured(1);
    return urls;
}

} // namespace

// The one style object is shared by all tests, which only read sheets from it, so their order does
// not matter.
class TestToolbarStyles : public QObject
{
    Q_OBJECT
    StyleWhite style;

private slots:
    void sheetsPointAtTheirFolder_data();
    void sheetsPointAtTheirFolder();
    void everyNamedImageExistsButTheHelpImages();
    void pollingRuleComesAfterMiniRule();
    void chartButtonPictures_data();
    void chartButtonPictures();
    void resourcesHaveCrLfLineEnds();
    void sheetStopsAtZeroByteAndMissingIsEmpty();
};

// The image numbers are lower bounds and count repeated urls, so a sheet may gain images without
// breaking a row. The last two rows accept anything below the common style folder.
void TestToolbarStyles::sheetsPointAtTheirFolder_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("minimumImages");
    QTest::newRow("toolbar") << &IDesignStyle::getToolbarStyleSheet << ":/Styles/White/Large/" << 15;
    QTest::newRow("mini toolbar") << &IDesignStyle::getMiniToolbarStyleSheet << ":/Styles/White/Small/" << 15;
    QTest::newRow("spp toolbar") << &IDesignStyle::getSppToolbarStyleSheet << ":/Styles/White/Large/" << 15;
    QTest::newRow("spp mini toolbar") << &IDesignStyle::getSppMiniToolbarStyleSheet << ":/Styles/White/Small/" << 15;
    QTest::newRow("main window") << &IDesignStyle::getMainWindowStyleSheet << ":/Styles/" << 7;
    QTest::newRow("loan clicker") << &IDesignStyle::getLoanClickerStyleSheet << ":/Styles/" << 2;
}

void TestToolbarStyles::sheetsPointAtTheirFolder()
{
    QFETCH(Getter, getter);
    QFETCH(QString, folder);
    QFETCH(int, minimumImages);
    const QString sheet = (style.*getter)();
    QVERIFY(!sheet.isEmpty());
    // A placeholder left over would make an url that no resource can satisfy.
    QVERIFY(!sheet.contains(QStringLiteral("<StylePath>")));
    int images = 0;
    for (const QString &url : urlsOf(sheet)) {
        // This marker stands for no picture, so it is neither checked for its folder nor counted.
        if (url == QLatin1String("noimg"))
            continue;
        QVERIFY2(url.startsWith(folder), qPrintable(url));
        ++images;
    }
    QVERIFY(images >= minimumImages);
}

void TestToolbarStyles::everyNamedImageExistsButTheHelpImages()
{
    QStringList missing;
    for (const QString &sheet :
         {style.getToolbarStyleSheet(), style.getMiniToolbarStyleSheet(), style.getSppToolbarStyleSheet(),
          style.getSppMiniToolbarStyleSheet(), style.getMainWindowStyleSheet(), style.getLoanClickerStyleSheet()}) {
        for (const QString &url : urlsOf(sheet)) {
            // Sheets can share pictures, so a missing one is listed once.
            if (url != QLatin1String("noimg") && !QFile::exists(url) && !missing.contains(url))
                missing << url;
        }
    }
    // Sorting makes the comparison independent of sheet order; help_OFF comes before help_ON
    // because F sorts before N. The match is exact, so another missing image fails the test, and
    // so would adding one of these two.
    missing.sort();
    QCOMPARE(missing,
             (QStringList{":/Styles/loanClickerScreen/help_OFF.png", ":/Styles/loanClickerScreen/help_ON.png"}));
    QVERIFY(QFile::exists(QStringLiteral(":/Styles/White/Large/empty.svg")));
}

// In a Qt style sheet the later of two equally specific rules wins. A minimized toolbar that is
// polling matches both, so swapping them would show the mini background during a poll.
void TestToolbarStyles::pollingRuleComesAfterMiniRule()
{
    for (const QString &sheet : {style.getToolbarStyleSheet(), style.getMiniToolbarStyleSheet()}) {
        const int mini = sheet.indexOf(QStringLiteral("#TallomirLiteGUI[minimized=true]"));
        const int polling = sheet.indexOf(QStringLiteral("#TallomirLiteGUI[polling=true]"));
        // indexOf() gives -1 for a missing rule; without this check the next comparison could pass
        // with no mini rule at all.
        QVERIFY(mini > 0);
        QVERIFY(polling > mini);
    }
}

void TestToolbarStyles::chartButtonPictures_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QString>("picture");
    QTest::newRow("toolbar") << &IDesignStyle::getToolbarStyleSheet << "btn_resultschart_REST.svg";
    QTest::newRow("spp toolbar") << &IDesignStyle::getSppToolbarStyleSheet << "btn_progresstable_REST.svg";
    QTest::newRow("mini toolbar") << &IDesignStyle::getMiniToolbarStyleSheet << "m_btn_ProgressTable_REST.svg";
    QTest::newRow("spp mini") << &IDesignStyle::getSppMiniToolbarStyleSheet << "m_btn_ProgressTable_REST.svg";
}

void TestToolbarStyles::chartButtonPictures()
{
    QFETCH(Getter, getter);
    QFETCH(QString, picture);
    const QString sheet = (style.*getter)();
    // The space and brace in the search text pick the plain rule and skip ones with a state such
    // as ":hover" after the name.
    const int rule = sheet.indexOf(QStringLiteral("#showBarchartToolButton {"));
    QVERIFY(rule >= 0);
    // Cut at the first closing brace, so a picture named in a later rule cannot satisfy the check.
    const QString body = sheet.mid(rule, sheet.indexOf(QLatin1Char('}'), rule) - rule);
    QVERIFY2(body.contains(picture), qPrintable(body));
}

void TestToolbarStyles::resourcesHaveCrLfLineEnds()
{
    for (const char *name : {":/Styles/White/toolbar-style.qss", ":/Styles/White/minitoolbar-style.qss",
                             ":/Styles/White/spp-toolbar-style.qss", ":/Styles/White/spp-minitoolbar-style.qss",
                             ":/Styles/mainWin-style.qss", ":/Styles/loanClicker-style.qss"}) {
        QFile file(QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The counts are equal only if every line feed follows a carriage return. A lone carriage
        // return would go unnoticed.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        // An empty file would pass the comparison above with 0 and 0.
        QVERIFY(bytes.count("\r\n") > 3);
    }
}

void TestToolbarStyles::sheetStopsAtZeroByteAndMissingIsEmpty()
{
    tallomir::test::TempWorkFolder folder(false);
    const QString path = folder.filePath(QStringLiteral("sheet.qss"));
    // The zero byte is added as its own one-byte array, because a QByteArray made from a plain
    // literal ends at the first zero. Both placeholders before it are replaced and the tail after
    // it is dropped.
    QVERIFY(tallomir::test::writeAll(path, QByteArray("a { x: url(<StylePath>b.svg) url(<StylePath>c.svg); }") +
                                               QByteArray(1, '\0') + QByteArray("<StylePath>tail")));
    QCOMPARE(StyleWhite::loadSheet(path, QStringLiteral(":/F/")),
             QStringLiteral("a { x: url(:/F/b.svg) url(:/F/c.svg); }"));
    // A file that cannot be found yields an empty sheet rather than an error.
    QCOMPARE(StyleWhite::loadSheet(folder.filePath(QStringLiteral("none.qss")), QStringLiteral(":/F/")), QString());
}

QTEST_MAIN(TestToolbarStyles)
#include "tst_toolbarstyles.moc"
