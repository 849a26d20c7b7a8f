/*
 * Checks which extra CA path TlsSettings reports when an environment variable, the Security
 * section of the global settings XML, both or neither supply one. Each data row carries an XML
 * fragment, the variable's value and the expected path; the test writes the settings file into a
 * fresh work folder, sets the variable if the row has one and then asks for the path. The variable
 * belongs to the whole process, so it is unset both before and after every row.
 */
#include "settings/clsglobalsettingsxml.h"
#include "settings/tlssettings.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

class TstTlsSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void extraCaFile_data();
    void extraCaFile();

private:
    std::unique_ptr<TempWorkFolder> m_work;
};

void TstTlsSettings::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    clsGlobalSettingsXml::resetFirstReadCheck();
    qunsetenv(TlsSettings::environmentVariable());
}

void TstTlsSettings::cleanup()
{
    qunsetenv(TlsSettings::environmentVariable());
    m_work.reset();
}

void TstTlsSettings::extraCaFile_data()
{
    QTest::addColumn<QByteArray>("security");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("expected");
    // The path has a blank on each side while the rows expect it bare, so they also pin down the
    // trimming.
    const QByteArray fromFile = "    <Security>\n        <extraCaFile> /srv/ca/school.pem </extraCaFile>\n"
                                "    </Security>\n";
    QTest::newRow("neither") << QByteArray() << QByteArray() << QString();
    QTest::newRow("empty element") << QByteArray("    <Security>\n        <extraCaFile/>\n    </Security>\n")
                                   << QByteArray() << QString();
    QTest::newRow("file") << fromFile << QByteArray() << QStringLiteral("/srv/ca/school.pem");
    QTest::newRow("environment wins") << fromFile << QByteArray("/tmp/test-ca.pem")
                                      << QStringLiteral("/tmp/test-ca.pem");
    QTest::newRow("blank environment falls back")
        << fromFile << QByteArray("  ") << QStringLiteral("/srv/ca/school.pem");
}

void TstTlsSettings::extraCaFile()
{
    QFETCH(QByteArray, security);
    QFETCH(QByteArray, environment);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_work->filePath(QStringLiteral("Resources/global_config.xml")),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n    <Build>124</Build>\n" + security +
                         "</Settings>\n"));
    // A null value leaves the variable unset. The two spaces of the blank row are not null, so
    // there the variable does exist and the file's path must still be chosen.
    if (!environment.isNull())
        qputenv(TlsSettings::environmentVariable(), environment);
    QCOMPARE(TlsSettings::extraCaFile(), expected);
}

QTEST_GUILESS_MAIN(TstTlsSettings)
#include "tst_tlssettings.moc"
