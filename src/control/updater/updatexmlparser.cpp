#include "control/updater/updatexmlparser.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"

#include <QDate>
#include <QLocale>
#include <QUrl>

UpdateXmlParser::UpdateXmlParser(const QByteArray &data, const TallomirVariables *identity, QObject *parent,
                                 bool httpAllowed)
    : QObject(parent), m_identity(identity), m_httpAllowed(httpAllowed)
{
    const int nul = data.indexOf('\0');
    m_documentText = QString::fromUtf8(nul < 0 ? data : data.left(nul));
    m_reader.addData(data);
    m_reader.setNamespaceProcessing(false);
    bool stopped = false;
    bool rootSeen = false;
    bool isDescription = false;
    while (!m_reader.atEnd() && !stopped) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::StartElement && !rootSeen) {
            // A well-formed page of a portal or a proxy is no description:
            // none of its elements may count.
            rootSeen = true;
            isDescription = m_reader.name() == QLatin1String("build");
            if (!isDescription) {
                TMQ7_DEBUG() << "UpdateXmlParser: the reply's root" << m_reader.name() << "is no update description";
                break;
            }
        }
        if (token == QXmlStreamReader::StartElement)
            readElement();
        else if (token == QXmlStreamReader::EndElement && m_reader.name() == QLatin1String("build"))
            stopped = true;
    }
    m_valid = isDescription && !m_reader.hasError() && packageUsable();
}

void UpdateXmlParser::readElement()
{
    const QStringRef name = m_reader.name();
    const QString tag = QLatin1Char('<') + name.toString() + QLatin1Char('>');
    if (name == QLatin1String("version")) {
        TMQ7_DEBUG() << "Version element" << tag;
        readText(&m_version);
    } else if (name == QLatin1String("date")) {
        TMQ7_DEBUG() << "Date element" << tag;
        readText(&m_date);
    } else if (name == QLatin1String("framework")) {
        TMQ7_DEBUG() << "Framework element" << tag;
        readText(&m_framework);
    } else if (name == QLatin1String("preamble")) {
        TMQ7_DEBUG() << "Preamble element" << tag;
        readText(&m_preamble);
    } else if (name == QLatin1String("download")) {
        TMQ7_DEBUG() << "Download element" << tag;
        m_reader.skipCurrentElement();
    } else if (name == QLatin1String("url")) {
        TMQ7_DEBUG() << "Url element" << tag;
        const QXmlStreamAttributes attributes = m_reader.attributes();
        const QString os = attributes.value(QLatin1String("os")).toString();
        // Another system's package says nothing about this one.
        if (!m_identity || os != m_identity->getOsCode())
            return;
        TMQ7_DEBUG() << "operating system:" << os;
        if (attributes.value(QLatin1String("available")) == QLatin1String("1"))
            m_available = true;
        m_size = attributes.value(QLatin1String("sizekB")).toString();
        m_packageSize = attributes.value(QLatin1String("packageSizekB")).toString();
        m_signature = attributes.value(QLatin1String("signature")).toString();
        readText(&m_url, true);
    } else if (name == QLatin1String("noUpdate")) {
        m_available = false;
    }
}

bool UpdateXmlParser::readText(QString *field, bool isUrl)
{
    while (!m_reader.isEndElement()) {
        m_reader.readNext();
        if (m_reader.hasError() || m_reader.atEnd())
            return false;
        if (m_reader.isCharacters()) {
            *field = m_reader.text().toString();
            TMQ7_DEBUG() << *field;
            if (isUrl) {
                const QString path = field->split(QLatin1Char('?'), Qt::KeepEmptyParts).first();
                m_fileName = path.split(QLatin1Char('/'), Qt::KeepEmptyParts).last();
            }
        }
    }
    return true;
}

bool UpdateXmlParser::isSafePackageFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('/') || c.unicode() < 0x20)
            return false;
    }
    // The archive tool unpacks a ".tar.gz" only to its ".tar".
    return name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) && name.size() > 4;
}

bool UpdateXmlParser::packageUsable() const
{
    if (m_url.isEmpty() && m_fileName.isEmpty())
        return !m_available; // an update needs a package
    if (!isSafePackageFileName(m_fileName))
        return false;
    const QUrl url(m_url.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || (m_httpAllowed && scheme == QLatin1String("http")));
}

QString UpdateXmlParser::getDate() const
{
    const QStringList parts = m_date.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return QString();
    const QDate date = QDate::fromString(parts.at(2) + parts.at(1) + parts.at(0), QStringLiteral("ddMMyyyy"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

QString UpdateXmlParser::getSizeMB() const
{
    bool ok = false;
    const double kb = m_size.toDouble(&ok);
    return QString::number(ok ? kb / 1000.0 : 0.0, 'f', 2);
}

int UpdateXmlParser::getSizeKB() const
{
    bool ok = false;
    const int kb = m_size.toInt(&ok, 10);
    return ok ? kb : 0;
}

int UpdateXmlParser::getPackageSizeKB() const
{
    bool ok = false;
    const int kb = m_packageSize.toInt(&ok, 10);
    return ok ? kb : 0;
}
