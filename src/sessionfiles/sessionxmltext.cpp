#include "sessionfiles/sessionxmltext.h"

namespace sessionxmltext {

namespace {
// A vote row has ten, a question up to nineteen.
constexpr size_t kUsualAttributes = 10;

// Names are mostly the same shared constants: sizes and data are compared
// before the text.
bool sameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
} // namespace

void Element::setAttribute(const QString &name, const QString &value)
{
    for (auto &attribute : m_attributes) {
        if (sameName(attribute.first, name)) {
            attribute.second = value;
            return;
        }
    }
    if (m_attributes.empty())
        m_attributes.reserve(kUsualAttributes);
    m_attributes.emplace_back(name, value);
}

QString Element::attribute(const QString &name, const QString &defaultValue) const
{
    for (const auto &attribute : m_attributes) {
        if (sameName(attribute.first, name))
            return attribute.second;
    }
    return defaultValue;
}

void appendEscaped(QString &out, const QString &value)
{
    const int n = value.size();
    const QChar *text = value.constData();
    int plain = 0; // start of the run not yet copied
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const char *entity = nullptr;
        switch (c) {
        case '<':
            entity = "&lt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '&':
            entity = "&amp;";
            break;
        case '>':
            // Only the end of a CDATA marker is escaped.
            if (i >= 2 && text[i - 1] == QLatin1Char(']') && text[i - 2] == QLatin1Char(']'))
                entity = "&gt;";
            break;
        case 0x9:
            entity = "&#x9;";
            break;
        case 0xA:
            entity = "&#xa;";
            break;
        case 0xD:
            entity = "&#xd;";
            break;
        default:
            break;
        }
        if (!entity)
            continue;
        out.append(text + plain, i - plain);
        out.append(QLatin1String(entity));
        plain = i + 1;
    }
    out.append(text + plain, n - plain);
}

void Element::write(QString &out, int depth) const
{
    out.append(QString(depth, QLatin1Char(' ')));
    out.append(QLatin1Char('<'));
    out.append(m_name);
    for (const auto &attribute : m_attributes) {
        out.append(QLatin1Char(' '));
        out.append(attribute.first);
        out.append(QLatin1String("=\""));
        appendEscaped(out, attribute.second);
        out.append(QLatin1Char('"'));
    }
    if (m_children.empty()) {
        out.append(QLatin1String("/>\n"));
        return;
    }
    out.append(QLatin1String(">\n"));
    for (const Element &child : m_children)
        child.write(out, depth + 1);
    out.append(QString(depth, QLatin1Char(' ')));
    out.append(QLatin1String("</"));
    out.append(m_name);
    out.append(QLatin1String(">\n"));
}

int Element::textSize(int depth) const
{
    int size = 2 * depth + 2 * m_name.size() + 6;
    for (const auto &attribute : m_attributes)
        size += attribute.first.size() + attribute.second.size() + 4;
    for (const Element &child : m_children)
        size += child.textSize(depth + 1);
    return size;
}

QByteArray Document::serialise(const Element &root) const
{
    QString out;
    // Sized once: a file of several megabytes would otherwise be copied as it grows.
    out.reserve(root.textSize(0) + 4096);
    for (const QString &comment : m_comments) {
        out.append(QLatin1String("<!--"));
        out.append(comment);
        // A comment may not end in "--->".
        if (comment.endsWith(QLatin1Char('-')))
            out.append(QLatin1Char(' '));
        out.append(QLatin1String("-->\n"));
    }
    root.write(out, 0);
    return out.toUtf8();
}

} // namespace sessionxmltext
