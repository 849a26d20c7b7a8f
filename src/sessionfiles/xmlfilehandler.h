#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QObject>
#include <QString>
#include <QUrl>

// Applies a stylesheet text to an XML text or file with the XML Patterns
// engine. One process-wide lock serialises every application.
class XmlFileHandler : public QObject
{
    Q_OBJECT

public:
    // Result codes of an application.
    static constexpr int kApplied = 0;
    static constexpr int kInvalidStylesheet = -100;
    static constexpr int kEvaluationFailed = -101;

    explicit XmlFileHandler(QObject *parent = nullptr) : QObject(parent) {}

    // The whole file as text (UTF-8 with or without BOM, else Windows-1252);
    // empty when it cannot be read.
    static QString ReadFileToString(const QString &filePath);
    // 0 with the result in out; -100 when the stylesheet does not compile
    // (out untouched); -101 when evaluation fails (out gets what was made).
    static int applyTemplate_xsl_xml_FromStrings(const QString &xsl, const QString &xml, QString &out);
    // The same with the document read from a local file.
    static int applyTemplate_xsl_xml_FromStringFile(const QString &xsl, const QString &xmlFilePath, QString &out);
    // The output of a stylesheet at one location applied to a document at another.
    static QString xsl_xml_FromFiles(const QUrl &xslLocation, const QUrl &xmlLocation, const QString &unused);
    // The node as XML text, indent 4.
    static QString nodeToString(const QDomNode &node);
};

// The document element of an XML text; a null element when it is not well-formed.
QDomElement helper_xmltoDE(const QString &xml);
