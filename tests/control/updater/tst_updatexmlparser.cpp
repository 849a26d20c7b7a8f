#include "control/updater/updatexmlparser.h"
#include "core/tallomirvariables.h"

#include <QDate>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// A description around the given inner part.
QByteArray described(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?><build><mergedHistory><description><framework>Tallomir Classic</framework>"
           "<version>7.20.0</version><date>2018-07-03</date><preamble>New things</preamble>" +
           inner + "</description></mergedHistory></build>";
}

QByteArray url(const QByteArray &os, const QByteArray &address, const QByteArray &attributes = QByteArray())
{
    return "<url available=\"1\" os=\"" + os + "\" sizekB=\"100\" packageSizekB=\"50\"" + attributes + ">" + address +
           "</url>";
}

const QByteArray kPackage = "https://updates.example.edu/files/pkg.zip";

} // namespace

class TestUpdateXmlParser : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void dates_data();
    void dates();

private:
    TallomirVariables m_identity{nullptr};
};

void TestUpdateXmlParser::reads_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("httpAllowed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("sizeKB");
    QTest::addColumn<int>("packageSizeKB");

    const QString os = TallomirVariables(nullptr).getOsCode();
    const QByteArray here = os.toUtf8();
    const QString package = QString::fromUtf8(kPackage);
    QTest::newRow("empty body") << QByteArray() << false << false << false << ""
                                << ""
                                << "" << 0 << 0;
    QTest::newRow("cut off inside an element")
        << QByteArray("<build><description><version>7.2") << false << false << false << ""
        << ""
        << "" << 0 << 0;
    QTest::newRow("an HTML error page") << QByteArray("<html><body><p>Not found<br></body></html>") << false << false
                                        << false << ""
                                        << ""
                                        << "" << 0 << 0;
    // Well-formed, but not a description: its elements do not count.
    QTest::newRow("a well-formed HTML page")
        << QByteArray("<!DOCTYPE html><html><head><title>Sign in</title></head><body><p>Portal</p></body></html>")
        << false << false << false << ""
        << ""
        << "" << 0 << 0;
    QTest::newRow("an XHTML page with a version")
        << QByteArray("<?xml version=\"1.0\"?><html><body><version>7.20.0</version><noUpdate/></body></html>") << false
        << false << false << ""
        << ""
        << "" << 0 << 0;
    QTest::newRow("a description of another root")
        << QByteArray(described("<noUpdate/>")).replace("<build>", "<release>").replace("</build>", "</release>")
        << false << false << false << ""
        << ""
        << "" << 0 << 0;
    QTest::newRow("build below another root")
        << "<?xml version=\"1.0\"?><feed>" + described(url(here, kPackage)).mid(21) + "</feed>" << false << false
        << false << ""
        << ""
        << "" << 0 << 0;
    QTest::newRow("up to date") << described("<noUpdate/>") << false << true << false << ""
                                << ""
                                << "7.20.0" << 0 << 0;
    QTest::newRow("new version") << described(url(here, kPackage)) << false << true << true << package << "pkg.zip"
                                 << "7.20.0" << 100 << 50;
    // Another system's package sets nothing for this one.
    QTest::newRow("another system only") << described(url("otheros", kPackage)) << false << true << false << ""
                                         << ""
                                         << "7.20.0" << 0 << 0;
    QTest::newRow("noUpdate after url") << described(url(here, kPackage) + "<noUpdate/>") << false << true << false
                                        << package << "pkg.zip"
                                        << "7.20.0" << 100 << 50;
    QTest::newRow("url after noUpdate") << described("<noUpdate/>" + url(here, kPackage)) << false << true << true
                                        << package << "pkg.zip"
                                        << "7.20.0" << 100 << 50;
    QTest::newRow("url inside download") << described("<download>" + url(here, kPackage) + "</download>") << false
                                         << true << false << ""
                                         << ""
                                         << "7.20.0" << 0 << 0;
    QTest::newRow("two urls: the later one's sizes, an absent one empty")
        << described(url(here, kPackage) + "<url available=\"1\" os=\"" + here +
                     "\" sizekB=\"300\">https://updates.example.edu/other.zip</url>")
        << false << true << true << "https://updates.example.edu/other.zip"
        << "other.zip"
        << "7.20.0" << 300 << 0;
    QTest::newRow("sizes that are not numbers") << described(url(here, kPackage).replace("\"100\"", "\"a lot\""))
                                                << false << true << true << package << "pkg.zip"
                                                << "7.20.0" << 0 << 50;
    QTest::newRow("query holding a slash")
        << described(url(here, kPackage + "?x=1/y")) << false << true << true << package + "?x=1/y"
        << "pkg.zip"
        << "7.20.0" << 100 << 50;
    QTest::newRow("version with a comment")
        << QByteArray("<build><version>7.<!-- c -->20</version><noUpdate/></build>") << false << true << false << ""
        << ""
        << "20" << 0 << 0;
    QTest::newRow("malformed tail after build")
        << described("<noUpdate/>") + "<oops></nope>" << false << true << false << ""
        << ""
        << "7.20.0" << 0 << 0;
    QTest::newRow("plain http allowed by the settings") << described(url(here, "http://updates.example.edu/pkg.zip"))
                                                        << true << true << true << "http://updates.example.edu/pkg.zip"
                                                        << "pkg.zip"
                                                        << "7.20.0" << 100 << 50;

    // Packages that cannot be used safely make the description not valid.
    const QList<QPair<const char *, QByteArray>> unsafe{
        {"url ending in a slash", "https://updates.example.edu/files/"},
        {"name beginning with a dash", "https://updates.example.edu/-x.zip"},
        {"name holding a backslash", "https://updates.example.edu/a\\b.zip"},
        {"name holding a colon", "https://updates.example.edu/c:x.zip"},
        {"dot dot", "https://updates.example.edu/files/.."},
        {"not a zip", "https://updates.example.edu/pkg.tar.gz"},
        {"plain http", "http://updates.example.edu/pkg.zip"},
        {"no host", "https:///pkg.zip"},
        {"another scheme", "file:///tmp/pkg.zip"},
    };
    for (const auto &[name, address] : unsafe) {
        const int slash = address.lastIndexOf('/');
        const QString file = QString::fromUtf8(address.mid(slash + 1).split('?').first());
        QTest::newRow(name) << described(url(here, address)) << false << false << true << QString::fromUtf8(address)
                            << file << "7.20.0" << 100 << 50;
    }
    QTest::newRow("an update without a package")
        << described("<url available=\"1\" os=\"" + here + "\"></url>") << false << false << true << ""
        << ""
        << "7.20.0" << 0 << 0;
}

void TestUpdateXmlParser::reads()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, httpAllowed);
    UpdateXmlParser parser(body, &m_identity, nullptr, httpAllowed);
    QTEST(parser.isValid(), "valid");
    QTEST(parser.isAvailable(), "available");
    QTEST(parser.getUrl(), "url");
    QTEST(parser.getFileName(), "fileName");
    QTEST(parser.getVersion(), "version");
    QTEST(parser.getSizeKB(), "sizeKB");
    QTEST(parser.getPackageSizeKB(), "packageSizeKB");
    QCOMPARE(parser.getXmlText(), QString::fromUtf8(body));
}

void TestUpdateXmlParser::dates_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("day") << QByteArray("2018-07-03") << QLocale().toString(QDate(2018, 7, 3), QLocale::ShortFormat);
    QTest::newRow("month only") << QByteArray("2018-07") << QString();
    QTest::newRow("no such day") << QByteArray("2018-13-45") << QString();
    QTest::newRow("parts after the third")
        << QByteArray("2018-07-03-x") << QLocale().toString(QDate(2018, 7, 3), QLocale::ShortFormat);
}

void TestUpdateXmlParser::dates()
{
    QFETCH(QByteArray, date);
    QFETCH(QString, shown);
    UpdateXmlParser parser("<build><date>" + date + "</date><noUpdate/></build>", &m_identity);
    QVERIFY(parser.isValid());
    QCOMPARE(parser.getDate(), shown);
    QCOMPARE(parser.getSizeMB(), QStringLiteral("0.00"));
}

QTEST_GUILESS_MAIN(TestUpdateXmlParser)
#include "tst_updatexmlparser.moc"
