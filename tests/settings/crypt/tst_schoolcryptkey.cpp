// The stored-data key table read from global_config.xml.
#include "testsupport.h"

#include "settings/clsglobalsettingsxml.h"
#include "settings/crypt/schoolcryptkey.h"

#include <QDomDocument>
#include <QSet>
#include <QtTest>

namespace {

// Relative path inside the work folder; the tests resolve it with work.filePath, so each
// TempWorkFolder holds its own file.
const QString kGlobal = QStringLiteral("Resources/global_config.xml");

// Pads the number to 12 digits, which gives a 36-character text in the form the table accepts: 3
// becomes 00000000-0000-4000-8000-000000000003. Different numbers give different keys, so a
// mixed-up index shows.
QString keyText(int i)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

} // namespace

// Covers the key table from three starting points: generated on a first start, set directly, and
// read from a prepared file. The table belongs to the class and not to an instance, so loadTable
// or setTable changes what every SchoolCryptKey object returns.
class TestSchoolCryptKey : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Without it the static table filled by one test
    // would still answer getKey in the next.
    void init()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        SchoolCryptKey::setTable({});
    }

    void firstStartWritesGeneratedKeys()
    {
        tallomir::test::TempWorkFolder work;
        SchoolCryptKey::loadTable();
        QVERIFY(SchoolCryptKey::isGenerated());
        const QByteArray written = tallomir::test::readAll(work.filePath(kGlobal));
        QDomDocument doc;
        QVERIFY(doc.setContent(written));
        const QDomElement section = doc.documentElement().firstChildElement(QStringLiteral("StoredDataKeys"));
        QCOMPARE(section.attribute(QStringLiteral("generated")), QStringLiteral("true"));
        // The schema's own sections are still there.
        QVERIFY(!doc.documentElement().firstChildElement(QStringLiteral("WebVoting")).isNull());

        // Two instances are asked for the same index to show that they read one shared table.
        SchoolCryptKey one;
        SchoolCryptKey two;
        QSet<QString> distinct;
        for (int i = 1; i <= 20; ++i) {
            const QString index = QString::number(i);
            const QString key = one.getKey(index);
            QCOMPARE(key.size(), 36);
            QCOMPARE(key, section.firstChildElement(QStringLiteral("Key%1").arg(i)).text());
            QCOMPARE(two.getKey(index), key);
            distinct.insert(key);
        }
        // A set drops duplicates, so one repeated key would leave 19 entries here.
        QCOMPARE(distinct.size(), 20);

        // A later start reads the same keys and leaves the file as it is.
        clsGlobalSettingsXml::resetFirstReadCheck();
        // Taken before the second loadTable, so the comparison spans the reload.
        const QString keyTwo = one.getKey(QStringLiteral("2"));
        SchoolCryptKey::loadTable();
        QCOMPARE(one.getKey(QStringLiteral("2")), keyTwo);
        // Compares the whole file byte for byte, so newly generated keys would show here even at
        // indexes not asked for above.
        QCOMPARE(tallomir::test::readAll(work.filePath(kGlobal)), written);
    }

    // 0 and 21 lie just outside the range 1 to 20. The forms 02, +2 and those with a blank would
    // all turn into 2 if the index were parsed with toInt, so they prove that the text itself is
    // matched.
    void indexMustMatchExactly_data()
    {
        QTest::addColumn<QString>("index");
        for (const char *index : {"0", "21", "02", " 2", "2 ", "", "-2", "+2"})
            QTest::newRow(index[0] ? index : "empty") << QString::fromLatin1(index);
    }
    void indexMustMatchExactly()
    {
        QFETCH(QString, index);
        QMap<QString, QString> keys;
        for (int i = 1; i <= 20; ++i)
            keys.insert(QString::number(i), keyText(i));
        SchoolCryptKey::setTable(keys);
        QCOMPARE(SchoolCryptKey().getKey(index), QString());
        // The plain index must still work; otherwise an empty table would pass the check above.
        QCOMPARE(SchoolCryptKey().getKey(QStringLiteral("2")), keyText(2));
    }

    void foundKeysStay()
    {
        // Key 5 is malformed and key 7 is absent. Both must read as empty while their neighbours
        // load, and no generated key may fill the gaps, since data stored under a lost key would
        // then be read with a wrong one.
        tallomir::test::TempWorkFolder work;
        QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n    <StoredDataKeys>\n";
        for (int i = 1; i <= 20; ++i) {
            if (i == 7)
                continue; // missing
            const QString text = i == 5 ? QStringLiteral("not-a-key") : keyText(i);
            // The first arg replaces both places marked %1, the second puts in the key text.
            file += QStringLiteral("        <Key%1>%2</Key%1>\n").arg(i).arg(text).toUtf8();
        }
        file += "    </StoredDataKeys>\n</Settings>\n";
        QVERIFY(tallomir::test::writeAll(work.filePath(kGlobal), file));
        SchoolCryptKey::loadTable();
        QVERIFY(!SchoolCryptKey::isGenerated());
        SchoolCryptKey keys;
        QCOMPARE(keys.getKey(QStringLiteral("1")), keyText(1));
        QCOMPARE(keys.getKey(QStringLiteral("20")), keyText(20));
        QCOMPARE(keys.getKey(QStringLiteral("5")), QString());
        QCOMPARE(keys.getKey(QStringLiteral("7")), QString());
        // A rewrite of the file keeps the section as it was.
        QVERIFY(clsGlobalSettingsXml::rewriteNodeValue(QStringLiteral("Poll"), QStringLiteral("mcOnly"),
                                                       QStringLiteral("true")));
        // Parsed again from disk, so the checks see what the rewrite saved and not the table in
        // memory. Key5 keeps its unusable text there although getKey returns nothing for it.
        const QDomElement section = [&] {
            QDomDocument doc;
            doc.setContent(tallomir::test::readAll(work.filePath(kGlobal)));
            return doc.documentElement().firstChildElement(QStringLiteral("StoredDataKeys"));
        }();
        QCOMPARE(section.firstChildElement(QStringLiteral("Key3")).text(), keyText(3));
        QCOMPARE(section.firstChildElement(QStringLiteral("Key5")).text(), QStringLiteral("not-a-key"));
        QVERIFY(!section.hasAttribute(QStringLiteral("generated")));
    }

    // The root element is never closed, so parsing fails. The table then stays empty, and the file
    // must not be replaced by a fresh one with generated keys.
    void unparsableFileGetsNothing()
    {
        tallomir::test::TempWorkFolder work;
        const QByteArray broken = "<Settings><Poll><mcOnly>true</mcOnly>";
        QVERIFY(tallomir::test::writeAll(work.filePath(kGlobal), broken));
        SchoolCryptKey::loadTable();
        QCOMPARE(SchoolCryptKey().getKey(QStringLiteral("2")), QString());
        QVERIFY(!SchoolCryptKey::isGenerated());
        QCOMPARE(tallomir::test::readAll(work.filePath(kGlobal)), broken);
    }
};

QTEST_GUILESS_MAIN(TestSchoolCryptKey)
#include "tst_schoolcryptkey.moc"
