#include "services/tls/tlstrust.h"

#include "core/tmq7logging.h"
#include "settings/tlssettings.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace tallomir {

namespace {

// A set-up error the administrator must hear of: one line in errorlog.txt
// per file and fault, however many clients ask (SOAP clients ask on their
// own threads).
void reportOnce(const QString &file, const QString &fault)
{
    static QMutex lock;
    static QSet<QString> reported;
    {
        QMutexLocker locker(&lock);
        const QString key = file + QLatin1Char('|') + fault;
        if (reported.contains(key))
            return;
        reported.insert(key);
    }
    writeErrorLog(QtWarningMsg, QStringLiteral("TLS: the extra CA file %1 %2; only the system's CAs are trusted")
                                    .arg(QDir::toNativeSeparators(file), fault));
}

// False, reported, when the file cannot be opened for reading.
bool readable(const QString &file)
{
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly))
        return true;
    reportOnce(file, QStringLiteral("cannot be read (%1)").arg(probe.errorString()));
    return false;
}

} // namespace

bool applyExtraCaToQt()
{
    const QString file = TlsSettings::extraCaFile();
    if (file.isEmpty())
        return true;
    if (!readable(file))
        return false;
    const QList<QSslCertificate> extra =
        QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (extra.isEmpty()) {
        reportOnce(file, QStringLiteral("holds no PEM certificate"));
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
    if (file.isEmpty() || !readable(file))
        return std::string();
    return QFile::encodeName(file).toStdString();
}

} // namespace tallomir
