/*
 * Pins the encoder to the standard alphabet with '=' padding, through both its overloads, and the
 * decoder to the way it ends. Decoding stops at the first character outside the alphabet, '=' and
 * line breaks included, and returns the bytes complete by then, without reporting an error. Texts
 * are passed as QByteArray so that zero bytes survive on the way in and out.
 */
#include "core/base64.h"

#include <QtTest>

#include <string>

namespace {

// The size is passed on because a QByteArray built from a bare pointer would end at the first zero
// byte.
QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

// Compared as QByteArray so a failure shows the bytes.
QByteArray q(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

} // namespace

class TstBase64 : public QObject
{
    Q_OBJECT
private slots:
    void encodeAndBack_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // 'f' is 01100110: the first six bits give 25, 'Z', and the remaining 10, filled up to
        // 100000, give 32, 'g'. Two pads complete the group of four.
        QTest::newRow("one byte, two pads") << QByteArray("f") << QByteArray("Zg==");
        QTest::newRow("two bytes, one pad") << QByteArray("fo") << QByteArray("Zm8=");
        QTest::newRow("three bytes, no pad") << QByteArray("foo") << QByteArray("Zm9v");
        QTest::newRow("four bytes") << QByteArray("foob") << QByteArray("Zm9vYg==");
        QTest::newRow("five bytes") << QByteArray("fooba") << QByteArray("Zm9vYmE=");
        QTest::newRow("six bytes") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
        QTest::newRow("embedded zero bytes") << bytes("a\0b\0", 4) << QByteArray("YQBiAA==");
        QTest::newRow("only zero bytes") << bytes("\0\0\0", 3) << QByteArray("AAAA");
        // The bits split into 62, 63, 62, 63, the two values whose characters differ in the
        // URL-safe alphabet.
        QTest::newRow("plus and slash") << bytes("\xFB\xFF\xBF", 3) << QByteArray("+/+/");
        QTest::newRow("high bytes, one pad") << bytes("\xFF\xFE", 2) << QByteArray("//4=");
        QTest::newRow("UTF-8 text") << QByteArray("Zo\xC3\xAB") << QByteArray("Wm/Dqw==");
    }
    void encodeAndBack()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, encoded);
        QCOMPARE(q(base64Encode(plain.toStdString())), encoded);
        QCOMPARE(q(base64Encode(reinterpret_cast<const unsigned char *>(plain.constData()),
                                static_cast<unsigned int>(plain.size()))),
                 encoded);
        QCOMPARE(q(base64Decode(encoded.toStdString())), plain);
    }

    void encodeTakesTheGivenLength()
    {
        const unsigned char data[] = {'f', 'o', 'o', 'b', 'a', 'r'};
        QCOMPARE(q(base64Encode(data, 0)), QByteArray());
        QCOMPARE(q(base64Encode(data, 4)), QByteArray("Zm9vYg=="));
    }

    void decodeStops_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("decoded");
        const QByteArray line(76, 'A'); // 57 zero bytes
        QTest::newRow("at the first '='") << QByteArray("Zm9v=YmFy") << QByteArray("foo");
        QTest::newRow("'=' first") << QByteArray("=Zm9v") << QByteArray();
        // Text wrapped at 76 characters gives only its first line: 19 groups of four make 19 * 3 =
        // 57 bytes. A caller with wrapped text has to remove the breaks first.
        QTest::newRow("line break after 76 characters") << line + "\nZm9v" << QByteArray(57, '\0');
        QTest::newRow("CR LF after 76 characters") << line + "\r\nZm9v" << QByteArray(57, '\0');
        QTest::newRow("a blank") << QByteArray("Zm9v YmFy") << QByteArray("foo");
        QTest::newRow("a line break") << QByteArray("Zm9v\nYmFy") << QByteArray("foo");
        // "Zm9v" gives "foo"; the "Ym" before the star holds 12 bits, enough for one more byte,
        // 'b'.
        QTest::newRow("a foreign character") << QByteArray("Zm9vYm*Fy") << QByteArray("foob");
        QTest::newRow("a non-ASCII byte") << QByteArray("Zm9v\xC3\xA9YmFy") << QByteArray("foo");
        QTest::newRow("the URL-safe alphabet is foreign") << QByteArray("Zm9v-_") << QByteArray("foo");
        QTest::newRow("a zero byte") << bytes("Zm9v\0YmFy", 9) << QByteArray("foo");
        QTest::newRow("two left over give one byte") << QByteArray("Zm9vYg") << QByteArray("foob");
        QTest::newRow("three left over give two bytes") << QByteArray("Zm9vYmE") << QByteArray("fooba");
        // One character carries six bits, less than a byte, so it is dropped.
        QTest::newRow("one left over gives nothing") << QByteArray("Zm9vY") << QByteArray("foo");
        QTest::newRow("a lone character") << QByteArray("Z") << QByteArray();
        QTest::newRow("one left over before a stop") << QByteArray("Zm9vY=") << QByteArray("foo");
    }
    void decodeStops()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, decoded);
        QCOMPARE(q(base64Decode(text.toStdString())), decoded);
    }
};

QTEST_APPLESS_MAIN(TstBase64)
#include "tst_base64.moc"
