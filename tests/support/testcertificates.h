#pragma once

#include <QString>
#include <QTemporaryDir>

// Certificates for the TLS test peers, made with openssl when the object is
// made and removed with it: a CA, a server certificate it signs for
// localhost and 127.0.0.1, one it signs for another host name, and a
// self-signed one for localhost. A client trusts the CA through caFile()
// (TALLOMIR_EXTRA_CA_FILE); verification stays on.
class TestCertificates
{
public:
    enum class Kind {
        Good,      // localhost and 127.0.0.1, signed by the CA
        WrongHost, // elsewhere.invalid, signed by the CA
        Untrusted, // localhost and 127.0.0.1, self-signed
    };

    TestCertificates();
    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    // False when openssl failed; nothing else then works.
    bool isValid() const { return m_valid; }
    QString caFile() const;
    QString keyFile(Kind kind) const;               // the private key (PEM)
    QString certificateFile(Kind kind) const;       // the certificate (PEM)
    QString keyAndCertificateFile(Kind kind) const; // both in one PEM file

private:
    bool make();
    QString file(Kind kind, const char *suffix) const;

    QTemporaryDir m_dir;
    bool m_valid = false;
};
