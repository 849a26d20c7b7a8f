/*
 * Checks the remote ID validator in three ways: its static checksum functions on plain text, the
 * marks it puts on a line edit and a label while text is validated, and its work without any
 * widgets. An ID is eight hex digits whose last byte is the XOR of the first three. The feedback
 * test runs its steps on one validator in order, since the marks and the timer carry over from one
 * step to the next.
 */
#include "gui/dialogs/tallomiridvalidator.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

class TestTallomirIdValidator : public QObject
{
    Q_OBJECT

private slots:
    void checkSum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("acceptedAsTyped"); // exactly 8 hex digits and the right check byte
        // 12 xor 34 is 26, and 26 xor 56 is 70, which matches the last byte. In the same way AB
        // xor CD xor EF gives 89.
        QTest::newRow("xor of the first three") << "12345670" << true << true;
        QTest::newRow("zeros") << "00000000" << true << true;
        QTest::newRow("all ones") << "FFFFFFFF" << true << true;
        QTest::newRow("lower case") << "abcdef89" << true << true;
        QTest::newRow("upper case") << "ABCDEF89" << true << true;
        QTest::newRow("wrong check byte") << "1234567A" << false << false;
        QTest::newRow("six digits") << "123456" << false << false;
        // The first eight digits would pass on their own, but the two extra ones make the whole
        // text invalid.
        QTest::newRow("ten digits") << "1234567012" << false << false;
        // checkSum() accepts text with other characters between or around the eight hex digits,
        // while isValidRemoteId() wants the digits alone. The two expected columns differ only in
        // such rows.
        QTest::newRow("spaced") << "12 34 56 70" << true << false;
        QTest::newRow("junk around the digits") << "ZZ12345670" << true << false;
        QTest::newRow("dashes") << "12-34-56-70" << true << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void checkSum()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, acceptedAsTyped);
        QCOMPARE(TallomirIdValidator::checkSum(text), valid);
        QCOMPARE(TallomirIdValidator::isValidRemoteId(text), acceptedAsTyped);
    }

    void feedback()
    {
        QLineEdit edit;
        QLabel label;
        TallomirIdValidator validator(nullptr, &edit, &label);
        QTimer *reset = validator.findChild<QTimer *>();
        QVERIFY(reset);
        QVERIFY(reset->isSingleShot());

        struct Step
        {
            QString input;
            QValidator::State state;
            QString editStyle;
            QString labelStyle;
            bool timerRunning;
        };
        // The order matters. The timer started by the refused "1234G" is still running at "1234",
        // although that text clears the marks. Eight digits with a wrong check byte are
        // Intermediate and not Invalid, yet they are marked red.
        const QList<Step> steps = {
            {"", QValidator::Intermediate, "", "color: black", false},
            {"1234G", QValidator::Invalid, "border: 2px solid red", "color: red", true},
            {"1234", QValidator::Intermediate, "", "color: black", true},
            {"123456789", QValidator::Invalid, "border: 2px solid red", "color: red", true},
            {"1234567A", QValidator::Intermediate, "border: 2px solid red", "color: red", true}, // stays marked
            {"12345670", QValidator::Acceptable, "", "color: black", true},
        };
        for (const Step &step : steps) {
            // validate() takes both arguments by non-const reference, so it needs variables of its
            // own and not the const step.
            QString input = step.input;
            int pos = input.size();
            QCOMPARE(validator.validate(input, pos), step.state);
            QCOMPARE(edit.styleSheet(), step.editStyle);
            QCOMPARE(label.styleSheet(), step.labelStyle);
            QCOMPARE(reset->isActive(), step.timerRunning);
        }
        QCOMPARE(reset->interval(), 2000);

        // The reset after a refused keystroke validates the field's text again.
        QString bad = QStringLiteral("X");
        int pos = 1;
        validator.validate(bad, pos);
        edit.setText(QStringLiteral("123"));
        validator.cb();
        QCOMPARE(edit.styleSheet(), QString());
        QCOMPARE(label.styleSheet(), QStringLiteral("color: black"));

        validator.validate(bad, pos);
        // The eight digits are complete but 7A is not the XOR 70, so the field has to end up
        // marked and not cleared.
        edit.setText(QStringLiteral("1234567A"));
        validator.cb();
        QCOMPARE(edit.styleSheet(), QStringLiteral("border: 2px solid red"));
    }

    void worksWithoutWidgets()
    {
        // Neither a line edit nor a label is given, so validation must return its state without
        // touching a widget.
        TallomirIdValidator validator(nullptr, nullptr, nullptr);
        QString text = QStringLiteral("Q");
        int pos = 1;
        QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
        validator.cb();
        text = QStringLiteral("ABCDEF89");
        QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    }
};

QTEST_MAIN(TestTallomirIdValidator)
#include "tst_tallomiridvalidator.moc"
