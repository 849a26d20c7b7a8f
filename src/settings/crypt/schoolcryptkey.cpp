/*
 * Keeps the process-wide table of stored-data key texts. loadTable reads them from the global
 * configuration, or makes and saves a new set when the section is absent, and getKey then answers
 * from memory. No lock guards the table, so loading has to be over before other threads read it.
 */
#include "settings/crypt/schoolcryptkey.h"

#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QUuid>

namespace {

QMap<QString, QString> g_keys;
bool g_generated = false;

const QString kGeneratedAttribute = QStringLiteral("generated");

QString elementName(int index)
{
    return QStringLiteral("Key%1").arg(index);
}

bool isKeyText(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return form.match(text).hasMatch();
}

QDomElement generatedSection(QDomDocument &doc)
{
    QDomElement section = doc.createElement(SchoolCryptKey::sectionName());
    section.setAttribute(kGeneratedAttribute, QStringLiteral("true"));
    for (int i = 1; i <= SchoolCryptKey::kKeyCount; ++i) {
        QDomElement key = doc.createElement(elementName(i));
        // Without braces, since isKeyText accepts only the bare 36-character form and would drop
        // the braced one on loading.
        key.appendChild(doc.createTextNode(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        section.appendChild(key);
    }
    return section;
}

} // namespace

SchoolCryptKey::SchoolCryptKey(QObject *parent) : QObject(parent) {}

QString SchoolCryptKey::getKey(const QString &index) const
{
    return g_keys.value(index);
}

QString SchoolCryptKey::sectionName()
{
    return QStringLiteral("StoredDataKeys");
}

void SchoolCryptKey::loadTable()
{
    // Emptied first, so each early return below leaves no keys and the generated mark off.
    g_keys.clear();
    g_generated = false;
    QDomDocument doc;
    if (!clsGlobalSettingsXml::loadGlobalDocument(&doc)) {
        writeErrorLog(QtWarningMsg, QStringLiteral("SchoolCryptKey: global_config.xml cannot be read; no stored-data "
                                                   "keys: demographic answers are not stored"));
        return;
    }
    QDomElement section = doc.documentElement().firstChildElement(sectionName());
    // An existing section is used as it is, even with elements missing: new keys would not decode
    // what the old ones encoded.
    if (section.isNull()) {
        QDomDocument made;
        section = generatedSection(made);
        if (!clsGlobalSettingsXml::addTopLevelSection(section)) {
            // Keys that could not be kept would make this run's answers unreadable later.
            writeErrorLog(QtWarningMsg, QStringLiteral("SchoolCryptKey: the stored-data keys could not be written "
                                                       "to global_config.xml; no stored-data keys"));
            return;
        }
    }
    for (int i = 1; i <= kKeyCount; ++i) {
        const QString text = section.firstChildElement(elementName(i)).text().trimmed();
        // A rejected text leaves its index out of the table, so getKey returns the empty text for
        // it and the other keys still work.
        if (isKeyText(text))
            g_keys.insert(QString::number(i), text);
    }
    // Read from a found section as well as a new one; a missing attribute compares as empty and
    // gives false.
    g_generated =
        section.attribute(kGeneratedAttribute).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool SchoolCryptKey::isGenerated()
{
    return g_generated;
}

void SchoolCryptKey::setTable(const QMap<QString, QString> &keys, bool generated)
{
    g_keys = keys;
    g_generated = generated;
}
