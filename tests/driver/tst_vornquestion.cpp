#include "driver/vornquestion.h"

#include <QtTest>

class TstVornQuestion : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void assignmentCopiesEveryMemberButTheParent();
};

void TstVornQuestion::defaults()
{
    const VornQuestion question;
    QVERIFY(question.getId().isNull());
    QVERIFY(question.getSessionId().isNull());
    QCOMPARE(question.getQuestionType(), 1);
    QCOMPARE(question.getQuestionNumber(), 0);
    QCOMPARE(question.getAnswerSignificant(), 0);
    QCOMPARE(question.getCorrectAnswerOther(), false);
    QVERIFY(question.getCorrectAnswers().isEmpty());
    QCOMPARE(question.isAnonymous(), false);
    QCOMPARE(question.getScrubDelay(), 10);
}

void TstVornQuestion::assignmentCopiesEveryMemberButTheParent()
{
    QObject ownerA;
    QObject ownerB;
    VornQuestion source(&ownerA);
    source.setObjectName(QStringLiteral("source"));
    source.setId(QUuid::createUuid());
    source.setSessionId(QUuid::createUuid());
    source.setQuestionType(2);
    source.setQuestionNumber(7);
    source.setAnswerSignificant(3);
    source.setCorrectAnswerOther(true);
    source.setCorrectAnswers({QStringLiteral("3.14")});
    source.setAnonymous(true);
    source.setScrubDelay(25);

    VornQuestion *target = new VornQuestion(&ownerB);
    *target = source;
    QCOMPARE(target->getId(), source.getId());
    QCOMPARE(target->getSessionId(), source.getSessionId());
    QCOMPARE(target->getQuestionType(), 2);
    QCOMPARE(target->getQuestionNumber(), 7);
    QCOMPARE(target->getAnswerSignificant(), 3);
    QCOMPARE(target->getCorrectAnswerOther(), true);
    QCOMPARE(target->getCorrectAnswers(), QStringList{QStringLiteral("3.14")});
    QCOMPARE(target->isAnonymous(), true);
    QCOMPARE(target->getScrubDelay(), 25);
    QCOMPARE(target->parent(), &ownerB);
    QVERIFY(target->objectName().isEmpty());
}

QTEST_GUILESS_MAIN(TstVornQuestion)
#include "tst_vornquestion.moc"
