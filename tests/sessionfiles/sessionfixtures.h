/*
 * Builds session files as text, so that tests can set votes, loans and points without running a
 * poll.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Hand-made session files in the stored layout: one multiple-choice question
// per entry of `questions`, correct answer A worth 4 points, B worth 0.
namespace sessionfixture {

struct Vote
{
    // An empty loanedTo means that the remote is not lent to anyone.
    QString id;
    QString answer;
    QString loanedTo;
};

inline QString voteXml(const Vote &v)
{
    // The three values go in with one arg call, so a "%1" inside an id or answer is not replaced
    // again.
    return QStringLiteral("  <v id=\"%1\" lto=\"%2\" tscr=\"0\" ans=\"%3\" scr=\"0.00\" fanst=\"1.00\" att=\"1\" "
                          "fans=\"%3\" tm=\"1.00\"/>\n")
        .arg(v.id, v.loanedTo, v.answer);
}

// Questions are numbered from 1 in the order given, and an empty inner list makes a question
// without votes. With part 2, two questions answered A are worth 4 + 4 + 2 = 10 points.
inline QByteArray sessionXml(double part, const QVector<QVector<Vote>> &questions, int minrep = 1)
{
    QString text = QStringLiteral("<!--ssn : Session tag-->\n"
                                  "<ssn MinPart_S=\"at least one question\" spp=\"false\" akfile=\"\" extra=\"\" "
                                  "ssnn=\"\" cdts=\"\" suuid=\"\" perf=\"0\" part=\"%1\" minrep=\"%2\">\n")
                       .arg(part)
                       .arg(minrep);
    int idx = 1;
    for (const QVector<Vote> &votes : questions) {
        text += QStringLiteral(" <p qn=\"Question %1\" idx=\"%1\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" "
                               "isDel=\"N\" strt=\"10:00:00\" stp=\"10:01:00\" quuid=\"\" cans=\"A\" anspt=\"4\" "
                               "anypt=\"0\" resp_a=\"0||4.00\" resp_b=\"0||0.00\">\n")
                    .arg(idx++);
        for (const Vote &v : votes)
            text += voteXml(v);
        text += QStringLiteral(" </p>\n");
    }
    text += QStringLiteral("</ssn>\n");
    return text.toUtf8();
}

} // namespace sessionfixture
