#pragma once

#include <QObject>
#include <QStringList>
#include <QUuid>

// One question of a cloud poll as the cloud service knows it: what the cloud
// back end sends to create, end and fetch a poll's question, and what the
// results chart fills in to send a poll's correct answers. A record is copied
// by assignment; its QObject side (parent, name) stays with the target.
class VornQuestion : public QObject
{
    Q_OBJECT
public:
    explicit VornQuestion(QObject *parent = nullptr) : QObject(parent) {}
    VornQuestion &operator=(const VornQuestion &other)
    {
        if (this == &other)
            return *this;
        id = other.id;
        sessionId = other.sessionId;
        questionType = other.questionType;
        questionNumber = other.questionNumber;
        significant = other.significant;
        correctAnswerOther = other.correctAnswerOther;
        correctAnswers = other.correctAnswers;
        anonymous = other.anonymous;
        scrubDelay = other.scrubDelay;
        return *this;
    }

    QUuid getId() const { return id; }
    void setId(QUuid value) { id = value; }
    QUuid getSessionId() const { return sessionId; }
    void setSessionId(QUuid value) { sessionId = value; }
    // 1 multiple choice, 2 numeric, 3 short answer.
    int getQuestionType() const { return questionType; }
    void setQuestionType(int value) { questionType = value; }
    int getQuestionNumber() const { return questionNumber; }
    void setQuestionNumber(int value) { questionNumber = value; }
    // Significant digits (numeric) or characters (short answer).
    int getAnswerSignificant() const { return significant; }
    void setAnswerSignificant(int value) { significant = value; }
    // "Other" counts as correct; it is never in the list.
    bool getCorrectAnswerOther() const { return correctAnswerOther; }
    void setCorrectAnswerOther(bool value) { correctAnswerOther = value; }
    QStringList getCorrectAnswers() const { return correctAnswers; }
    void setCorrectAnswers(const QStringList &value) { correctAnswers = value; }
    bool isAnonymous() const { return anonymous; }
    void setAnonymous(bool value) { anonymous = value; }
    // Sent when an anonymous question is ended.
    int getScrubDelay() const { return scrubDelay; }
    void setScrubDelay(int value) { scrubDelay = value; }

private:
    QUuid id;
    QUuid sessionId;
    int questionType = 1;
    int questionNumber = 0;
    int significant = 0;
    bool correctAnswerOther = false;
    QStringList correctAnswers;
    bool anonymous = false;
    int scrubDelay = 10;
};
