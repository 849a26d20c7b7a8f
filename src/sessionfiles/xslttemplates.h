#pragma once

#include <QObject>
#include <QString>

// The built-in stylesheets that edit a stored session file. Texts carry %1/%2
// placeholders that callers fill in one pass with QString::arg(a, b).
// Anything taken from a file or a peer must pass escapeLiteral() (strings) or
// be a checked integer before it is filled in.
class XsltTemplates : public QObject
{
    Q_OBJECT

public:
    explicit XsltTemplates(QObject *parent = nullptr) : QObject(parent) {}

    // %1 = match pattern of the attribute to replace, %2 = its new value.
    static QString MarkQuestion();
    // "XSLT_For_RecalcMinrep": minrep from MinPart_S and the undeleted questions.
    static QString RecalcMinrep();
    // "XSLT_For_SignificantCharacters": %1 = question idx, %2 = characters kept.
    static QString SignificantCharacters();
    // The stylesheet of a key (case ignored); "RemoveClickerQuestion.xslt"
    // has %1, %2 = two clicker IDs passed through escapeLiteral(). Empty text
    // for an unknown key.
    static QString GetTemplate(const QString &key);
    // The text of a Qt resource file; empty when it cannot be opened.
    static QString GetResource000(const QString &resourceName);

    // Text to put between apostrophes of an XPath string literal that sits in
    // a double-quoted XML attribute: apostrophes doubled, XML-reserved and
    // control characters written as character references.
    static QString escapeLiteral(const QString &text);
    // MarkQuestion filled for the question with that idx and flag ("Y" when
    // flag equals "y" in any case, else "N"). Empty text (which never
    // compiles) when idx is not a whole number.
    static QString markQuestionFor(const QString &idx, const QString &flag);
    // RemoveClickerQuestion.xslt filled with two escaped IDs.
    static QString removeClickerQuestionFor(const QString &firstId, const QString &secondId);
    // SignificantCharacters filled with a whole-number idx and a count;
    // empty text when idx is not a whole number or the count is negative.
    static QString significantCharactersFor(const QString &idx, int count);
};
