/*
 * Tests that a lock keyed by a string in a folder admits one holder at a time. The executable has
 * two roles: started plainly it runs the test slots, and started with --hold-lock it is the second
 * process, which one slot kills. The two processes meet through the lock in a temporary folder and
 * one line on the child's stdout.
 */
#include "core/singleinstanceguard.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <unistd.h>

// Run as "--hold-lock <folder> <key>", the executable takes the lock, says
// so and waits to be killed.
static int holdLock(const char *folder, const char *key)
{
    // The endless loop below keeps the guard alive, so the lock ends with the process and not
    // through a destructor.
    SingleInstanceGuard guard;
    if (guard.acquire(QString::fromLocal8Bit(key), QString::fromLocal8Bit(folder)) != SingleInstanceGuard::Acquired)
        return 3;
    std::fputs("held\n", stdout);
    // Stdout to a pipe is fully buffered: without the flush the parent would wait for the line
    // until its 10 seconds ran out.
    std::fflush(stdout);
    for (;;)
        ::pause();
}

class TestSingleInstanceGuard : public QObject
{
    Q_OBJECT

private slots:
    void secondAcquire_data()
    {
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("secondKey");
        // An int, as the enum would need a metatype declaration to be a column.
        QTest::addColumn<int>("expected");
        QTest::newRow("same version refused") << "7.19.0"
                                              << "7.19.0" << int(SingleInstanceGuard::AlreadyRunning);
        QTest::newRow("other version allowed") << "7.19.0"
                                               << "7.20.0" << int(SingleInstanceGuard::Acquired);
    }
    void secondAcquire()
    {
        QFETCH(QString, firstKey);
        QFETCH(QString, secondKey);
        QFETCH(int, expected);
        QTemporaryDir dir;
        SingleInstanceGuard first;
        SingleInstanceGuard second;
        QCOMPARE(first.acquire(firstKey, dir.path()), SingleInstanceGuard::Acquired);
        QCOMPARE(int(second.acquire(secondKey, dir.path())), expected);
        first.release();
        // In the second row this guard already holds the lock for 7.20.0, so the call also covers
        // an acquire on a guard that holds another key.
        QCOMPARE(second.acquire(firstKey, dir.path()), SingleInstanceGuard::Acquired);
    }

    void missingFolderFails()
    {
        QTemporaryDir dir;
        SingleInstanceGuard guard;
        QCOMPARE(guard.acquire(QStringLiteral("7.19.0"), dir.filePath(QStringLiteral("missing"))),
                 SingleInstanceGuard::Failed);
    }

    void keyCannotLeaveTheFolder()
    {
        QTemporaryDir dir;
        SingleInstanceGuard guard;
        // The key points two folders up, yet the acquire must succeed, with its lock file directly
        // in the given folder.
        QCOMPARE(guard.acquire(QStringLiteral("../../x"), dir.path()), SingleInstanceGuard::Acquired);
        QCOMPARE(QFileInfo(guard.lockFilePath()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    // A killed instance leaves its file behind but not its lock.
    void killedHolderDoesNotBlock()
    {
        QTemporaryDir dir;
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hold-lock"), dir.path(), QStringLiteral("7.19.0")});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(10000));
        // The line proves that the child has the lock; without this wait the acquire below could
        // come first.
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

        SingleInstanceGuard guard;
        QCOMPARE(guard.acquire(QStringLiteral("7.19.0"), dir.path()), SingleInstanceGuard::AlreadyRunning);
        holder.kill(); // SIGKILL: nothing of the holder runs any more
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(QFile::exists(guard.lockFilePath()));
        QCOMPARE(guard.acquire(QStringLiteral("7.19.0"), dir.path()), SingleInstanceGuard::Acquired);
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--hold-lock") == 0)
        return holdLock(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestSingleInstanceGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstanceguard.moc"
