/*
 * Checks small cloud value types without a server: the text FromJson makes of an object, the
 * content of an Attachment, and when Credentials can sign.
 */
#include "services/cloud/credentials.h"
#include "services/cloud/jsonkeys.h"

#include <QJsonObject>
#include <QtTest>

class TstCloudRecords : public QObject
{
    Q_OBJECT

private slots:
    void fromJsonReadsUtf8AsLatin1_data();
    void fromJsonReadsUtf8AsLatin1();
    void attachmentContentLeavesTheRest();
    void credentialsSignOnlyWithBothKeys();
};

void TstCloudRecords::fromJsonReadsUtf8AsLatin1_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty object") << QJsonObject() << QStringLiteral("{\n}\n");
    // U+00E9 is two UTF-8 bytes, U+20AC three; each byte becomes one character.
    QTest::newRow("outside Latin-1") << QJsonObject{{QStringLiteral("name"), QStringLiteral("\u00e9\u20ac")}}
                                     << QStringLiteral("{\n    \"name\": \"\u00c3\u00a9\u00e2\u0082\u00ac\"\n}\n");
}

// Pins the indented layout with its final newline, and the byte-wise reading: U+00E9 is C3 A9 in
// UTF-8 and becomes the two characters U+00C3 U+00A9.
void TstCloudRecords::fromJsonReadsUtf8AsLatin1()
{
    QFETCH(QJsonObject, object);
    QFETCH(QString, text);
    QCOMPARE(FromJson::toString(object), text);
}

void TstCloudRecords::attachmentContentLeavesTheRest()
{
    Attachment attachment(nullptr);
    // The length is given explicitly: one escaped byte, three letters, CR and LF make 6.
    attachment.setContent(QByteArray("\x89PNG\r\n", 6));
    QCOMPARE(attachment.getContent(), QByteArray("\x89PNG\r\n", 6));
    QVERIFY(attachment.getAttachmentId().isNull());
    QVERIFY(attachment.getContentType().isEmpty());
    // Still 0 with six bytes stored, so setContent() does not derive the length; a caller must not
    // read it as the content's size.
    QCOMPARE(attachment.getContentLength(), 0);
}

void TstCloudRecords::credentialsSignOnlyWithBothKeys()
{
    Credentials credentials(nullptr, nullptr);
    QVERIFY(!credentials.canSign());
    credentials.setUserId(QUuid::createUuid());
    // A user id alone is not enough; the second key turns the answer.
    QVERIFY(!credentials.canSign());
    credentials.setSecKey(QUuid::createUuid());
    QVERIFY(credentials.canSign());
    // The Qt property system reaches the same values.
    QCOMPARE(credentials.property("secKey").value<QUuid>(), credentials.getSecKey());
}

QTEST_GUILESS_MAIN(TstCloudRecords)
#include "tst_cloudrecords.moc"
