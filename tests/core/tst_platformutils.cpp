#include "core/appsettings.h"
#include "core/executecommandonmac.h"
#include "core/fromstring.h"
#include "core/offsetfromutc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

namespace {
bool writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n" + body);
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Points PATH at one folder for the object's lifetime.
class PathOverride
{
public:
    explicit PathOverride(const QString &folder) : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~PathOverride() { qputenv("PATH", m_previous); }

private:
    QByteArray m_previous;
};

class TzOverride
{
public:
    explicit TzOverride(const QByteArray &tz) : m_had(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~TzOverride()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_previous;
};
} // namespace

class TstPlatformUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }

    void appSettingsIsAnIniFileInTheUserConfigFolder()
    {
        {
            AppSettings store(QStringLiteral("brantova"), QStringLiteral("tallomir"), nullptr);
            store.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Biology"));
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
            QCOMPARE(QFileInfo(store.fileName()).absoluteFilePath(),
                     QFileInfo(m_config.filePath("brantova/tallomir.ini")).absoluteFilePath());
        }
        AppSettings again(QStringLiteral("brantova"), QStringLiteral("tallomir"), nullptr);
        QCOMPARE(again.value(QStringLiteral("lastCourseUsed")).toString(), QStringLiteral("Biology"));
        QVERIFY(QFile(again.fileName()).open(QIODevice::ReadOnly));
    }

    void napApp_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("empty text") << QVariant(QString()) << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("yes")) << true;
    }
    void napApp()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        AppSettings store(QStringLiteral("brantova"), QStringLiteral("napcheck"), nullptr);
        store.clear();
        if (stored.isValid())
            store.setValue(QStringLiteral("napApp"), stored);
        QCOMPARE(store.getNapApp(), expected);
    }

    void offsetText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utc") << 0 << "+00:00";
        QTest::newRow("3:30 west") << -(3 * 3600 + 30 * 60) << "-03:30";
        QTest::newRow("5:45 east") << (5 * 3600 + 45 * 60) << "+05:45";
        QTest::newRow("14 east") << 14 * 3600 << "+14:00";
        QTest::newRow("seconds dropped") << (19 * 60 + 32) << "+00:19";
        QTest::newRow("seconds dropped west") << -(19 * 60 + 32) << "-00:19";
        QTest::newRow("12 west") << -12 * 3600 << "-12:00";
    }
    void offsetText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(OffsetFromUtc::hourMinuteString(seconds), expected);
    }

    void offsetOfTheLocalZone_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utc") << QByteArray("UTC0") << "+00:00";
        QTest::newRow("newfoundland-like") << QByteArray("AAA3:30") << "-03:30";
        QTest::newRow("nepal-like") << QByteArray("BBB-5:45") << "+05:45";
    }
    void offsetOfTheLocalZone()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, expected);
        TzOverride zone(tz);
        QCOMPARE(OffsetFromUtc::getHourMinuteStringOfOffsetFromUtc(), expected);
    }

    void reservedNumericAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("555.3") << "555.3" << true;
        QTest::newRow("555.8") << "555.8" << true;
        QTest::newRow("666.3") << "666.3" << true;
        QTest::newRow("666.8") << "666.8" << true;
        QTest::newRow("blanks around") << "  555.3 \t" << true;
        QTest::newRow("trailing zero") << "555.30" << false;
        QTest::newRow("decimal comma") << "555,3" << false;
        QTest::newRow("plus sign") << "+555.3" << false;
        QTest::newRow("other number") << "555.4" << false;
        QTest::newRow("empty") << "" << false;
    }
    void reservedNumericAnswers()
    {
        QFETCH(QString, text);
        QFETCH(bool, reserved);
        QCOMPARE(FromString::isReservedNumericAnswer(text), reserved);
    }

    void appNap_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("appNapOn");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("expectedArgs");
        QTest::newRow("on, exit 0") << QByteArray("exit 0\n") << true << true
                                    << "write com.brantova.tallomir NSAppSleepDisabled -bool NO";
        QTest::newRow("off, exit 3") << QByteArray("exit 3\n") << false << true
                                     << "write com.brantova.tallomir NSAppSleepDisabled -bool YES";
        QTest::newRow("crash") << QByteArray("kill -SEGV $$\n") << true << false
                               << "write com.brantova.tallomir NSAppSleepDisabled -bool NO";
        QTest::newRow("missing") << QByteArray() << true << false << "";
    }
    void appNap()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, appNapOn);
        QFETCH(bool, expected);
        QFETCH(QString, expectedArgs);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString argsFile = bin.filePath(QStringLiteral("args"));
        if (!script.isEmpty())
            QVERIFY(writeScript(bin.filePath(QStringLiteral("defaults")),
                                "echo \"$@\" > '" + argsFile.toLocal8Bit() + "'\n" + script));
        PathOverride path(bin.path());
        QCOMPARE(ExecuteCommandOnMac::setAppNap(appNapOn), expected);
        QFile args(argsFile);
        if (expectedArgs.isEmpty()) {
            QVERIFY(!args.exists());
        } else {
            QVERIFY(args.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(), expectedArgs);
        }
    }

private:
    QTemporaryDir m_config;
};

QTEST_GUILESS_MAIN(TstPlatformUtils)
#include "tst_platformutils.moc"
