/*
 * Builds XSLT stylesheet texts that change one thing in a stored session document and copy the
 * rest. Each text is joined from shared pieces: opening tag, identity template, one or more
 * specific templates, closing tag. The texts for marking a question, removing v elements and
 * cutting answers still hold %1 and %2; the methods ending in For check or escape their arguments
 * and fill both in a single arg(a, b) call. Input refused by a check gives an empty text in place
 * of a stylesheet. Nothing is cached, so each call builds a fresh string.
 */
#include "sessionfiles/xslttemplates.h"

#include "core/tmq7logging.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace {

// Every stylesheet starts with the identity transformation, so whatever no
// other template matches is copied unchanged, comments included.
const char kStylesheetOpen[] = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n";
// This pattern has the default priority -0.5, while a pattern with a path or a predicate gets 0.5,
// so the specific templates win without a priority attribute.
const char kIdentity[] = "<xsl:template match=\"@*|node()\">\n"
                         "  <xsl:copy>\n"
                         "    <xsl:apply-templates select=\"@*|node()\"/>\n"
                         "  </xsl:copy>\n"
                         "</xsl:template>\n";
// Holds only the XML declaration. It has to stay the first piece, because XML allows a declaration
// nowhere but at the very start of the text.
const char kDeclarationAndOutput[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Whitespace-only text nodes are dropped on input, so the indented output does not mix with old
// line breaks.
const char kOutputAndStrip[] = "<xsl:output method=\"xml\" indent=\"yes\"/>\n"
                               "<xsl:strip-space elements=\"*\"/>\n";
const char kStylesheetClose[] = "</xsl:stylesheet>\n";

// Accepts ASCII digits with an optional leading minus sign and blanks around them. value is
// written before the conversion result is known, so callers must look at the return value first.
bool isWholeNumber(const QString &text, qlonglong *value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // isDigit() is also true for digits of other scripts, hence the limit to codes below 128.
        // A lone "-" and a number beyond 64 bits both get through this loop; toLongLong() refuses
        // them through ok.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-')))
            return false;
    }
    bool ok = false;
    *value = trimmed.toLongLong(&ok);
    return ok;
}

} // namespace

// Replacing isDel takes just one template for the attribute itself. Where the pattern finds no
// such attribute, none is added.
QString XsltTemplates::MarkQuestion()
{
    QString text = QString::fromLatin1(kStylesheetOpen);
    text += QLatin1String(kIdentity);
    text += QStringLiteral("<xsl:template match=\"%1\">\n"
                           "  <xsl:attribute name=\"isDel\">%2</xsl:attribute>\n"
                           "</xsl:template>\n");
    text += QLatin1String(kStylesheetClose);
    return text;
}

QString XsltTemplates::RecalcMinrep()
{
    QString text = QString::fromLatin1(kDeclarationAndOutput);
    text += QLatin1String(kStylesheetOpen);
    text += QLatin1String(kOutputAndStrip);
    text += QLatin1String(kIdentity);
    // Counts questions whose isDel is exactly 'N', the spelling markQuestionFor() writes. With 7
    // of them, 75% gives floor(21 div 4) = 5, 50% gives floor(3.5) = 3 and all but one gives 6. A
    // MinPart_S text outside these five keeps the stored minrep. The percent signs are plain text:
    // this stylesheet takes no arg() call.
    text += QStringLiteral("<xsl:variable name=\"numofReps\" select=\"count(/ssn/p[@isDel = 'N'])\"/>\n"
                           "<xsl:variable name=\"newMinrep\">\n"
                           "  <xsl:choose>\n"
                           "    <xsl:when test=\"/ssn/@MinPart_S = 'at least 75% of the questions'\">"
                           "<xsl:value-of select=\"floor($numofReps * 3 div 4)\"/></xsl:when>\n"
                           "    <xsl:when test=\"/ssn/@MinPart_S = 'at least 50% of the questions'\">"
                           "<xsl:value-of select=\"floor($numofReps div 2)\"/></xsl:when>\n"
                           "    <xsl:when test=\"/ssn/@MinPart_S = '100% of questions'\">"
                           "<xsl:value-of select=\"$numofReps\"/></xsl:when>\n"
                           "    <xsl:when test=\"/ssn/@MinPart_S = 'all but one question'\">"
                           "<xsl:value-of select=\"$numofReps - 1\"/></xsl:when>\n"
                           "    <xsl:when test=\"/ssn/@MinPart_S = 'at least one question'\">"
                           "<xsl:value-of select=\"1\"/></xsl:when>\n"
                           "    <xsl:otherwise><xsl:value-of select=\"/ssn/@minrep\"/></xsl:otherwise>\n"
                           "  </xsl:choose>\n"
                           "</xsl:variable>\n"
                           "<xsl:template match=\"ssn/@minrep\">\n"
                           "  <xsl:attribute name=\"minrep\"><xsl:value-of select=\"$newMinrep\"/></xsl:attribute>\n"
                           "</xsl:template>\n");
    text += QLatin1String(kStylesheetClose);
    return text;
}

// Rewrites one question when its stored sig differs from the wanted count; a question without sig,
// or with that count already, is copied as it is. The rebuilt p gets its attributes, its other
// child elements, the v elements and a newly counted respLs, in that order. ansO holds the uncut
// answer, so a later, larger count can bring characters back: "Paris" cut to 3 gives ans "Par" and
// ansO "Paris", and a following cut to 4 gives "Pari".
QString XsltTemplates::SignificantCharacters()
{
    QString text = QString::fromLatin1(kDeclarationAndOutput);
    text += QLatin1String(kStylesheetOpen);
    text += QLatin1String(kOutputAndStrip);
    text += QLatin1String(kIdentity);
    text += QStringLiteral(
        "<xsl:variable name=\"Qidx\" select=\"number(%1)\"/>\n"
        "<xsl:variable name=\"sigChars\" select=\"number(%2)\"/>\n"
        "<xsl:template match=\"ssn/p[number(@idx) = $Qidx and @sig and number(@sig) != $sigChars]\">\n"
        "  <xsl:call-template name=\"makeSignificant01\"/>\n"
        "</xsl:template>\n"
        "<xsl:template name=\"makeSignificant01\">\n"
        "  <p>\n"
        "    <xsl:for-each select=\"@*\">\n"
        "      <xsl:choose>\n"
        "        <xsl:when test=\"name() = 'sig'\"><xsl:attribute name=\"sig\"><xsl:value-of "
        "select=\"$sigChars\"/></xsl:attribute></xsl:when>\n"
        "        <xsl:otherwise><xsl:copy-of select=\".\"/></xsl:otherwise>\n"
        "      </xsl:choose>\n"
        "    </xsl:for-each>\n"
        "    <xsl:apply-templates select=\"*[not(self::respLs) and not(self::v)]\"/>\n"
        "    <xsl:call-template name=\"makeVs\"/>\n"
        "    <xsl:call-template name=\"makeRespLs\"/>\n"
        "  </p>\n"
        "</xsl:template>\n"
        "<xsl:template name=\"makeVs\">\n"
        "  <xsl:for-each select=\"v\">\n"
        "    <v>\n"
        "      <xsl:for-each select=\"@*\">\n"
        "        <xsl:choose>\n"
        "          <xsl:when test=\"name() = 'ansO' or name() = 'ans' or name() = 'sig_ans'\"/>\n"
        "          <xsl:when test=\"name() = 'remove_ans'\">\n"
        "            <xsl:attribute name=\"remove_ans\"><xsl:value-of select=\"substring(., 1, "
        "$sigChars)\"/></xsl:attribute>\n"
        "            <xsl:attribute name=\"sig_remove_ans\"><xsl:value-of select=\"substring(., 1, "
        "$sigChars)\"/></xsl:attribute>\n"
        "          </xsl:when>\n"
        "          <xsl:otherwise><xsl:copy-of select=\".\"/></xsl:otherwise>\n"
        "        </xsl:choose>\n"
        "      </xsl:for-each>\n"
        "      <xsl:attribute name=\"ansO\"><xsl:value-of select=\"%5\"/></xsl:attribute>\n"
        "      <xsl:attribute name=\"ans\"><xsl:value-of select=\"substring(%5, 1, $sigChars)\"/></xsl:attribute>\n"
        "    </v>\n"
        "  </xsl:for-each>\n"
        "</xsl:template>\n"
        "<xsl:template name=\"makeRespLs\">\n"
        "  <respLs>\n"
        "    <xsl:for-each select=\"v\">\n"
        "      <xsl:sort select=\"%3\"/>\n"
        "      <xsl:if test=\"not(preceding-sibling::v[%3 = %4])\">\n"
        "        <respR>\n"
        "          <xsl:attribute name=\"respS\"><xsl:value-of select=\"%3\"/></xsl:attribute>\n"
        "          <xsl:attribute name=\"respLS\"><xsl:value-of select=\"lower-case(%3)\"/></xsl:attribute>\n"
        "          <xsl:attribute name=\"respCP\"><xsl:value-of select=\"concat(count(../v[%3 = %4]), "
        "',0.00')\"/></xsl:attribute>\n"
        "        </respR>\n"
        "      </xsl:if>\n"
        "    </xsl:for-each>\n"
        "  </respLs>\n"
        "</xsl:template>\n");
    // One pass that leaves %1 and %2 for the caller. The engine mishandles
    // local variables inside predicates here, so the group key is spelt out
    // with current() instead of being bound once.
    const QString key =
        QStringLiteral("upper-case(substring(if (@ansO) then string(@ansO) else string(@ans), 1, $sigChars))");
    // Inside a predicate a bare @ans belongs to the sibling under test, while current() is the v
    // the for-each stands on; comparing the two keys finds equal answers. With 3 characters,
    // "Paris", "parrot" and "Rome" form the groups PAR and ROM, with respCP "2,0.00" and "1,0.00".
    const QString currentKey = QStringLiteral("upper-case(substring(if (current()/@ansO) then string(current()/@ansO) "
                                              "else string(current()/@ans), 1, $sigChars))");
    // These markers are replaced by name, because arg() fills the lowest-numbered marker first and
    // would use up %1.
    text.replace(QLatin1String("%3"), key);
    text.replace(QLatin1String("%4"), currentKey);
    // The full answer as first recorded.
    text.replace(QLatin1String("%5"), QLatin1String("if (@ansO) then string(@ansO) else string(@ans)"));
    text += QLatin1String(kStylesheetClose);
    return text;
}

// An unknown key gives a null string. The marking stylesheet has no key here and is reached
// through MarkQuestion() alone.
QString XsltTemplates::GetTemplate(const QString &key)
{
    if (key.compare(QLatin1String("XSLT_For_RecalcMinrep"), Qt::CaseInsensitive) == 0)
        return RecalcMinrep();
    if (key.compare(QLatin1String("XSLT_For_SignificantCharacters"), Qt::CaseInsensitive) == 0)
        return SignificantCharacters();
    if (key.compare(QLatin1String("RemoveClickerQuestion.xslt"), Qt::CaseInsensitive) == 0) {
        QString text = QString::fromLatin1(kDeclarationAndOutput);
        text += QLatin1String(kStylesheetOpen);
        text += QLatin1String(kOutputAndStrip);
        text += QLatin1String(kIdentity);
        // An empty template puts out nothing for the v elements it matches, which removes them
        // from all questions in one run.
        text += QStringLiteral("<xsl:template match=\"ssn/p/v[@id = '%1' or @id = '%2']\"/>\n");
        text += QLatin1String(kStylesheetClose);
        return text;
    }
    return QString();
}

QString XsltTemplates::GetResource000(const QString &resourceName)
{
    // A relative name is resolved against the working directory, and the log line then shows the
    // full path that was tried.
    QFile file(QFileInfo(resourceName).absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        TMQ7_DEBUG() << "Unable to open file: " + file.fileName() + " besause of error " + file.errorString();
        return QString();
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

QString XsltTemplates::escapeLiteral(const QString &text)
{
    // One pass over the input, so references written here are not escaped a second time. The XML
    // parser resolves the references first and the XPath parser then reads the doubled apostrophe
    // as one.
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\'':
            out += QLatin1String("''");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '&':
            // The engine reads entity references inside string literals too,
            // so "&" has to reach the expression as "&amp;".
            out += QLatin1String("&amp;amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '%':
            // Never leave a placeholder behind for a later fill.
            out += QLatin1String("&#37;");
            break;
        default:
            // A tab or line break written literally in an attribute would reach the engine as a
            // space; a numeric reference, 9 for a tab, keeps the character.
            if (c.unicode() < 0x20)
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
    return out;
}

QString XsltTemplates::markQuestionFor(const QString &idx, const QString &flag)
{
    qlonglong number = 0;
    if (!isWholeNumber(idx, &number))
        return QString();
    // Any flag other than y or Y, an empty one included, means N, so an odd flag cannot delete a
    // question.
    const QString value =
        flag.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    Q_UNUSED(number)
    // Digits (and blanks around them) only, so the text is safe to paste.
    const QString pattern = QStringLiteral("ssn/p[@idx='%1']/@isDel").arg(idx);
    // The pattern compares idx as text, so the spelling counts: "07" passes the check but does not
    // match a stored "7".
    return MarkQuestion().arg(pattern, value);
}

QString XsltTemplates::removeClickerQuestionFor(const QString &firstId, const QString &secondId)
{
    // Both IDs go in through one arg() call; with two chained calls the second would also search
    // the text of the first ID for markers.
    return GetTemplate(QStringLiteral("RemoveClickerQuestion.xslt"))
        .arg(escapeLiteral(firstId), escapeLiteral(secondId));
}

QString XsltTemplates::significantCharactersFor(const QString &idx, int count)
{
    qlonglong number = 0;
    if (!isWholeNumber(idx, &number) || count < 0)
        return QString();
    // The parsed number goes in, not the caller's text, so " 07 " is filled in as 7. A count of 0
    // is accepted and cuts the answers to empty text.
    return SignificantCharacters().arg(QString::number(number), QString::number(count));
}
