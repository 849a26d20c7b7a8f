#pragma once

#include <QMap>
#include <QObject>

// Multiple-choice counts from raw votes, one latest vote per remote.
// One thread only; no locks.
class VoteResults : public QObject
{
    Q_OBJECT
public:
    explicit VoteResults(QObject *parent = nullptr);

    void reset();
    // id: at least three bytes of the remote's ID; the fourth (check) byte plays no part.
    void addVote(const unsigned char *id, unsigned char answer);
    void setCorrectAnswerIndex(int index);
    int getCorrectAnswerIndex() const { return correctAnswerIndex; }
    char getCorrectAnswer() const;
    int getCorrectAnswerCount() const;

private:
    QMap<quint32, char> latest;
    QMap<signed char, int> counts; // ordered as signed char
    int correctAnswerIndex = -1;
};
