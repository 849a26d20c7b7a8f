#pragma once

#include <QObject>
#include <QStringList>
#include <QUuid>

// One question of a cloud poll as the cloud service knows it: what the results
// chart fills in to send a poll's correct answers. A record is copied by
// assignment; its QObject side (parent, name) stays with the target.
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
        questionType = other.questionType;
        questionNumber = other.questionNumber;
        correctAnswerOther = other.correctAnswerOther;
        correctAnswers = other.correctAnswers;
        return *this;
    }

    QUuid getId() const { return id; }
    void setId(QUuid value) { id = value; }
    // 1 multiple choice, 2 numeric, 3 short answer.
    int getQuestionType() const { return questionType; }
    void setQuestionType(int value) { questionType = value; }
    int getQuestionNumber() const { return questionNumber; }
    void setQuestionNumber(int value) { questionNumber = value; }
    // "Other" counts as correct; it is never in the list.
    bool getCorrectAnswerOther() const { return correctAnswerOther; }
    void setCorrectAnswerOther(bool value) { correctAnswerOther = value; }
    QStringList getCorrectAnswers() const { return correctAnswers; }
    void setCorrectAnswers(const QStringList &value) { correctAnswers = value; }

private:
    QUuid id;
    int questionType = 1;
    int questionNumber = 0;
    bool correctAnswerOther = false;
    QStringList correctAnswers;
};
