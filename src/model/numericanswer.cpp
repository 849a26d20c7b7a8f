#include "model/numericanswer.h"

#include <QStringList>

#include <cmath>

NumericAnswer::NumericAnswer(const QString &clickerID, const QString &rawText, const QString &showableText,
                             double value)
    : clickerID(clickerID), rawText(rawText), showableText(showableText), value(value)
{}

void NumericAnswer::setShowableText(const QString &text)
{
    previousShowableText = showableText;
    showableText = text;
}

void NumericAnswer::setBin(int bin, bool inHisto)
{
    binIndex = bin;
    inHistogram = inHisto;
}

void NumericAnswer::insertKey(const QString &key, const QString &keyValue)
{
    keyMap.insert(key, keyValue);
}

bool NumericAnswer::compareKey(const QString &key, const QString &text) const
{
    const auto it = keyMap.constFind(key);
    return it != keyMap.constEnd() && it.value() == text;
}

QString NumericAnswer::getKeyValue(const QString &key) const
{
    return keyMap.value(key);
}

bool NumericAnswer::removeKey(const QString &key)
{
    return keyMap.remove(key) > 0;
}

double numericAnswerToDouble(const QString &text, bool *ok)
{
    bool localOk = false;
    double result = 0.0;
    if (!text.contains(QLatin1Char('^'))) {
        result = text.toDouble(&localOk);
        if (!localOk)
            result = 0.0;
    } else {
        const QStringList parts = text.split(QLatin1Char('^'), Qt::SkipEmptyParts);
        if (parts.size() >= 2) {
            bool baseOk = false;
            bool exponentOk = false;
            const double base = parts.at(0).toDouble(&baseOk);
            const double exponent = parts.at(1).toDouble(&exponentOk);
            localOk = baseOk && exponentOk;
            result = localOk ? std::pow(base, exponent) : 0.0;
        }
    }
    if (ok)
        *ok = localOk;
    return result;
}
