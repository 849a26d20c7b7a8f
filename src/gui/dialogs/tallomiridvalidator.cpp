#include "gui/dialogs/tallomiridvalidator.h"

#include "core/tmq7logging.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

TallomirIdValidator::TallomirIdValidator(QObject *parent, QLineEdit *lineEdit, QWidget *label)
    : QRegExpValidator(QRegExp(QStringLiteral("[0-9A-Fa-f]{8,8}"), Qt::CaseSensitive), parent),
      lineEdit(lineEdit),
      label(label),
      resetTimer(new QTimer(this))
{
    resetTimer->setSingleShot(true);
    connect(resetTimer, &QTimer::timeout, this, &TallomirIdValidator::cb);
}

bool TallomirIdValidator::checkSum(const QString &text)
{
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    if (bytes.size() != 4) {
        TMQ7_DEBUG() << "data size is not correct and unexpected " << bytes.size();
        return false;
    }
    return (bytes.at(0) ^ bytes.at(1) ^ bytes.at(2)) == bytes.at(3);
}

bool TallomirIdValidator::isValidRemoteId(const QString &text)
{
    static const QRegExp eightHex(QStringLiteral("[0-9A-Fa-f]{8}"));
    return eightHex.exactMatch(text) && checkSum(text);
}

void TallomirIdValidator::resetFeedback() const
{
    if (lineEdit)
        lineEdit->setStyleSheet(QString());
    if (label)
        label->setStyleSheet(QStringLiteral("color: black"));
}

QValidator::State TallomirIdValidator::validate(QString &input, int &pos) const
{
    const State state = QRegExpValidator::validate(input, pos);
    if (state == Intermediate) {
        resetFeedback();
        return Intermediate;
    }
    if (state == Acceptable) {
        if (checkSum(input)) {
            resetFeedback();
            return Acceptable;
        }
        QApplication::beep();
        return Intermediate;
    }
    QApplication::beep();
    if (lineEdit)
        lineEdit->setStyleSheet(QStringLiteral("border: 2px solid red"));
    if (label)
        label->setStyleSheet(QStringLiteral("color: red"));
    resetTimer->start(kResetMs);
    return Invalid;
}

void TallomirIdValidator::cb()
{
    TMQ7_DEBUG() << "timer cb";
    if (!lineEdit)
        return;
    QString text = lineEdit->text();
    int pos = lineEdit->cursorPosition();
    validate(text, pos);
}
