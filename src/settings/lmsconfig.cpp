#include "settings/lmsconfig.h"

#include "core/base64.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/credentialstore.h"
#include "settings/crypt/storeddatacipher.h"
#include "settings/lmstypes.h"

#include <QDateTime>
#include <QDir>
#include <QDomElement>
#include <QDomNodeList>
#include <QDomProcessingInstruction>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kCms = QStringLiteral("CMS");
const QString kCmsInfo = QStringLiteral("CmsInfo");
const QString kPwd = QStringLiteral("Pwd");
const QString kSsoKey = QStringLiteral("ssoKey");
const QString kInstSsoKey = QStringLiteral("instSSOKey");
const QString kD2lUserid = QStringLiteral("D2L_Userid");
const QString kD2lUserkey = QStringLiteral("D2L_Userkey");

bool isTrue(const QString &value)
{
    return value.trimmed().toUpper() == QLatin1String("TRUE");
}

bool setupWarning(const QString &value)
{
    return value.trimmed().isEmpty() || isTrue(value);
}

// Failures already in the error log: one line while the file stays as it
// is, however often it is read.
QSet<QString> &reportedFailures()
{
    static QSet<QString> reported;
    return reported;
}

void reportUnreadable(const QString &path, const QString &why)
{
    const QFileInfo info(path);
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(path, why).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    if (reportedFailures().contains(key))
        return;
    reportedFailures().insert(key);
    writeErrorLog(QtWarningMsg, QStringLiteral("LMSConfig: %1 cannot be read (%2); it is left as it is")
                                    .arg(QDir::toNativeSeparators(path), why));
}

// A CMS element without Type is left out, one without URL reaches no LMS.
// Written as child elements, as global_config.xml has them, its values are
// not seen at all: one line per element while it stays so (secrets moved
// out of the file rewrite it, so the file's stamp is no key here).
void reportIncompleteEntry(const QString &path, int position, const QDomElement &cms)
{
    const bool noType = cms.attribute(QStringLiteral("Type")).trimmed().isEmpty();
    const bool noUrl = cms.attribute(QStringLiteral("URL")).trimmed().isEmpty();
    if (!noType && !noUrl)
        return;
    const QString key = QStringLiteral("%1|entry %2|%3|%4")
                            .arg(path, QString::number(position), cms.attribute(QStringLiteral("Type")),
                                 cms.attribute(QStringLiteral("URL")));
    if (reportedFailures().contains(key))
        return;
    reportedFailures().insert(key);
    const QString missing = noType && noUrl ? QStringLiteral("Type or URL")
                            : noType        ? QStringLiteral("Type")
                                            : QStringLiteral("URL");
    writeErrorLog(
        QtWarningMsg,
        QStringLiteral("LMSConfig: CMS element %1 of %2 has no %3 attribute (Type, Desc and URL are "
                       "attributes of the CMS element); %4")
            .arg(QString::number(position + 1), QDir::toNativeSeparators(path), missing,
                 noType ? QStringLiteral("it is ignored") : QStringLiteral("no LMS can be reached through it")));
}

// False for a missing file, and for one that cannot be opened or parsed
// (reported in the error log).
bool parseFile(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        reportUnreadable(path, file.errorString());
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (document.setContent(&file, &message, &line, &column))
        return true;
    document = QDomDocument();
    reportUnreadable(path, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message));
    return false;
}

// Written as UTF-8, so the declaration must say so: a file declared in
// another encoding would read back mangled.
bool writeDocument(const QString &path, QDomDocument &document)
{
    const QDomNode first = document.firstChild();
    if (first.isProcessingInstruction() && first.toProcessingInstruction().target() == QLatin1String("xml")) {
        document.replaceChild(document.createProcessingInstruction(
                                  QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                              first);
    }
    QString error;
    if (!tallomir::writeFileAtomically(path, document.toByteArray(1), &error)) {
        TMQ7_DEBUG() << "LMSConfig: cannot write" << path << error;
        return false;
    }
    return true;
}

QDomNodeList cmsElements(const QDomDocument &document)
{
    return document.documentElement().elementsByTagName(kCms);
}

// Secrets an instructor saved that older versions kept in the file; an
// institution's own sign-on key (all but Canvas) stays in the file.
bool isMovableSecret(const QDomElement &cms, const QString &attribute)
{
    if (attribute == kSsoKey)
        return cms.attribute(QStringLiteral("Type")).trimmed().toUpper() == QLatin1String("CANVAS");
    return attribute == kPwd || attribute == kInstSsoKey || attribute == kD2lUserid || attribute == kD2lUserkey;
}

QString decipher(const QString &keyIndex, const QString &hexText)
{
    if (hexText.trimmed().isEmpty())
        return QString();
    StoredDataCipher cipher(keyIndex.trimmed());
    return cipher.hasKey() ? cipher.decode(hexText.trimmed()) : QString();
}

} // namespace

LMSConfig::LMSConfig(const QString &baseFolder, QObject *parent) : QObject(parent)
{
    m_basePath = QDir(baseFolder).absolutePath();
    const QString resources = QDir(baseFolder).absoluteFilePath(QStringLiteral("Resources"));
    m_wizardPath = QDir::cleanPath(resources + QStringLiteral("/LMS_Wizard.xml"));
    m_configPath = QDir::cleanPath(resources + QStringLiteral("/Config.xml"));
    updateSavePasswordOption();
}

QString LMSConfig::toBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString LMSConfig::fromBase64(const QString &text)
{
    const std::string decoded = base64Decode(text.toUtf8().toStdString());
    const QByteArray bytes(decoded.data(), static_cast<int>(decoded.size()));
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

QString LMSConfig::getConfigAttribute(const QString &name) const
{
    QDomDocument document;
    if (!parseFile(m_configPath, document))
        return QString();
    return document.documentElement().attribute(name);
}

bool LMSConfig::setConfigAttribute(const QString &name, const QString &value)
{
    QDomDocument document;
    if (!parseFile(m_configPath, document))
        return false;
    document.documentElement().setAttribute(name, value);
    return writeDocument(m_configPath, document);
}

bool LMSConfig::getShowCourseID() const
{
    return isTrue(getConfigAttribute(QStringLiteral("ShowCourseID")).split(QLatin1Char('|')).value(0));
}

QString LMSConfig::getCourseIDSeparator() const
{
    return getConfigAttribute(QStringLiteral("ShowCourseID")).split(QLatin1Char('|')).value(1).trimmed();
}

bool LMSConfig::getShowPublishedCoursesOnly() const
{
    return isTrue(getConfigAttribute(QStringLiteral("ShowPublishedCoursesOnly")));
}

bool LMSConfig::getShowSavePasswordOption() const
{
    return isTrue(getConfigAttribute(QStringLiteral("ShowSavePasswordOption")));
}

QString LMSConfig::getCourseOfferingCaption() const
{
    const QString caption = getConfigAttribute(QStringLiteral("CourseOfferingCaption")).trimmed();
    return caption.isEmpty() ? QStringLiteral("Course Offering") : caption;
}

QString LMSConfig::getAuthWebServiceURL_D2L() const
{
    return getConfigAttribute(QStringLiteral("authWebServiceURL_D2L")).trimmed();
}

QString LMSConfig::getAngelCategory() const
{
    return getConfigAttribute(QStringLiteral("AngelCategory")).trimmed();
}

QString LMSConfig::getMoodleCategory() const
{
    return getConfigAttribute(QStringLiteral("MoodleCategory")).trimmed();
}

QString LMSConfig::getMoodlePointsPossible() const
{
    return getConfigAttribute(QStringLiteral("MoodlePointsPossible"));
}

int LMSConfig::getLMSConnectionTimeOut() const
{
    return getConfigAttribute(QStringLiteral("LMS_ConnectionTimeOut")).trimmed().toInt();
}

bool LMSConfig::getUploadZeroAsZero() const
{
    return isTrue(getConfigAttribute(QStringLiteral("UploadZeroAsZero")));
}

bool LMSConfig::getUploadAbsentAsZero() const
{
    return isTrue(getConfigAttribute(QStringLiteral("UploadAbsentAsZero")));
}

bool LMSConfig::adminWizardFileExists() const
{
    return QFile::exists(m_wizardPath);
}

bool LMSConfig::readWizard(QDomDocument &document) const
{
    return parseFile(m_wizardPath, document);
}

bool LMSConfig::writeWizard(QDomDocument &document) const
{
    return writeDocument(m_wizardPath, document);
}

QString LMSConfig::cmsInfoAttribute(const QString &name) const
{
    QDomDocument document;
    if (!readWizard(document))
        return QString();
    const QDomNodeList infos = document.documentElement().elementsByTagName(kCmsInfo);
    return infos.isEmpty() ? QString() : infos.at(0).toElement().attribute(name);
}

bool LMSConfig::getAutoLogin() const
{
    return isTrue(cmsInfoAttribute(QStringLiteral("AutoLogin")));
}

bool LMSConfig::getHideShowSavePasswordOption() const
{
    return isTrue(cmsInfoAttribute(QStringLiteral("HideShowSavePasswordOption")));
}

QString LMSConfig::secretKey(unsigned int index, const QString &attribute) const
{
    return QStringLiteral("LMS_Wizard|%1|%2|%3").arg(m_wizardPath).arg(index).arg(attribute);
}

QString LMSConfig::secretValue(const QDomElement &cms, unsigned int index, const QString &attribute) const
{
    QString stored;
    if (tallomir::loadSecret(secretKey(index, attribute), &stored) == tallomir::CredentialResult::Ok)
        return stored;
    return fromBase64(cms.attribute(attribute));
}

void LMSConfig::getAdminWizardConfig(QList<AdminWizardConfig> &list) const
{
    list.clear();
    QDomDocument document;
    if (!readWizard(document))
        return;
    bool moved = false;
    const QDomNodeList elements = cmsElements(document);
    for (int i = 0; i < elements.size(); ++i) {
        QDomElement cms = elements.at(i).toElement();
        const auto index = static_cast<unsigned int>(i);
        const auto text = [&cms](const QString &name) { return cms.attribute(name); };
        const auto flag = [&cms](const QString &name) { return isTrue(cms.attribute(name)); };

        for (const QString &attribute : {kPwd, kSsoKey, kInstSsoKey, kD2lUserid, kD2lUserkey}) {
            const QString legacy = cms.attribute(attribute);
            if (legacy.isEmpty() || !isMovableSecret(cms, attribute))
                continue;
            const QString key = secretKey(index, attribute);
            QString stored;
            bool taken = tallomir::credentialStore()->read(key, &stored) == tallomir::CredentialResult::Ok;
            const QString decoded = fromBase64(legacy);
            if (!taken && !decoded.isEmpty()) {
                const tallomir::CredentialResult result = tallomir::credentialStore()->write(key, decoded);
                if (result == tallomir::CredentialResult::Unavailable)
                    tallomir::reportCredentialStoreUnavailable();
                taken = result == tallomir::CredentialResult::Ok;
            }
            // Emptied only once the store holds the value; otherwise the
            // file's value still serves.
            if (taken) {
                cms.setAttribute(attribute, QString());
                moved = true;
            }
        }

        AdminWizardConfig config;
        config.Type = text(QStringLiteral("Type")).trimmed().toUpper();
        config.ssoKey = secretValue(cms, index, kSsoKey);
        config.URL = text(QStringLiteral("URL")).trimmed();
        config.Desc = text(QStringLiteral("Desc"));
        config.UserName = fromBase64(text(QStringLiteral("UserName")));
        config.Pwd = secretValue(cms, index, kPwd);
        config.instSSOKey = secretValue(cms, index, kInstSsoKey);
        config.D2L_Userid = secretValue(cms, index, kD2lUserid);
        config.D2L_Userkey = secretValue(cms, index, kD2lUserkey);
        config.UseCustomKeys_Canvas = flag(QStringLiteral("UseCustomKeys_Canvas"));
        config.enKeyId = text(QStringLiteral("enKeyId"));
        config.DeveloperKey_Canvas = decipher(config.enKeyId, text(QStringLiteral("DeveloperKey_Canvas")));
        config.DeveloperSecret_Canvas = decipher(config.enKeyId, text(QStringLiteral("DeveloperSecret_Canvas")));
        config.UploadUnAvailableScoresAsZero = flag(QStringLiteral("UploadUnAvailableScoresAsZero"));
        config.Canvas_SaveStudentUsername = flag(QStringLiteral("Canvas_SaveStudentUsername"));
        config.D2L_SaveStudentUsername = flag(QStringLiteral("D2L_SaveStudentUsername"));
        config.ShowSetupWarning = setupWarning(text(QStringLiteral("ShowSetupWarning")));
        config.D2LUseCustomKeys = flag(QStringLiteral("D2LUseCustomKeys"));
        config.Canvas_UploadScoreToSection = flag(QStringLiteral("Canvas_UploadScoreToSection"));
        config.D2LApplicationKey = fromBase64(text(QStringLiteral("D2LApplicationKey")).trimmed());
        config.D2LApplicationID = fromBase64(text(QStringLiteral("D2LApplicationID")).trimmed());
        if (cms.hasAttribute(QStringLiteral("D2LDisplayNameFirstIndex")))
            config.D2LDisplayNameFirstIndex = text(QStringLiteral("D2LDisplayNameFirstIndex")).trimmed();
        if (cms.hasAttribute(QStringLiteral("D2LDisplayNameLastIndex")))
            config.D2LDisplayNameLastIndex = text(QStringLiteral("D2LDisplayNameLastIndex")).trimmed();
        config.D2LForceAPIVersion = text(QStringLiteral("D2LForceAPIVersion")).trimmed();
        if (cms.hasAttribute(QStringLiteral("Canvas_LoginPropertyName")))
            config.Canvas_LoginPropertyName = text(QStringLiteral("Canvas_LoginPropertyName")).trimmed().toLower();
        config.Canvas_UploadScoreInBulk = flag(QStringLiteral("Canvas_UploadScoreInBulk"));
        config.position = i;
        TMQ7_DEBUG() << "LMSConfig: D2LForceAPIVersion" << config.D2LForceAPIVersion;
        reportIncompleteEntry(m_wizardPath, i, cms);
        if (!config.Type.isEmpty())
            list.append(config);
    }
    if (moved)
        writeWizard(document);
}

QStringList LMSConfig::getAdminWizardAttributeList(const QString &name) const
{
    QStringList values;
    QDomDocument document;
    if (!readWizard(document))
        return values;
    const QDomNodeList elements = cmsElements(document);
    for (int i = 0; i < elements.size(); ++i) {
        const QString value = elements.at(i).toElement().attribute(name).trimmed();
        if (!value.isEmpty())
            values.append(value);
    }
    return values;
}

QStringList LMSConfig::getAdminWizardDescriptions() const
{
    return getAdminWizardAttributeList(QStringLiteral("Desc"));
}

QString LMSConfig::getAdminWizardLMSType() const
{
    return tallomir::lms::knownLmsType(getAdminWizardCmsAttribute(QStringLiteral("Type")));
}

QString LMSConfig::getAdminWizardCmsAttribute(const QString &name) const
{
    QDomDocument document;
    if (!readWizard(document))
        return QString();
    const QDomNodeList cms = document.elementsByTagName(kCms);
    return cms.isEmpty() ? QString() : cms.at(0).toElement().attribute(name);
}

QString LMSConfig::unreadableFile() const
{
    for (const QString &path : {m_wizardPath, m_configPath}) {
        QDomDocument document;
        if (QFile::exists(path) && !parseFile(path, document))
            return path;
    }
    return QString();
}

QString LMSConfig::unreadableText(const QString &path)
{
    return tr("%1 cannot be read; it is left as it is.").arg(QDir::toNativeSeparators(path));
}

bool LMSConfig::setAdminWizardCmsAttribute(const QString &name, const QString &value, unsigned int index)
{
    // Read anew: other objects may have written the file since.
    QDomDocument document;
    if (!readWizard(document))
        return false;
    const QDomNodeList elements = cmsElements(document);
    if (index >= static_cast<unsigned int>(elements.size()))
        return false;
    elements.at(static_cast<int>(index)).toElement().setAttribute(name.trimmed(), value.trimmed());
    return writeWizard(document);
}

bool LMSConfig::setUserName(const QString &value, unsigned int index)
{
    return setAdminWizardCmsAttribute(QStringLiteral("UserName"), toBase64(value), index);
}

bool LMSConfig::setSecret(const QString &attribute, const QString &value, unsigned int index)
{
    QDomDocument document;
    if (!readWizard(document))
        return false;
    const QDomNodeList elements = cmsElements(document);
    if (index >= static_cast<unsigned int>(elements.size()))
        return false;
    const QString key = secretKey(index, attribute);
    // A value the store does not take is still used for the rest of the run.
    tallomir::CredentialResult result =
        value.isEmpty() ? tallomir::removeSecret(key) : tallomir::saveSecret(key, value);
    if (value.isEmpty() && result == tallomir::CredentialResult::NotFound)
        result = tallomir::CredentialResult::Ok;
    if (result == tallomir::CredentialResult::Unavailable)
        return false;
    if (result != tallomir::CredentialResult::Ok) {
        writeErrorLog(QtCriticalMsg, QStringLiteral("LMSConfig: the protected store did not take the %1 of LMS "
                                                    "configuration %2")
                                         .arg(attribute)
                                         .arg(index));
        return false;
    }
    // A value older versions left in the file must not come back.
    QDomElement cms = elements.at(static_cast<int>(index)).toElement();
    if (!cms.attribute(attribute).isEmpty() && isMovableSecret(cms, attribute)) {
        cms.setAttribute(attribute, QString());
        writeWizard(document);
    }
    return true;
}

bool LMSConfig::setPwd(const QString &value, unsigned int index)
{
    return setSecret(kPwd, value, index);
}

bool LMSConfig::setSsoKey(const QString &value, unsigned int index)
{
    return setSecret(kSsoKey, value, index);
}

bool LMSConfig::setInstSSOKey(const QString &value, unsigned int index)
{
    return setSecret(kInstSsoKey, value, index);
}

bool LMSConfig::setD2LUserid(const QString &value, unsigned int index)
{
    return setSecret(kD2lUserid, value, index);
}

bool LMSConfig::setD2LUserkey(const QString &value, unsigned int index)
{
    return setSecret(kD2lUserkey, value, index);
}

bool LMSConfig::setShowSetupWarning(bool show, unsigned int position)
{
    return setAdminWizardCmsAttribute(QStringLiteral("ShowSetupWarning"),
                                      show ? QStringLiteral("True") : QStringLiteral("False"), position);
}

bool LMSConfig::setAutoLogin(bool autoLogin)
{
    QDomDocument document;
    if (!readWizard(document))
        return false;
    const QDomNodeList infos = document.documentElement().elementsByTagName(kCmsInfo);
    if (infos.isEmpty())
        return false;
    infos.at(0).toElement().setAttribute(QStringLiteral("AutoLogin"),
                                         autoLogin ? QStringLiteral("True") : QStringLiteral("False"));
    return writeWizard(document);
}

QString LMSConfig::getD2LDisplayNameFirstIndex() const
{
    return getAdminWizardCmsAttribute(QStringLiteral("D2LDisplayNameFirstIndex"));
}

QString LMSConfig::getD2LDisplayNameLastIndex() const
{
    return getAdminWizardCmsAttribute(QStringLiteral("D2LDisplayNameLastIndex"));
}

QString LMSConfig::getAdminWizardType() const
{
    return getAdminWizardCmsAttribute(QStringLiteral("Type"));
}

QString LMSConfig::getEnKeyId() const
{
    return getAdminWizardCmsAttribute(QStringLiteral("enKeyId"));
}

QString LMSConfig::getDesc() const
{
    return getAdminWizardCmsAttribute(QStringLiteral("Desc"));
}

QString LMSConfig::getURL() const
{
    return getAdminWizardCmsAttribute(QStringLiteral("URL")).trimmed();
}

bool LMSConfig::getD2LUseCustomKeys() const
{
    return isTrue(getAdminWizardCmsAttribute(QStringLiteral("D2LUseCustomKeys")));
}

bool LMSConfig::getUseCustomKeysCanvas() const
{
    return isTrue(getAdminWizardCmsAttribute(QStringLiteral("UseCustomKeys_Canvas")));
}

bool LMSConfig::getShowSetupWarning() const
{
    return adminWizardFileExists() && setupWarning(getAdminWizardCmsAttribute(QStringLiteral("ShowSetupWarning")));
}

QString LMSConfig::getD2LApplicationID() const
{
    return fromBase64(getAdminWizardCmsAttribute(QStringLiteral("D2LApplicationID")).trimmed());
}

QString LMSConfig::getD2LApplicationKey() const
{
    return fromBase64(getAdminWizardCmsAttribute(QStringLiteral("D2LApplicationKey")).trimmed());
}

QString LMSConfig::getUserName() const
{
    return fromBase64(getAdminWizardCmsAttribute(QStringLiteral("UserName")));
}

namespace {

QString firstSecret(const LMSConfig &config, const QString &attribute)
{
    if (!config.adminWizardFileExists())
        return QString();
    QString stored;
    if (tallomir::loadSecret(config.secretKey(0, attribute), &stored) == tallomir::CredentialResult::Ok)
        return stored;
    return LMSConfig::fromBase64(config.getAdminWizardCmsAttribute(attribute));
}

} // namespace

QString LMSConfig::getPwd() const
{
    return firstSecret(*this, kPwd);
}

QString LMSConfig::getSsoKey() const
{
    return firstSecret(*this, kSsoKey);
}

QString LMSConfig::getInstSSOKey() const
{
    return firstSecret(*this, kInstSsoKey);
}

QString LMSConfig::getD2LUserid() const
{
    return firstSecret(*this, kD2lUserid);
}

QString LMSConfig::getD2LUserkey() const
{
    return firstSecret(*this, kD2lUserkey);
}

void LMSConfig::updateSavePasswordOption()
{
    if (!adminWizardFileExists())
        return;
    QDomDocument config;
    QDomDocument wizard;
    // Nothing is derived from a wizard that cannot be read.
    if (!parseFile(m_configPath, config) || !readWizard(wizard))
        return;
    const QString value = getHideShowSavePasswordOption() ? QStringLiteral("False") : QStringLiteral("True");
    // Written only on a change, so a read-only start leaves the file alone.
    if (config.documentElement().attribute(QStringLiteral("ShowSavePasswordOption")) == value)
        return;
    config.documentElement().setAttribute(QStringLiteral("ShowSavePasswordOption"), value);
    writeDocument(m_configPath, config);
}
