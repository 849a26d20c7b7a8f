#pragma once

#include <QMap>
#include <QString>

// The latest answer of one remote in one poll (every vote mode). Created,
// filed and deleted by the answer tally only; the histogram relabels records
// of a numeric poll while the tally holds its write lock.
class NumericAnswer
{
public:
    NumericAnswer(const QString &clickerID, const QString &rawText, const QString &showableText, double value);
    NumericAnswer(const NumericAnswer &) = delete;
    NumericAnswer &operator=(const NumericAnswer &) = delete;

    QString getClickerID() const { return clickerID; }
    QString getRawText() const { return rawText; }
    QString getShowableText() const { return showableText; }
    QString getPreviousShowableText() const { return previousShowableText; }
    double getValue() const { return value; }
    int getBinIndex() const { return binIndex; }
    bool isInHistogram() const { return inHistogram; }

    // The current shown text becomes the previous one.
    void setShowableText(const QString &text);
    void setBin(int bin, bool inHisto);
    void insertKey(const QString &key, const QString &value);
    bool compareKey(const QString &key, const QString &text) const;
    QString getKeyValue(const QString &key) const; // null text when missing
    bool removeKey(const QString &key);

private:
    // The tally files every record with the key "Registered" set to "0" or
    // "1": kept in a byte rather than a map node of its own per record.
    enum class Registered : quint8 { Unset, No, Yes };
    static bool isRegisteredKey(const QString &key);
    QMap<QString, QString> keyMap; // every other key and value
    QString clickerID;
    QString rawText;
    QString showableText;
    QString previousShowableText{QLatin1String("")};
    double value = 0.0;
    int binIndex = -1;
    bool inHistogram = false;
    Registered registered = Registered::Unset;
};

// Clicker ID -> that remote's current record (pointers, never copies).
using VoteMap = QMap<QString, NumericAnswer *>;

// Shown answer text (or bin label) -> number of remotes.
using VoteSummary = QMap<QString, int>;

// A numeric answer text as a number: a plain decimal in the C locale, or
// "base^exponent" (empty parts between carets dropped, parts after the second
// ignored). *ok tells whether the text was a number; a failure gives 0.
double numericAnswerToDouble(const QString &text, bool *ok);
