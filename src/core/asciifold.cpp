#include "core/asciifold.h"

#include <algorithm>
#include <iterator>

namespace {

struct Spelling
{
    char16_t character;
    const char *ascii;
};

// Letters and signs that no compatibility decomposition turns into ASCII,
// sorted by character.
constexpr Spelling kSpellings[] = {
    {u'\u00A1', "!"},  {u'\u00AB', "\""},  {u'\u00AD', "-"},  {u'\u00B4', "'"},  {u'\u00B7', "."},  {u'\u00BB', "\""},
    {u'\u00BF', "?"},  {u'\u00C6', "AE"},  {u'\u00D0', "D"},  {u'\u00D7', "x"},  {u'\u00D8', "O"},  {u'\u00DE', "Th"},
    {u'\u00DF', "ss"}, {u'\u00E6', "ae"},  {u'\u00F0', "d"},  {u'\u00F7', "/"},  {u'\u00F8', "o"},  {u'\u00FE', "th"},
    {u'\u0110', "D"},  {u'\u0111', "d"},   {u'\u0126', "H"},  {u'\u0127', "h"},  {u'\u0131', "i"},  {u'\u0141', "L"},
    {u'\u0142', "l"},  {u'\u014A', "N"},   {u'\u014B', "n"},  {u'\u0152', "OE"}, {u'\u0153', "oe"}, {u'\u0166', "T"},
    {u'\u0167', "t"},  {u'\u0180', "b"},   {u'\u0197', "I"},  {u'\u01B6', "z"},  {u'\u0268', "i"},  {u'\u02BC', "'"},
    {u'\u1E9E', "SS"}, {u'\u2010', "-"},   {u'\u2011', "-"},  {u'\u2012', "-"},  {u'\u2013', "-"},  {u'\u2014', "-"},
    {u'\u2015', "-"},  {u'\u2018', "'"},   {u'\u2019', "'"},  {u'\u201A', "'"},  {u'\u201B', "'"},  {u'\u201C', "\""},
    {u'\u201D', "\""}, {u'\u201E', "\""},  {u'\u201F', "\""}, {u'\u2022', "*"},  {u'\u2039', "<"},  {u'\u203A', ">"},
    {u'\u2044', "/"},  {u'\u20AC', "EUR"}, {u'\u2212', "-"},
};

const char *spelling(char16_t c)
{
    const auto *end = std::end(kSpellings);
    const auto *found = std::lower_bound(std::begin(kSpellings), end, c,
                                         [](const Spelling &s, char16_t key) { return s.character < key; });
    return found != end && found->character == c ? found->ascii : nullptr;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

namespace tallomir {

QString foldToAscii(const QString &text)
{
    if (isAscii(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // A character and its surrogate partner, or a combining mark that
        // follows a letter: a mark alone has no ASCII form.
        const int length = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing)
            continue;
        if (const char *ascii = spelling(c.unicode())) {
            out += QLatin1String(ascii);
            continue;
        }
        // The compatibility decomposition without its marks: é is e and a
        // mark, ﬁ is f and i, a no-break space a space.
        QString plain;
        bool folded = true;
        for (const QChar part : character.normalized(QString::NormalizationForm_KD)) {
            if (part.category() == QChar::Mark_NonSpacing || part.category() == QChar::Mark_Enclosing)
                continue;
            if (part.unicode() < 0x80)
                plain += part;
            else if (const char *ascii = spelling(part.unicode()))
                plain += QLatin1String(ascii);
            else
                folded = false;
        }
        out += folded && !plain.isEmpty() ? plain : character;
    }
    return out;
}

} // namespace tallomir
