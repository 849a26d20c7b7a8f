#include "services/tls/tlstrust.h"

#include "core/tmq7logging.h"
#include "settings/tlssettings.h"

#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace tallomir {

bool applyExtraCaToQt()
{
    const QString file = TlsSettings::extraCaFile();
    if (file.isEmpty())
        return true;
    const QList<QSslCertificate> extra =
        QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (extra.isEmpty()) {
        qCWarning(tmq7Category) << "extra CA file" << file
                                << "holds no PEM certificate; only the system's CAs are trusted";
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = config.caCertificates();
    for (const QSslCertificate &certificate : extra) {
        if (!cas.contains(certificate))
            cas.append(certificate);
    }
    config.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}

std::string extraCaFileForSoap()
{
    const QString file = TlsSettings::extraCaFile();
    if (file.isEmpty())
        return std::string();
    if (!QFileInfo(file).isReadable()) {
        qCWarning(tmq7Category) << "extra CA file" << file << "cannot be read; only the system's CAs are trusted";
        return std::string();
    }
    return QFile::encodeName(file).toStdString();
}

} // namespace tallomir
