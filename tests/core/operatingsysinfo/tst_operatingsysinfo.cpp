/*
 * Checks the platform names and version texts of the three operating system classes. The Linux
 * cases point PATH at a folder of fake uname and lsb_release scripts, so the expected texts come
 * from those scripts and not from the machine. Each script lives as long as the FakeCommands
 * object that holds it, and the slots ending in _data supply the rows of the test they are named
 * after.
 */
#include "core/operatingsysinfo/ioperatingsysinfo.h"
#include "core/operatingsysinfo/operatingsysinfolinux.h"
#include "core/operatingsysinfo/operatingsysinfomac.h"
#include "core/operatingsysinfo/operatingsysinfowin.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// The interpreter is given by absolute path, so a script still starts when PATH holds nothing but
// the fake folder. For the same reason a body can count only on shell builtins such as printf,
// kill and exit.
bool writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n" + body);
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A folder of fake commands that is the whole PATH while alive.
class FakeCommands
{
public:
    // The old PATH is saved in the initializer list, before the body overwrites it.
    FakeCommands() : m_previous(qgetenv("PATH")) { qputenv("PATH", m_dir.path().toLocal8Bit()); }
    // PATH is restored before m_dir removes its folder, since members are destroyed after this
    // body.
    ~FakeCommands() { qputenv("PATH", m_previous); }
    bool add(const QString &name, const QByteArray &body) { return writeScript(m_dir.filePath(name), body); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// uname printing the given texts for -v and -r (printf format).
QByteArray unameScript(const QByteArray &v, const QByteArray &r)
{
    // The texts land inside single quotes as a printf format, so they must hold no single quote,
    // and a % would need doubling. A C++ "\\n" reaches the shell as \n, which printf turns into a
    // line feed.
    return "case \"$1\" in\n  -v) printf '" + v + "' ;;\n  -r) printf '" + r + "' ;;\n  *) exit 1 ;;\nesac\n";
}
} // namespace

class TstOperatingSysInfo : public QObject
{
    Q_OBJECT
private slots:
    void platformNames()
    {
        OperatingSysInfoWin win(nullptr);
        OperatingSysInfoMac mac(nullptr);
        OperatingSysInfoLinux lin(nullptr);
        QCOMPARE(win.platform(), QStringLiteral("WIN"));
        QCOMPARE(mac.platform(), QStringLiteral("MAC"));
        QCOMPARE(lin.platform(), QStringLiteral("LINUX"));
        QCOMPARE(mac.platformVersion(), QString(""));
        // QCOMPARE treats null and empty strings as equal, so this separate check is what requires
        // the Mac text to be empty but not null.
        QVERIFY(!mac.platformVersion().isNull());
        std::unique_ptr<IOperatingSysInfo> running(createOperatingSysInfo(nullptr));
        // The factory picks the class of the running system, so this line holds only on Linux.
        QCOMPARE(running->platform(), QStringLiteral("LINUX"));
    }

    void windowsVersionTable_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("10") << 0xc0 << "10";
        QTest::newRow("8.1") << 0xb0 << "8.1";
        QTest::newRow("7") << 0x90 << "7";
        QTest::newRow("vista") << 0x80 << "VISTA";
        QTest::newRow("32s") << 0x1 << "32s";
        QTest::newRow("ce 6") << 0x400 << "CE_6";
        QTest::newRow("none") << 0x0 << "";
        // A value missing from the table gives an empty text, not that of the nearest lower entry:
        // 0xd0 lies above 0xc0 but does not become "10".
        QTest::newRow("unknown") << 0xd0 << "";
    }
    void windowsVersionTable()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(OperatingSysInfoWin::versionText(value), text);
    }

    // If uname -v names Ubuntu in any letter case, the version is taken from the lsb_release -r
    // output; otherwise it is the uname -r output with its line feed.
    void linuxVersion_data()
    {
        QTest::addColumn<QByteArray>("unameV");
        QTest::addColumn<QByteArray>("lsbRelease"); // empty: no lsb_release on PATH
        QTest::addColumn<QString>("expected");
        QTest::newRow("ubuntu release") << QByteArray("#42-Ubuntu SMP Tue Apr 10 2018\\n")
                                        << QByteArray("printf 'Release:\\t18.04\\n'") << "18.04";
        QTest::newRow("ubuntu in other case")
            << QByteArray("#1 SMP uBuNtU\\n") << QByteArray("printf 'Release:\\t22.04\\n'") << "22.04";
        QTest::newRow("ubuntu, several separators")
            << QByteArray("ubuntu\\n") << QByteArray("printf 'a:\\tb\\nRelease:\\t20.04\\n'") << "20.04";
        QTest::newRow("ubuntu without lsb_release") << QByteArray("#1 Ubuntu\\n") << QByteArray() << "";
        // With no tab to split at, the whole output is the result, line feed included.
        QTest::newRow("lsb_release output without separator")
            << QByteArray("Ubuntu\\n") << QByteArray("printf '18.04\\n'") << "18.04\n";
        QTest::newRow("lsb_release exit code ignored")
            << QByteArray("Ubuntu\\n") << QByteArray("printf 'Release:\\t16.04\\n'; exit 2") << "16.04";
        // The release is printed before the shell kills itself, yet the result is empty: a crash
        // discards the output, while the plain exit code 2 above does not.
        QTest::newRow("lsb_release crashes")
            << QByteArray("Ubuntu\\n") << QByteArray("printf 'Release:\\t16.04\\n'; kill -SEGV $$") << "";
        // printf turns \000 into a zero byte, and neither it nor the text behind it reaches the
        // result.
        QTest::newRow("output cut at NUL")
            << QByteArray("Ubuntu\\n") << QByteArray("printf 'Release:\\t24.04\\000junk\\n'") << "24.04";
        QTest::newRow("debian keeps the newline") << QByteArray("#1 SMP Debian 5.10.46-4\\n")
                                                  << QByteArray("printf 'Release:\\t11\\n'") << "5.10.0-8-amd64\n";
    }
    void linuxVersion()
    {
        QFETCH(QByteArray, unameV);
        QFETCH(QByteArray, lsbRelease);
        QFETCH(QString, expected);
        FakeCommands commands;
        QVERIFY(commands.add(QStringLiteral("uname"), unameScript(unameV, "5.10.0-8-amd64\\n")));
        // The guard line makes the fake fail unless its first argument is -r, so a call with
        // another option would not yield the expected version.
        if (!lsbRelease.isEmpty())
            QVERIFY(commands.add(QStringLiteral("lsb_release"), "[ \"$1\" = -r ] || exit 1\n" + lsbRelease + "\n"));
        OperatingSysInfoLinux info(nullptr);
        QCOMPARE(info.platformVersion(), expected);
    }

    void unameCommands()
    {
        FakeCommands commands;
        QVERIFY(commands.add(QStringLiteral("uname"), unameScript("#7 SMP\\n", "6.1.0\\n")));
        OperatingSysInfoLinux info(nullptr);
        QCOMPARE(info.unameV(), QStringLiteral("#7 SMP\n"));
        QCOMPARE(info.unameR(), QStringLiteral("6.1.0\n"));
    }

    void noUnameGivesEmptyTexts()
    {
        FakeCommands commands; // nothing on PATH
        OperatingSysInfoLinux info(nullptr);
        QCOMPARE(info.unameV(), QString());
        QCOMPARE(info.unameR(), QString());
        QCOMPARE(info.platformVersion(), QString());
    }

    // The same object is asked twice with PATH changed in between; a version remembered from the
    // first call would come back as "1.0\n" instead of an empty text.
    void previousVersionIsForgotten()
    {
        OperatingSysInfoLinux info(nullptr);
        {
            FakeCommands commands;
            QVERIFY(commands.add(QStringLiteral("uname"), unameScript("x\\n", "1.0\\n")));
            QCOMPARE(info.platformVersion(), QStringLiteral("1.0\n"));
        }
        FakeCommands empty;
        QCOMPARE(info.platformVersion(), QString());
    }
};

QTEST_GUILESS_MAIN(TstOperatingSysInfo)
#include "tst_operatingsysinfo.moc"
