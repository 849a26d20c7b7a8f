#pragma once

// What the gradebook benchmarks need to write a course of their own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

namespace benchcourse {

// The remote of a student: eight upper-case hex digits, one apart per student.
inline QString remoteId(int student)
{
    return QStringLiteral("%1").arg(0x10000000 + student * 7919, 8, 16, QLatin1Char('0')).toUpper();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every student on the General roster ("Last<n>, First<n>, id<n>", n with
// the digits given) and registered with their remote in RemoteID.csv.
inline bool writeRosterAndRegistrations(const QString &course, int students, int digits)
{
    QByteArray roster;
    QByteArray registrations;
    for (int s = 0; s < students; ++s) {
        roster += QStringLiteral("Last%1, First%1, id%1\r\n").arg(s, digits, 10, QLatin1Char('0')).toUtf8();
        registrations +=
            QStringLiteral("\"#%1\",\"id%2\"\r\n").arg(remoteId(s)).arg(s, digits, 10, QLatin1Char('0')).toUtf8();
    }
    return writeFile(course + QStringLiteral("/roster.txt"), roster) &&
           writeFile(course + QStringLiteral("/SessionData/RemoteID.csv"), registrations);
}

// A session file of questions multiple-choice polls, each answered by about
// 95% of the students at random.
inline QByteArray makeSession(QRandomGenerator &random, int questions, int students)
{
    QByteArray text =
        "<ssn MinPart_S=\"at least one question\" spp=\"false\" akfile=\"\" extra=\"\" ssnn=\"\" cdts=\"\" "
        "suuid=\"\" perf=\"0\" part=\"2\" minrep=\"1\">\n";
    const char *const letters[] = {"A", "B", "C", "D", "E"};
    for (int q = 1; q <= questions; ++q) {
        text += QStringLiteral(" <p qn=\"Question %1\" idx=\"%1\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" "
                               "isDel=\"N\" strt=\"10:00:00\" stp=\"10:01:00\" quuid=\"\" cans=\"B\" anspt=\"1\" "
                               "anypt=\"0.5\" resp_a=\"0||0.50\" resp_b=\"0||1.50\" resp_c=\"0||0.50\" "
                               "resp_d=\"0||0.50\" resp_e=\"0||0.50\">\n")
                    .arg(q)
                    .toUtf8();
        for (int s = 0; s < students; ++s) {
            if (random.bounded(20) == 0)
                continue;
            const char *answer = letters[random.bounded(5)];
            text +=
                QStringLiteral("  <v id=\"#%1\" lto=\"\" tscr=\"0\" ans=\"%2\" scr=\"0.00\" fanst=\"1.00\" att=\"1\" "
                               "fans=\"%2\" tm=\"1.00\"/>\n")
                    .arg(remoteId(s), QLatin1String(answer))
                    .toUtf8();
        }
        text += " </p>\n";
    }
    return text + "</ssn>\n";
}

} // namespace benchcourse
