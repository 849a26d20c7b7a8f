/*
 * Runs the openssl command line tool to make a CA and three server certificates with their keys in
 * the folder m_dir. All of it happens once, in the constructor. The path methods only put names
 * together and don't look whether a file exists, so isValid() has to be checked before their
 * results are used.
 */
#include "testcertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

// Waits up to 30 seconds and succeeds only on a normal exit with code 0. If openssl is not
// installed, waitForFinished() returns false as well, so that case ends in the same warning. The
// folder is the working directory, so the bare file names in the arguments land there.
bool runOpenssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    const bool ok =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        qWarning("openssl %s: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAllStandardError().constData());
    return ok;
}

// Needs full paths: QFile resolves relative names against this program's own directory, not the
// folder openssl runs in. An unreadable part returns false and leaves the target with the parts
// written before it.
bool concatenate(const QString &target, const QStringList &parts)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (const QString &part : parts) {
        QFile in(part);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        out.write(in.readAll());
    }
    return true;
}

// Shared by every certificate. "-nodes" leaves the private key without a passphrase, so it can be
// loaded with no one to ask.
const QStringList kEcKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

// These names must equal the ones make() gives its files; a difference would show only when a file
// can't be opened.
const char *baseName(TestCertificates::Kind kind)
{
    switch (kind) {
    case TestCertificates::Kind::Good:
        return "good";
    case TestCertificates::Kind::WrongHost:
        return "wronghost";
    default:
        return "untrusted";
    }
}

} // namespace

TestCertificates::TestCertificates()
{
    // Without a usable folder openssl isn't run at all, and one failed step in make() makes the
    // whole set invalid.
    m_valid = m_dir.isValid() && make();
}

QString TestCertificates::caFile() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("ca.pem"));
}

// Kind::WrongHost with ".crt", for example, gives "wronghost.crt" inside the folder.
QString TestCertificates::file(Kind kind, const char *suffix) const
{
    return QDir(m_dir.path()).filePath(QLatin1String(baseName(kind)) + QLatin1String(suffix));
}

QString TestCertificates::keyFile(Kind kind) const
{
    return file(kind, ".key");
}

QString TestCertificates::certificateFile(Kind kind) const
{
    return file(kind, ".crt");
}

QString TestCertificates::keyAndCertificateFile(Kind kind) const
{
    return file(kind, ".pem");
}

bool TestCertificates::make()
{
    const QString d = m_dir.path();
    // Makes one certificate signed by the CA: a key with a signing request, the signature, then
    // key and certificate joined in a .pem. The extensions go through a file of their own because
    // "x509 -req" doesn't take them over from the request by default. Clients match the host
    // against altNames.
    auto leaf = [&](const QString &name, const QString &host, const QString &altNames, const QString &serial) {
        QFile ext(QDir(d).filePath(name + QStringLiteral(".ext")));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n"
                  "subjectAltName=" +
                  altNames.toLatin1() + "\n");
        // Writes the buffered text to disk; openssl, a separate process, would otherwise find the
        // file empty.
        ext.close();
        // The serial is passed in, so openssl needs no serial file, and the certificates of this
        // one CA get different numbers, 2 and 3.
        return runOpenssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-new")}
                                 << kEcKey
                                 << QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                                                QStringLiteral("-out"), name + QStringLiteral(".csr"),
                                                QStringLiteral("-subj"), QStringLiteral("/CN=") + host}) &&
               runOpenssl(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                              name + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                              QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-set_serial"), serial,
                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                              name + QStringLiteral(".ext"), QStringLiteral("-out"), name + QStringLiteral(".crt")}) &&
               concatenate(
                   QDir(d).filePath(name + QStringLiteral(".pem")),
                   {QDir(d).filePath(name + QStringLiteral(".key")), QDir(d).filePath(name + QStringLiteral(".crt"))});
    };
    // Two days are enough, as each object makes its own set.
    const QStringList days = {QStringLiteral("-days"), QStringLiteral("2")};
    // The chain stops at the first failure, and the CA has to come first because leaf() signs with
    // ca.key. It needs CA:TRUE and keyCertSign to be accepted as an issuer. Each bad certificate
    // is wrong in one respect: "wronghost" comes from the trusted CA but names another host, while
    // "untrusted" has the right names but signs itself. A client test that fails on one of them
    // therefore points at a single check.
    return runOpenssl(d,
                      QStringList{QStringLiteral("req"), QStringLiteral("-x509")}
                          << kEcKey << days
                          << QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                         QStringLiteral("ca.pem"), QStringLiteral("-subj"),
                                         QStringLiteral("/CN=Tallomir test CA"), QStringLiteral("-addext"),
                                         QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
           leaf(QStringLiteral("good"), QStringLiteral("localhost"), QStringLiteral("DNS:localhost,IP:127.0.0.1"),
                QStringLiteral("2")) &&
           leaf(QStringLiteral("wronghost"), QStringLiteral("elsewhere.invalid"),
                QStringLiteral("DNS:elsewhere.invalid"), QStringLiteral("3")) &&
           runOpenssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")}
                             << kEcKey << days
                             << QStringList{QStringLiteral("-keyout"), QStringLiteral("untrusted.key"),
                                            QStringLiteral("-out"), QStringLiteral("untrusted.crt"),
                                            QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                                            QStringLiteral("-addext"),
                                            QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")}) &&
           concatenate(
               QDir(d).filePath(QStringLiteral("untrusted.pem")),
               {QDir(d).filePath(QStringLiteral("untrusted.key")), QDir(d).filePath(QStringLiteral("untrusted.crt"))});
}
