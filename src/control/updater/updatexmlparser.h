#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QXmlStreamReader>

class TallomirVariables;

// The update description, read in one pass by the constructor. Elements are
// matched by name wherever they stand; reading stops at the first end tag of
// "build", which is the document's root. Only a "url" element of this
// operating system counts: its "available", sizes, signature and text. Never
// throws; another root, a reader error or a package that could not be used
// safely leaves isValid() false.
class UpdateXmlParser : public QObject
{
    Q_OBJECT
public:
    // httpAllowed: a package URL may be plain http (the update service is
    // then reached without TLS too); otherwise only https is valid.
    UpdateXmlParser(const QByteArray &data, const TallomirVariables *identity, QObject *parent = nullptr,
                    bool httpAllowed = false);

    bool isValid() const { return m_valid; }
    bool isAvailable() const { return m_available; }
    QString getVersion() const { return m_version; }
    // The release date in the default locale's short form; empty when unreadable.
    QString getDate() const;
    QString getUrl() const { return m_url; }
    QString getFileName() const { return m_fileName; }
    QString getSizeMB() const;
    int getSizeKB() const;
    int getPackageSizeKB() const;
    // The maker's signature of the package (attribute "signature", base64).
    QString getSignature() const { return m_signature; }
    QString getXmlText() const { return m_documentText; }

    // A name the archive tool and the program folder can take: not empty,
    // no folder part, no drive, no option, ending in ".zip".
    static bool isSafePackageFileName(const QString &name);

private:
    void readElement();
    // The last run of character data inside the current element.
    bool readText(QString *field, bool isUrl = false);
    bool packageUsable() const;

    QXmlStreamReader m_reader;
    QString m_documentText;
    const TallomirVariables *m_identity;
    bool m_httpAllowed;
    bool m_valid = false;
    bool m_available = false;
    QString m_framework;
    QString m_version;
    QString m_date;
    QString m_preamble;
    QString m_url;
    QString m_fileName;
    QString m_size;
    QString m_packageSize;
    QString m_signature;
};
