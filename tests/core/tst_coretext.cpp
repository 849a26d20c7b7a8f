/*
 * Tests the core helpers for CSV text, decoding, file replacement, file names, ASCII folding,
 * shared texts and chunked lists. The file tests work in a temporary folder of their own, and
 * several compare its complete listing, hidden files included, so that a forgotten temporary fails
 * them. Two of them fork a child that writes and dies by SIGKILL, and the parent then examines
 * what is left on disk.
 */
#include "core/asciifold.h"
#include "core/atomicfile.h"
#include "core/chunkedlist.h"
#include "core/csvtext.h"
#include "core/leftovers.h"
#include "core/safepath.h"
#include "core/sharedtext.h"
#include "core/textfiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallomir;

class TstCoreText : public QObject
{
    Q_OBJECT
private slots:
    // A cell is quoted only if it holds a comma, a quote, a line feed or a carriage return, and a
    // quote inside it is doubled. An empty cell is written as nothing at all.
    void csvRoundTrip_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain stays as it is") << "Smith John"
                                              << "Smith John";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "Smith, John"
                               << "\"Smith, John\"";
        QTest::newRow("quote doubled") << "say \"hi\""
                                       << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
    }
    void csvRoundTrip()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        QCOMPARE(csvCell(cell), written);
        const QString line = csvLine({QStringLiteral("first"), cell, QStringLiteral("last")});
        // The same line is read twice, ended once by CR LF and once by LF. Two records must come
        // back: a line break inside quotes does not end a record, and the final line feed does not
        // start an empty third one.
        const QList<QStringList> back = parseCsv(line + QStringLiteral("\r\n") + line + QStringLiteral("\n"));
        QCOMPARE(back.size(), 2);
        for (const QStringList &record : back)
            QCOMPARE(record, (QStringList{QStringLiteral("first"), cell, QStringLiteral("last")}));
    }

    void csvReadsOlderUnquotedLines()
    {
        QCOMPARE(parseCsvLine(QStringLiteral("\"key\",\"value\"")), (QStringList{"key", "value"}));
        QCOMPARE(parseCsvLine(QStringLiteral("a,,c")), (QStringList{"a", "", "c"}));
        // A quote opens a quoted cell only at the start of the cell; in the middle it is an
        // ordinary character, so b"c comes back unchanged.
        QCOMPARE(parseCsvLine(QStringLiteral("a,b\"c,d")), (QStringList{"a", "b\"c", "d"}));
    }

    void decodeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf8") << QByteArray("Jos\xC3\xA9") << QString::fromUtf8("Jos\xC3\xA9");
        QTest::newRow("utf8 with bom") << QByteArray("\xEF\xBB\xBFJos\xC3\xA9") << QString::fromUtf8("Jos\xC3\xA9");
        // 0xE9 followed by a blank is not valid UTF-8, so the bytes are read as Windows-1252,
        // where 0x80 is the euro sign.
        QTest::newRow("windows-1252") << QByteArray("Jos\xE9 \x80") << QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC");
    }
    void decodeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The qualifier is needed because inside this class the plain name means the test slot.
        QCOMPARE(tallomir::decodeText(bytes), text);
    }

    void atomicWriteKeepsOldFileOnFailure()
    {
        test::TempWorkFolder work;
        const QString path = work.filePath("config.csv");
        QVERIFY(writeTextFileAtomically(path, QStringLiteral("first")));
        QCOMPARE(test::readAll(path), QByteArray("first"));
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the 'c' of "cond" would become part of \xA9.
        QVERIFY(writeTextFileAtomically(path, QString::fromUtf8("s\xC3\xA9"
                                                                "cond")));
        QCOMPARE(test::readAll(path), QByteArray("s\xC3\xA9"
                                                 "cond")); // UTF-8, no BOM
        // A target inside a missing folder cannot be written: reported, nothing left behind.
        QString why;
        QVERIFY(!writeFileAtomically(work.filePath("missing/x.csv"), "x", &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(copyFileAtomically(path, work.filePath("config.csv.bak")));
        QCOMPARE(test::readAll(work.filePath("config.csv.bak")), test::readAll(path));
        // A missing source makes the copy fail without creating an empty target.
        QVERIFY(!copyFileAtomically(work.filePath("nope"), work.filePath("nope.bak")));
        QVERIFY(!QFile::exists(work.filePath("nope.bak")));
    }

    // Whatever fails, the old file stays as it was and no temporary is left.
    void atomicWriteFailureLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder where the file goes") << "folder";
        QTest::newRow("no room to write") << "full";
    }

    void atomicWriteFailureLeavesNothing()
    {
        QFETCH(QString, how);
        test::TempWorkFolder work(false);
        const QString path = work.filePath("RemoteID.csv");
        // A folder under the target's name cannot be replaced by a file, so this write fails even
        // though there is room for the data.
        if (how == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(writeTextFileAtomically(path, QStringLiteral("old")));
        QString why;
        int code = 0;
        {
            // The pointer lets one block serve both cases, and the end of the block lifts the
            // limit before the checks below run.
            std::unique_ptr<test::FileSizeLimit> limit;
            if (how == "full")
                limit = std::make_unique<test::FileSizeLimit>();
            QVERIFY(!writeFileAtomically(path, QByteArray(4096, 'n'), &why, &code));
        }
        QVERIFY(!why.isEmpty());
        // code started at 0, the value of NoError, so this also proves that the failing write set
        // it.
        QVERIFY(code != int(QFileDevice::NoError));
        // AllEntries covers files and folders, so one expected list fits both cases: the target
        // itself and nothing beside it.
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"RemoteID.csv"});
        if (how == "full")
            QCOMPARE(test::readAll(path), QByteArray("old"));
        else
            QVERIFY(QFileInfo(path).isDir());
    }

    // The replaced file keeps its permissions; a link to it stays a link.
    void atomicWriteKeepsModeAndLinks()
    {
        test::TempWorkFolder work(false);
        const QString path = work.filePath("config.csv");
        QVERIFY(writeTextFileAtomically(path, QStringLiteral("old")));
        // Replacing a file by renaming puts a new file in its place, so the mode has to be carried
        // over. 0640 differs from the 0644 a fresh file commonly gets, which makes a lost mode
        // visible.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const QString link = work.filePath("linked.csv");
        QVERIFY(QFile::link(path, link));
        // A rename onto the link's own path would replace the link with a plain file; the write
        // has to land on the file it points to.
        QVERIFY(writeTextFileAtomically(link, QStringLiteral("new")));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(test::readAll(path), QByteArray("new"));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // The mask drops the file type bits that st_mode also holds.
        QCOMPARE(int(st.st_mode & 07777), 0640);
    }

    // A program killed at any moment of its writes leaves the old file or the
    // new one whole; the clean-up then finds only the writer's own temporary.
    void killDuringWritesLeavesAWholeFile()
    {
        test::TempWorkFolder work(false);
        const QString path = work.filePath("L2612181310.xml");
        // At one megabyte a write takes long enough for the kill to land inside it. Both contents
        // have the same size but different letters, so a mixture is noticed as well as a short
        // file.
        const QByteArray first(1 << 20, 'a');
        const QByteArray second(1 << 20, 'b');
        QVERIFY(writeFileAtomically(path, first));
        // A user's file whose name is the target's plus a six-character suffix; the clean-up must
        // leave it alone in every round.
        QVERIFY(test::writeAll(path + ".Ab3dE9", "user's"));
        for (int round = 0; round < 12; ++round) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            // The child never leaves this loop except by the signal, so it cannot run on into the
            // parent's checks.
            if (child == 0) {
                for (int i = 0;; ++i)
                    writeFileAtomically(path, i % 2 ? first : second);
            }
            // A random moment of the child's writes: the time passing is the test.
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 30000)));
            ::kill(child, SIGKILL);
            int status = 0;
            // Once waitpid has returned the child is gone, so nothing can write to the file while
            // it is read and the folder cleaned.
            QCOMPARE(::waitpid(child, &status, 0), child);
            const QByteArray now = test::readAll(path);
            QVERIFY2(now == first || now == second, qPrintable(QString::number(now.size())));
            removeAtomicWriteLeftovers(work.path());
            QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{"L2612181310.xml", "L2612181310.xml.Ab3dE9"}));
        }
    }

    // Every name the file system allows can be written, up to its 255 bytes.
    void atomicWriteLongNames_data()
    {
        QTest::addColumn<QString>("name");
        // A temporary named by adding a suffix to the target's name would pass the 255-byte limit
        // for the longest of these, so such names need separate handling.
        for (int bytes : {244, 245, 248, 255})
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(bytes)))
                << QString(bytes - 4, QLatin1Char('n')) + QStringLiteral(".csv");
        // The limit counts bytes, not characters: 125 accented letters of two UTF-8 bytes are 250,
        // and "n.csv" makes 255.
        QTest::newRow("255 bytes, accented") << QString(125, QChar(0xE9)) + QStringLiteral("n.csv");
    }

    void atomicWriteLongNames()
    {
        QFETCH(QString, name);
        QVERIFY(QFile::encodeName(name).size() <= 255);
        test::TempWorkFolder work(false);
        const QString path = work.filePath(name);
        QString why;
        QVERIFY2(writeFileAtomically(path, "first", &why), qPrintable(why));
        // The first write creates the file and this one replaces it, so both ways are tried with
        // the long name.
        QVERIFY2(writeFileAtomically(path, "second", &why), qPrintable(why));
        QCOMPARE(test::readAll(path), QByteArray("second"));
        QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // A write killed before its rename leaves its temporary wherever the
    // target is; the next write of that target removes it. A temporary of
    // another target, one still being written and any other file stay, and
    // the start-up clean-up takes no temporary still being written either.
    void atomicWriteRemovesWhatAKilledWriteOfItsTargetLeft()
    {
        test::TempWorkFolder work(false);
        const QString path = work.filePath("export.csv");
        const QString other = work.filePath("other.csv");
        QVERIFY(writeFileAtomically(path, "old"));
        // A set makes the listings independent of order and lets two of them be subtracted to find
        // what appeared or vanished.
        auto entries = [&work] {
            const QStringList list = QDir(work.path()).entryList(QDir::Files | QDir::Hidden);
            return QSet<QString>(list.begin(), list.end());
        };
        // The temporary a write of target killed after its first bytes leaves.
        auto abandon = [&](const QString &target) -> QString {
            const QSet<QString> before = entries();
            const pid_t child = ::fork();
            // The child kills itself between write and commit, so no destructor can remove the
            // temporary. If opening or writing fails it reaches _exit instead, which skips the
            // clean-up of the objects copied from the parent and tells the parent that no signal
            // ended it.
            if (child == 0) {
                AtomicFile file(target);
                if (file.open() && file.write("partial"))
                    ::kill(::getpid(), SIGKILL);
                ::_exit(1);
            }
            int status = 0;
            // A failed fork, a failed wait or a child that ended normally gives an empty name,
            // which the caller checks before going on.
            if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
                return QString();
            const QSet<QString> left = entries() - before;
            // Exactly one new file is accepted; none or several also give an empty name.
            return left.size() == 1 ? *left.begin() : QString();
        };
        const QString abandoned = abandon(path);
        const QString abandonedOther = abandon(other);
        QVERIFY(!abandoned.isEmpty() && !abandonedOther.isEmpty());
        QVERIFY(AtomicFile::isTemporaryName(abandoned));
        // With a further suffix the name is no longer that of a temporary, so this file has to
        // outlast both kinds of clean-up.
        const QString lookalike = abandoned + QStringLiteral(".bak");
        QVERIFY(test::writeAll(work.filePath(lookalike), "user's"));

        // This write to the same target stays open in the test itself, so its temporary exists
        // beside the abandoned one while the next write cleans up.
        AtomicFile live(path);
        QVERIFY(live.open());
        QVERIFY(live.write("live"));
        const QSet<QString> withLive = entries();
        QVERIFY(writeFileAtomically(path, "whole"));
        QCOMPARE(test::readAll(path), QByteArray("whole"));
        // Of all the files only the abandoned temporary of this target is gone; the open one, the
        // other target's and the lookalike remain.
        QCOMPARE(entries(), withLive - QSet<QString>{abandoned});
        QCOMPARE(removeAtomicWriteLeftovers(work.path()), 1); // the other target's
        // The open write can still be committed after another write replaced the target, and the
        // later commit wins: "whole" becomes "live".
        QVERIFY(live.commit());
        QCOMPARE(test::readAll(path), QByteArray("live"));
        QCOMPARE(entries(), (QSet<QString>{"export.csv", lookalike}));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("ordinary") << "Bio 101 (A)"
                                  << "Bio 101 (A)";
        // Separators become underscores while the dots stay, since within a longer name they no
        // longer mean the parent folder. The next row shows that ".." alone does not stay.
        QTest::newRow("separators") << "../a/b\\c"
                                    << ".._a_b_c";
        QTest::newRow("dot dot") << ".."
                                 << "_";
        QTest::newRow("empty") << ""
                               << "_";
        QTest::newRow("colon and star") << "a:b*c"
                                        << "a_b_c";
    }
    void foldedToAscii_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ASCII stays") << "Avg Compl: 40%"
                                     << "Avg Compl: 40%";
        QTest::newRow("Portuguese") << QString::fromUtf8("Concl. média: ação, coração, você, à, pôr")
                                    << "Concl. media: acao, coracao, voce, a, por";
        QTest::newRow("capitals") << QString::fromUtf8("ÁÉÍÓÚ ÂÊÔ ÃÕ Ç À Ü") << "AEIOU AEO AO C A U";
        QTest::newRow("Spanish and French")
            << QString::fromUtf8("¿Año? ¡Sí! Noël, garçon, œuvre") << "?Ano? !Si! Noel, garcon, oeuvre";
        QTest::newRow("German and Nordic") << QString::fromUtf8("Straße, Ærø, Øst, Åse") << "Strasse, AEro, Ost, Ase";
        QTest::newRow("Central European") << QString::fromUtf8("Łódź, Dubrovník, Đorđe, Ostrava ěščřžýů")
                                          << "Lodz, Dubrovnik, Dorde, Ostrava escrzyu";
        // Here the accent is a character of its own, U+0301 after a plain e, and has to vanish
        // without taking the letter along. The literal is split because 'd' is a hex digit too.
        QTest::newRow("combining marks") << QString::fromUtf8("me\xCC\x81"
                                                              "dia")
                                         << "media";
        QTest::newRow("quotes, dashes, spaces") << QString::fromUtf8("“A” – ‘b’ — c\u00A0d…") << "\"A\" - 'b' - c d...";
        // One character may become several, so the result can be longer than the input: ½ gives
        // three characters and € gives EUR.
        QTest::newRow("ligature and signs") << QString::fromUtf8("ﬁm 2º 1ª ½ €5") << "fim 2o 1a 1/2 EUR5";
        // Text without an ASCII form comes back unchanged, and even the accent on έ stays.
        QTest::newRow("no ASCII form kept") << QString::fromUtf8("Ωμέγα 日本") << QString::fromUtf8("Ωμέγα 日本");
    }
    void foldedToAscii()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldToAscii(text), folded);
    }

    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(safeFileName(name), safe);
    }

    void insideFolder()
    {
        QVERIFY(isInsideFolder("/tmp/x", "a.txt"));
        QVERIFY(isInsideFolder("/tmp/x", "sub/a.txt"));
        QVERIFY(!isInsideFolder("/tmp/x", "../y/a.txt"));
        QVERIFY(!isInsideFolder("/tmp/x", "/etc/passwd"));
        // The folder itself does not count as being inside it.
        QVERIFY(!isInsideFolder("/tmp/x", "."));
        // The path resolves to /tmp/x2, which begins with the text /tmp/x but is a sibling. A bare
        // prefix comparison would accept it.
        QVERIFY(!isInsideFolder("/tmp/x", "sub/../../x2"));
    }

    void sharedTextsShareOneBuffer()
    {
        // Joining the parts at run time gives this text a buffer of its own. The second text is
        // joined at another place, so the two can share a buffer only through sharedText.
        const QString id = QStringLiteral("12AB") + QStringLiteral("0CB5");
        const QString first = sharedText(id);
        QCOMPARE(first, id);
        const QString again = sharedText(QStringLiteral("12AB0") + QStringLiteral("CB5"));
        QCOMPARE(again, id);
        QVERIFY(again.isSharedWith(first));
        QVERIFY(!sharedText(QStringLiteral("12AB0CB6")).isSharedWith(first));

        // A long free text comes back as given, shared with nothing kept.
        const QString longText(200, QLatin1Char('x'));
        const QString sharedLong = sharedText(longText);
        QVERIFY(sharedLong.isSharedWith(longText));
        // An equal long text built anew is not matched with the earlier one, which shows that long
        // texts are not kept for reuse.
        QVERIFY(!sharedText(QString(200, QLatin1Char('x'))).isSharedWith(longText));
        // Null and empty remain distinct: a null text comes back null, an empty one not null.
        QVERIFY(sharedText(QString()).isNull());
        QVERIFY(!sharedText(QLatin1String("")).isNull());
    }

    void chunkedListAcrossChunks()
    {
        constexpr std::size_t chunk = ChunkedList<int>::kChunk;
        // The sizes lie on and around a chunk border, where an off-by-one in the chunk or offset
        // arithmetic would show, plus one that spans several chunks.
        for (std::size_t n : {std::size_t(0), std::size_t(1), chunk - 1, chunk, chunk + 1, 5 * chunk + 7}) {
            ChunkedList<int> list;
            for (std::size_t i = 0; i < n; ++i)
                list.push_back(int(i) * 3);
            QCOMPARE(list.size(), n);
            QCOMPARE(list.empty(), n == 0);
            // Entries stay where they were stored while the list grows.
            const int *first = n ? &list[0] : nullptr;
            // One chunk's worth of extra entries makes the size n + chunk, so list[n] exists below
            // even for n = 0 and is the first of the -1 entries.
            for (std::size_t i = 0; i < chunk; ++i)
                list.push_back(-1);
            // The address is checked only if the first chunk was already full; nothing is promised
            // here about entries of a chunk still filling up.
            if (n >= chunk)
                QCOMPARE(&list[0], first);
            list.shrink_to_fit();
            std::vector<int> seen;
            list.forEach([&seen](int value) { seen.push_back(value); });
            QCOMPARE(seen.size(), n + chunk);
            for (std::size_t i = 0; i < n; ++i) {
                QCOMPARE(list[i], int(i) * 3);
                QCOMPARE(seen[i], int(i) * 3);
            }
            QCOMPARE(seen.back(), -1);
            list[n] = 7;
            QCOMPARE(list[n], 7);

            ChunkedList<int> other;
            other.push_back(42);
            // The two lists differ in size, so the swap has to exchange the sizes along with the
            // contents.
            other.swap(list);
            QCOMPARE(list.size(), std::size_t(1));
            QCOMPARE(list[0], 42);
            QCOMPARE(other.size(), n + chunk);
            other.clear();
            QVERIFY(other.empty());
            // A cleared list must take entries again, starting at index 0.
            other.push_back(5);
            QCOMPARE(other[0], 5);
        }
    }

    // Entries of full chunks stay where they are through growth, a
    // shrink_to_fit() and the growth after it; those of the shrunk last chunk
    // keep their values as it grows again.
    void chunkedListKeepsFullChunksInPlace()
    {
        constexpr std::size_t chunk = ChunkedList<int>::kChunk;
        ChunkedList<int> list;
        // Two full chunks and a third holding three entries, so shrink_to_fit() has a part-filled
        // last chunk to cut down.
        const std::size_t n = 2 * chunk + 3;
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(int(i));
        std::vector<const int *> full;
        // The first and last entry of both full chunks; the loop further down visits the same
        // indexes in the same order, which keeps k in step.
        for (std::size_t i : {std::size_t(0), chunk - 1, chunk, 2 * chunk - 1})
            full.push_back(&list[i]);
        list.shrink_to_fit();
        for (std::size_t i = 0; i < 2 * chunk; ++i)
            list.push_back(-1);
        std::size_t k = 0;
        for (std::size_t i : {std::size_t(0), chunk - 1, chunk, 2 * chunk - 1})
            QCOMPARE(&list[i], full[k++]);
        // The three entries of the shrunk chunk are compared by value only, since their addresses
        // may have changed.
        for (std::size_t i = 0; i < n; ++i)
            QCOMPARE(list[i], int(i));
        QCOMPARE(list.size(), n + 2 * chunk);
    }

    void sharedTextsFromThreads()
    {
        // Many threads ask for the same few texts at once; all get equal texts.
        std::vector<std::thread> threads;
        // The threads only count mismatches; the comparison that can fail the test runs in the
        // main thread after all of them are joined.
        std::atomic<int> wrong{0};
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it while earlier threads are already
            // running.
            threads.emplace_back([&wrong, t] {
                for (int i = 0; i < 20000; ++i) {
                    // The offset t makes the threads walk the same 50 texts from different
                    // starting points: at i = 49 thread 0 asks for "49" and thread 1 for "0".
                    const QString text = QString::number((i + t) % 50);
                    if (sharedText(text) != text)
                        ++wrong;
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
    }

    void fatalExitReachesHook()
    {
        test::FatalExitCatcher catcher;
        TM_EXPECT_FATAL_EXIT(fatalExit(-1), -1);
        QCOMPARE(catcher.calls(), 1);
    }
};

QTEST_GUILESS_MAIN(TstCoreText)
#include "tst_coretext.moc"
