/*
 * Keeps one remote's answer with its shown text, histogram bin and key/value marks, and turns
 * numeric answer text into a number. The marks have two stores behind one interface: insertKey
 * puts a "Registered" value of "0" or "1" into a one-byte field, and compareKey, getKeyValue and
 * removeKey ask that field before the map. Nothing here locks, so callers must order reads and
 * writes themselves.
 */
#include "model/numericanswer.h"

#include <QStringList>

#include <cmath>

NumericAnswer::NumericAnswer(const QString &clickerID, const QString &rawText, const QString &showableText,
                             double value)
    : clickerID(clickerID), rawText(rawText), showableText(showableText), value(value)
{}

void NumericAnswer::setShowableText(const QString &text)
{
    // Saved before the overwrite; one step of history is kept, so setting the same text twice
    // makes both texts equal.
    previousShowableText = showableText;
    showableText = text;
}

void NumericAnswer::setBin(int bin, bool inHisto)
{
    binIndex = bin;
    inHistogram = inHisto;
}

bool NumericAnswer::isRegisteredKey(const QString &key)
{
    return key == QLatin1String("Registered");
}

void NumericAnswer::insertKey(const QString &key, const QString &keyValue)
{
    if (isRegisteredKey(key)) {
        const bool yes = keyValue == QLatin1String("1");
        if (yes || keyValue == QLatin1String("0")) {
            registered = yes ? Registered::Yes : Registered::No;
            if (!keyMap.isEmpty()) // removing from an empty map would give it storage
                keyMap.remove(key);
            return;
        }
        // Any other value is stored as plain text in the map. The byte must go back to Unset, or
        // the lookups would still answer with the old "0" or "1".
        registered = Registered::Unset;
    }
    keyMap.insert(key, keyValue);
}

bool NumericAnswer::compareKey(const QString &key, const QString &text) const
{
    if (registered != Registered::Unset && isRegisteredKey(key))
        return text == (registered == Registered::Yes ? QLatin1String("1") : QLatin1String("0"));
    const auto it = keyMap.constFind(key);
    return it != keyMap.constEnd() && it.value() == text;
}

QString NumericAnswer::getKeyValue(const QString &key) const
{
    if (registered != Registered::Unset && isRegisteredKey(key))
        return registered == Registered::Yes ? QStringLiteral("1") : QStringLiteral("0");
    return keyMap.value(key);
}

bool NumericAnswer::removeKey(const QString &key)
{
    if (registered != Registered::Unset && isRegisteredKey(key)) {
        registered = Registered::Unset;
        return true;
    }
    return !keyMap.isEmpty() && keyMap.remove(key) > 0;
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
        // "2^3" gives 8, and so does "^2^3"; "2^" leaves one part and fails with 0.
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
