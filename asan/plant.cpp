// Faults the sanitizer check (scripts/checks/asan.sh) must report before it
// trusts a quiet run: built with the same flags and run with the same
// options and suppressions as the tests. Each fault is made where a test's
// would be, in a slot the Qt event loop calls, so the allocation's stack
// passes through the Qt libraries as a test's does; the application runs on
// the tests' platform, whose own leaks are suppressed. Two leaks are made
// in callbacks of ours that a library calls, a message handler of
// XmlPatterns and an XPath function of libxslt: a suppression that names the
// library instead of the function that allocates would hide them.
#include <QAbstractMessageHandler>
#include <QApplication>
#include <QBuffer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QXmlQuery>

#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

#include <cstdio>
#include <cstring>

namespace {

struct Counter
{
    int value = 0;
};

Counter *kept = nullptr;

void useAfterFree()
{
    auto *counter = new Counter;
    kept = counter;
    delete counter;
    kept->value = 1;
}

void leak()
{
    // Reachable from nothing once this returns: an object with a child and
    // a connection, whose private parts and lists Qt allocates.
    auto *object = new QObject;
    object->setObjectName(QStringLiteral("planted"));
    auto *child = new QObject(object);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, child, &QObject::deleteLater);
}

// Keeps each message as the project's ErrorHandler does, but in an object
// that nothing frees.
class LeakingHandler : public QAbstractMessageHandler
{
protected:
    void handleMessage(QtMsgType, const QString &description, const QUrl &, const QSourceLocation &) override
    {
        keepMessage(description);
    }

private:
    static void keepMessage(const QString &description) { new QString(description); }
};

void messageHandlerLeak()
{
    // A style sheet that calls a function no one defines: XmlPatterns
    // reports it to the handler while it compiles the query.
    QByteArray xml("<a/>");
    QByteArray xsl("<xsl:stylesheet version='2.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:template match='/'><xsl:value-of select='nosuch()'/></xsl:template></xsl:stylesheet>");
    QBuffer xmlBuffer(&xml);
    QBuffer xslBuffer(&xsl);
    xmlBuffer.open(QIODevice::ReadOnly);
    xslBuffer.open(QIODevice::ReadOnly);
    LeakingHandler handler;
    QXmlQuery query(QXmlQuery::XSLT20);
    query.setMessageHandler(&handler);
    query.setFocus(&xmlBuffer);
    query.setQuery(&xslBuffer, QUrl());
    QString out;
    query.evaluateTo(&out);
}

// An extension function as the report engine registers them, which leaks
// the text of its argument.
void xpathFunctionLeak(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 1) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    xmlChar *text = xmlXPathPopString(ctxt);
    new QByteArray(reinterpret_cast<const char *>(text));
    xmlXPathReturnString(ctxt, text);
}

void xsltFunctionLeak()
{
    static const char xsl[] = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                              " xmlns:p='urn:plant'><xsl:template match='/'>"
                              "<xsl:value-of select=\"p:keep('text')\"/></xsl:template></xsl:stylesheet>";
    static const char xml[] = "<a/>";
    xsltRegisterExtModuleFunction(BAD_CAST "keep", BAD_CAST "urn:plant", xpathFunctionLeak);
    xmlDocPtr styleDoc = xmlReadMemory(xsl, sizeof xsl - 1, "plant.xsl", nullptr, 0);
    xsltStylesheetPtr style = xsltParseStylesheetDoc(styleDoc);
    xmlDocPtr doc = xmlReadMemory(xml, sizeof xml - 1, "plant.xml", nullptr, 0);
    xmlDocPtr result = xsltApplyStylesheet(style, doc, nullptr);
    xmlFreeDoc(result);
    xmlFreeDoc(doc);
    xsltFreeStylesheet(style);
    xsltUnregisterExtModuleFunction(BAD_CAST "keep", BAD_CAST "urn:plant");
}

void undefinedBehaviour(int shift)
{
    std::printf("%d\n", 1 << shift);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const char *fault = argc > 1 ? argv[1] : "";
    QTimer::singleShot(0, &app, [&app, fault, argc] {
        if (std::strcmp(fault, "use-after-free") == 0)
            useAfterFree();
        else if (std::strcmp(fault, "leak") == 0)
            leak();
        else if (std::strcmp(fault, "message-handler-leak") == 0)
            messageHandlerLeak();
        else if (std::strcmp(fault, "xslt-function-leak") == 0)
            xsltFunctionLeak();
        else if (std::strcmp(fault, "undefined") == 0)
            undefinedBehaviour(argc + 30);
        app.quit();
    });
    return app.exec();
}
