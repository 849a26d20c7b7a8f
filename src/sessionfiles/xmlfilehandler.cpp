/*
 * Applies XSLT stylesheets to XML held in strings or files, and has small helpers that turn DOM
 * nodes into text and back. The variant that takes a document path reads the text and hands it to
 * the string variant, which prepares the bytes, loads document and stylesheet, and leaves the run
 * and its result code to evaluate(). Each transformation holds one shared lock from start to end.
 */
#include "sessionfiles/xmlfilehandler.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/errorhandler.h"

#include <QBuffer>
#include <QDomDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlNamePool>
#include <QXmlQuery>

#include <exception>

namespace {

// XML Patterns is not safe to run from several threads at once.
QMutex &xsltLock()
{
    static QMutex lock;
    return lock;
}

// The text goes to the engine as UTF-8, so a declaration naming another
// encoding (older files say windows-1252) must not make it decode again.
QByteArray utf8Document(const QString &xml)
{
    // Only a declaration with nothing but white space before it is changed, and only its encoding
    // value: windows-1252 in double or single quotes becomes UTF-8. A declaration that names no
    // encoding can stay as it is, since XML then assumes UTF-8.
    QString text = xml;
    const int start = text.indexOf(QLatin1String("<?xml"));
    if (start >= 0 && text.leftRef(start).trimmed().isEmpty()) {
        const int end = text.indexOf(QLatin1String("?>"), start);
        if (end > start) {
            QString declaration = text.mid(start, end - start);
            static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
            declaration.replace(encoding, QStringLiteral("encoding=\"UTF-8\""));
            text.replace(start, end - start, declaration);
        }
    }
    return text.toUtf8();
}

int evaluate(QXmlQuery &query, ErrorHandler &handler, QString &out)
{
    if (!query.isValid()) {
        TMQ7_DEBUG() << "XmlFileHandler: stylesheet not valid:" << handler.text();
        return XmlFileHandler::kInvalidStylesheet;
    }
    QString result;
    const bool ok = query.evaluateTo(&result);
    // The output is stored even when evaluation failed, while an invalid stylesheet leaves out
    // untouched, so callers must go by the return code and not by the text.
    out = result;
    if (!ok) {
        TMQ7_DEBUG() << "XmlFileHandler: evaluation failed:" << handler.text();
        return XmlFileHandler::kEvaluationFailed;
    }
    return XmlFileHandler::kApplied;
}

} // namespace

void ErrorHandler::handleMessage(QtMsgType type, const QString &description, const QUrl &identifier,
                                 const QSourceLocation &sourceLocation)
{
    Q_UNUSED(type)
    Q_UNUSED(identifier)
    Q_UNUSED(sourceLocation)
    m_text += description;
}

QString XmlFileHandler::ReadFileToString(const QString &filePath)
{
    QString text;
    try {
        // An unreadable file gives a null string, and exceptions are logged here and not passed
        // on.
        if (!tallomir::readTextFile(filePath, &text))
            return QString();
    } catch (const std::exception &e) {
        TMQ7_DEBUG() << "XmlFileHandler::ReadFileToString:" << e.what();
    } catch (...) {
        TMQ7_DEBUG() << "XmlFileHandler::ReadFileToString: unknown exception";
    }
    return text;
}

int XmlFileHandler::applyTemplate_xsl_xml_FromStrings(const QString &xsl, const QString &xml, QString &out)
{
    TMQ7_DEBUG() << "XmlFileHandler::applyTemplate_xsl_xml_FromStrings" << xsl;
    QMutexLocker locker(&xsltLock());
    QByteArray xmlBytes = utf8Document(xml);
    QByteArray xslBytes = xsl.toUtf8();
    // QBuffer works on the byte array it is given without copying it, so both arrays must outlive
    // the query, which may still read from them during evaluation.
    QBuffer xmlBuffer(&xmlBytes);
    QBuffer xslBuffer(&xslBytes);
    xmlBuffer.open(QIODevice::ReadOnly);
    xslBuffer.open(QIODevice::ReadOnly);

    QXmlQuery query(QXmlQuery::XSLT20, QXmlNamePool());
    ErrorHandler handler;
    query.setMessageHandler(&handler);
    if (!query.setFocus(&xmlBuffer)) {
        // A document that is not well-formed shows here, before evaluation.
        TMQ7_DEBUG() << "XmlFileHandler: document not readable:" << handler.text();
        out.clear();
        return kEvaluationFailed;
    }
    // For XSLT the focus has to be set before the stylesheet, so this call must stay below
    // setFocus().
    query.setQuery(&xslBuffer, QUrl());
    return evaluate(query, handler, out);
}

int XmlFileHandler::applyTemplate_xsl_xml_FromStringFile(const QString &xsl, const QString &xmlFilePath, QString &out)
{
    TMQ7_DEBUG() << "XmlFileHandler::applyTemplate_xsl_xml_FromStringFile" << xsl;
    // Read through our own reader so older Windows-1252 files decode too.
    QString xml;
    if (!tallomir::readTextFile(xmlFilePath, &xml)) {
        out.clear();
        return kEvaluationFailed;
    }
    // The lock is taken inside this call. Taking it here as well would deadlock, because the mutex
    // is not recursive.
    return applyTemplate_xsl_xml_FromStrings(xsl, xml, out);
}

QString XmlFileHandler::xsl_xml_FromFiles(const QUrl &xslLocation, const QUrl &xmlLocation, const QString &unused)
{
    Q_UNUSED(unused)
    QMutexLocker locker(&xsltLock());
    QXmlQuery query(QXmlQuery::XSLT20);
    if (!query.setFocus(xmlLocation))
        return QString();
    query.setQuery(xslLocation);
    QString out;
    // An invalid stylesheet and a failed run both give a null string, with no code to tell them
    // apart.
    if (!query.isValid() || !query.evaluateTo(&out))
        return QString();
    return out;
}

QString XmlFileHandler::nodeToString(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text);
    node.save(stream, 4);
    return text;
}

QDomElement helper_xmltoDE(const QString &xml)
{
    QDomDocument document;
    // Text that does not parse gives a null element, which callers can detect with isNull().
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}
