#include "sessionfiles/reports/myxslt.h"

#include "core/besideevents.h"

#include "core/tmq7logging.h"
#include "sessionfiles/reports/ireportprogress.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Every use of libxml2/libxslt by the report engine holds this lock.
QMutex g_xsltLock;

// Whatever a stylesheet or data document says: no network, no DTD loading, no
// entity substitution.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

xsltDocLoaderFunc g_previousLoader = nullptr;

// Parses by file name (stylesheets, imports, document() and data documents).
QHash<QString, int> g_parseCounts;

void countParse(const QByteArray &path)
{
    ++g_parseCounts[QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1))];
}

// A report run transforms one data document with every step and runs the same
// stylesheet once per question, so both are parsed once and kept while their
// bytes stay the same: the stylesheet's and those of every stylesheet it
// imports or includes.
struct StylesheetPart
{
    QByteArray path;
    QByteArray digest;
};
struct CachedStylesheet
{
    QByteArray digest;
    xsltStylesheetPtr style = nullptr;
    std::vector<StylesheetPart> parts; // imported and included, as loaded
};
QHash<QByteArray, CachedStylesheet> g_stylesheets;
constexpr int kMaxCachedStylesheets = 64;

// The parts loaded while a stylesheet is parsed.
std::vector<StylesheetPart> *g_parts = nullptr;

// The data document is compared by its bytes: a report reads it once per
// question, and a memcmp of a few megabytes costs a fraction of a digest.
struct CachedDocument
{
    QByteArray path;
    QByteArray bytes;
    xmlDocPtr doc = nullptr;
    // The file as it was when bytes were read; see sameAsRead().
    struct stat stamp = {};
    bool stampTrusted = false;
};
CachedDocument g_data;

// The element children of one parent that have one name (without namespace),
// in document order.
struct NamedChildren
{
    QByteArray name;
    std::vector<xmlNodePtr> nodes;
};

// Children by parent within the cached data document, filled in as asked for
// and emptied with the document: a per-question stylesheet picks every
// student's answer at one place, which a predicate would find by a walk over
// all the student's answers in every run.
std::unordered_map<const xmlNode *, std::vector<NamedChildren>> g_children;

void replaceData(CachedDocument data)
{
    g_children.clear();
    if (g_data.doc)
        xmlFreeDoc(g_data.doc);
    g_data = std::move(data);
}

void dropCaches()
{
    for (CachedStylesheet &entry : g_stylesheets)
        xsltFreeStylesheet(entry.style);
    g_stylesheets.clear();
    replaceData(CachedDocument());
}

std::vector<xmlNodePtr> namedChildren(const xmlNode *parent, const xmlChar *name)
{
    std::vector<xmlNodePtr> found;
    for (xmlNodePtr child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && !child->ns && xmlStrEqual(child->name, name))
            found.push_back(child);
    }
    return found;
}

// The index-th element child named name of parent, or null; as the child axis
// sees it: attributes and namespaces have no children.
xmlNodePtr namedChild(const xmlNode *parent, const xmlChar *name, std::size_t index)
{
    if (parent->type == XML_ATTRIBUTE_NODE || parent->type == XML_NAMESPACE_DECL)
        return nullptr;
    // Other documents (document(), result tree fragments) live for one run
    // or less: walked, not indexed.
    if (!g_data.doc || parent->doc != g_data.doc) {
        const std::vector<xmlNodePtr> found = namedChildren(parent, name);
        return index < found.size() ? found[index] : nullptr;
    }
    std::vector<NamedChildren> &lists = g_children[parent];
    const NamedChildren *list = nullptr;
    for (const NamedChildren &entry : lists) {
        if (xmlStrEqual(reinterpret_cast<const xmlChar *>(entry.name.constData()), name))
            list = &entry;
    }
    if (!list) {
        lists.push_back({QByteArray(reinterpret_cast<const char *>(name)), namedChildren(parent, name)});
        list = &lists.back();
    }
    return index < list->nodes.size() ? list->nodes[index] : nullptr;
}

// t:child-at(nodes, name, n): of each node, its n-th element child of that
// name, as nodes/name[n] selects them.
void childAtFunction(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 3) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    const double place = xmlXPathPopNumber(ctxt);
    xmlChar *name = xmlXPathPopString(ctxt);
    xmlNodeSetPtr nodes = xmlXPathPopNodeSet(ctxt);
    if (xmlXPathCheckError(ctxt) || !name) {
        xmlFree(name);
        xmlXPathFreeNodeSet(nodes);
        return;
    }
    xmlNodeSetPtr result = xmlXPathNodeSetCreate(nullptr);
    if (result && nodes && place >= 1 && place <= INT_MAX && std::floor(place) == place) {
        const auto index = static_cast<std::size_t>(place) - 1;
        for (int i = 0; i < nodes->nodeNr; ++i) {
            if (xmlNodePtr child = namedChild(nodes->nodeTab[i], name, index))
                xmlXPathNodeSetAddUnique(result, child);
        }
        // Parents within parents would leave it out of document order.
        xmlXPathNodeSetSort(result);
    }
    xmlFree(name);
    xmlXPathFreeNodeSet(nodes);
    valuePush(ctxt, xmlXPathWrapNodeSet(result));
}

bool readWithDigest(const QByteArray &path, QByteArray *bytes, QByteArray *digest)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    *digest = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1);
    return true;
}

// The file libxml2 opens for a stylesheet's URI: a file URL or a path, taken
// as it is and else unescaped.
bool readPart(const QByteArray &uri, StylesheetPart *part)
{
    auto localPath = [](const QByteArray &name) {
        if (name.startsWith("file://localhost/"))
            return name.mid(16);
        if (name.startsWith("file:///"))
            return name.mid(7);
        if (name.startsWith("file:/"))
            return name.mid(5);
        return name;
    };
    QByteArray bytes;
    part->path = localPath(uri);
    if (readWithDigest(part->path, &bytes, &part->digest))
        return true;
    char *unescaped = xmlURIUnescapeString(uri.constData(), 0, nullptr);
    if (!unescaped)
        return false;
    part->path = localPath(QByteArray(unescaped));
    xmlFree(unescaped);
    return readWithDigest(part->path, &bytes, &part->digest);
}

bool partsUnchanged(const std::vector<StylesheetPart> &parts)
{
    for (const StylesheetPart &part : parts) {
        QByteArray bytes, digest;
        if (part.path.isEmpty() || !readWithDigest(part.path, &bytes, &digest) || digest != part.digest)
            return false;
    }
    return true;
}

void cleanupLibraries()
{
    dropCaches();
    xsltCleanupGlobals();
    xmlCleanupParser();
}

// The chart views' web engine shares these libraries in this process, so their
// global state is set up once and released only at exit.
void initLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        exsltRegisterAll();
        xsltRegisterExtModuleFunction(BAD_CAST "child-at", BAD_CAST tallomir::kXsltFunctionsNamespace, childAtFunction);
        std::atexit(cleanupLibraries);
    });
}

// Stylesheets, their imports and document() all load through this; libxslt
// asks for entity substitution and DTD loading, which are dropped here.
xmlDocPtr safeLoader(const xmlChar *uri, xmlDictPtr dict, int /*options*/, void *ctxt, xsltLoadType type)
{
    const QByteArray name(reinterpret_cast<const char *>(uri));
    countParse(name);
    if (type == XSLT_LOAD_STYLESHEET && g_parts) {
        // Read before libxml2 reads it: an edit in between shows at the next run.
        // One that cannot be read here keeps no path: never taken as unchanged.
        StylesheetPart part;
        if (!readPart(name, &part))
            part = StylesheetPart();
        g_parts->push_back(std::move(part));
    }
    return g_previousLoader(uri, dict, kParseOptions, ctxt, type);
}

// The stylesheet at path, parsed again only when its bytes changed; null when
// it cannot be read or parsed. Stays owned by the cache.
xsltStylesheetPtr cachedStylesheet(const QByteArray &path)
{
    QByteArray bytes, digest;
    if (!readWithDigest(path, &bytes, &digest))
        return nullptr;
    auto found = g_stylesheets.find(path);
    if (found != g_stylesheets.end()) {
        if (found->digest == digest && partsUnchanged(found->parts))
            return found->style;
        xsltFreeStylesheet(found->style);
        g_stylesheets.erase(found);
    }
    if (g_stylesheets.size() >= kMaxCachedStylesheets) {
        for (CachedStylesheet &entry : g_stylesheets)
            xsltFreeStylesheet(entry.style);
        g_stylesheets.clear();
    }
    countParse(path);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), bytes.size(), path.constData(), nullptr, kParseOptions);
    if (!doc)
        return nullptr;
    std::vector<StylesheetPart> parts;
    g_parts = &parts;
    xsltStylesheetPtr style = xsltParseStylesheetDoc(doc);
    g_parts = nullptr;
    if (!style) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    g_stylesheets.insert(path, {digest, style, std::move(parts)});
    return style;
}

bool stripsSpace(xsltStylesheetPtr style)
{
    for (xsltStylesheetPtr s = style; s; s = xsltNextImport(s)) {
        if (s->stripSpaces || s->stripAll)
            return true;
    }
    return false;
}

// Whether the open file holds exactly bytes. Read in pieces into one small
// buffer: the data document is checked before every question's run, and a
// whole new copy of it each time costs fresh pages and memory bandwidth in
// proportion to the document.
bool holdsBytes(QFile &file, const QByteArray &bytes)
{
    if (file.isSequential() || file.size() != bytes.size())
        return false;
    static std::vector<char> piece(64 * 1024);
    for (qint64 offset = 0; offset < bytes.size();) {
        const qint64 read = file.read(piece.data(), std::min<qint64>(qint64(piece.size()), bytes.size() - offset));
        if (read <= 0 || std::memcmp(piece.data(), bytes.constData() + offset, std::size_t(read)) != 0)
            return false;
        offset += read;
    }
    char more = 0;
    return file.read(&more, 1) == 0; // grown since its size was taken
}

// Every write of a file moves its change time, which nothing can set back, so
// a file whose identity, size and change time are those seen when its bytes
// were read still holds them: no read per question run. Change times tick
// coarsely, so a file changed shortly before that read is compared by its
// bytes until it is read again.
constexpr long long kStampMarginNs = 100 * 1000 * 1000;

long long nanoseconds(const struct timespec &t)
{
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// A file system that keeps whole seconds (ext3, ext4 with small inodes, FAT,
// HFS+) leaves the nanoseconds at zero, and a rewrite of the same size within
// its tick, one second or two, leaves every stamp as it was: there the bytes
// are compared at every run. A finer stamp ends in zero nanoseconds once in
// a billion and is compared too.
bool finerThanSeconds(const struct stat &stamp)
{
    return stamp.st_ctim.tv_nsec != 0 && stamp.st_mtim.tv_nsec != 0;
}

void takeStamp(QFile &file, CachedDocument &data)
{
    struct timespec now = {};
    data.stampTrusted = ::fstat(file.handle(), &data.stamp) == 0 && finerThanSeconds(data.stamp) &&
                        ::clock_gettime(CLOCK_REALTIME, &now) == 0 &&
                        nanoseconds(data.stamp.st_ctim) < nanoseconds(now) - kStampMarginNs &&
                        nanoseconds(data.stamp.st_mtim) < nanoseconds(now) - kStampMarginNs;
}

bool sameAsRead(QFile &file, const CachedDocument &data)
{
    struct stat now = {};
    return data.stampTrusted && ::fstat(file.handle(), &now) == 0 && now.st_dev == data.stamp.st_dev &&
           now.st_ino == data.stamp.st_ino && now.st_size == data.stamp.st_size && now.st_size == data.bytes.size() &&
           nanoseconds(now.st_ctim) == nanoseconds(data.stamp.st_ctim) &&
           nanoseconds(now.st_mtim) == nanoseconds(data.stamp.st_mtim);
}

// The data document at path, parsed again only when its bytes changed. A
// stylesheet that strips white space changes the document it reads, so it
// gets a copy of its own (*owned set).
xmlDocPtr cachedData(const QByteArray &path, bool forStripping, bool *owned)
{
    *owned = false;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    if (!forStripping && g_data.path == path) {
        if (sameAsRead(file, g_data))
            return g_data.doc;
        // Stamp taken before the bytes: a write while they are read moves it.
        struct stat stamp = {};
        const bool stamped = ::fstat(file.handle(), &stamp) == 0;
        if (holdsBytes(file, g_data.bytes)) {
            takeStamp(file, g_data);
            g_data.stampTrusted =
                g_data.stampTrusted && stamped && nanoseconds(stamp.st_ctim) == nanoseconds(g_data.stamp.st_ctim);
            return g_data.doc;
        }
    }
    if (!file.isSequential() && !file.seek(0))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (forStripping || g_data.path != path || g_data.bytes != bytes) {
        countParse(path);
        xmlDocPtr doc = xmlReadMemory(bytes.constData(), bytes.size(), path.constData(), nullptr, kParseOptions);
        // Numbered for document order once; see newTransformContext().
        if (doc)
            xmlXPathOrderDocElems(doc);
        if (forStripping) {
            *owned = true;
            return doc;
        }
        replaceData({path, bytes, doc});
    }
    return g_data.doc;
}

// libxslt numbers every element of the data document for document order
// whenever it makes a transform context: a walk of the whole document per
// question of a report. The cached document is numbered once when parsed
// (the numbers stay valid, as nothing changes its elements), so the walk is
// skipped here; libxslt leaves it out while a debugger status is set, and
// the application of the stylesheet numbers a document only when it is not
// numbered yet.
xsltTransformContextPtr newTransformContext(xsltStylesheetPtr style, xmlDocPtr doc)
{
    const int status = xsltGetDebuggerStatus();
    xsltSetDebuggerStatus(XSLT_DEBUG_INIT);
    xsltTransformContextPtr ctxt = xsltNewTransformContext(style, doc);
    xsltSetDebuggerStatus(status);
    if (ctxt)
        ctxt->debugStatus = status; // the context's copy: no debugger hooks
    return ctxt;
}

class LoaderScope
{
public:
    LoaderScope()
    {
        g_previousLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(safeLoader);
    }
    ~LoaderScope() { xsltSetLoaderFunc(g_previousLoader == safeLoader ? nullptr : g_previousLoader); }
};

QByteArray stripQuotes(const QByteArray &value)
{
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

int transform(const QByteArray &stylesheet, const tallomir::XsltParameters &parameters, const QByteArray &dataPath,
              const QByteArray &outputPath)
{
    QMutexLocker lock(&g_xsltLock);
    initLibraries();
    LoaderScope loader;

    xsltStylesheetPtr style = cachedStylesheet(stylesheet);
    TMQ7_DEBUG() << "xslt data" << QString::fromUtf8(dataPath);
    bool ownDoc = false;
    xmlDocPtr doc = style ? cachedData(dataPath, stripsSpace(style), &ownDoc) : nullptr;

    xmlDocPtr result = nullptr;
    int rc = -1;
    if (style && doc) {
        xsltTransformContextPtr ctxt = newTransformContext(style, doc);
        xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
        if (ctxt && prefs) {
            // The runner writes the output itself; the stylesheet writes nothing
            // and reaches no network.
            xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
            xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
            xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
            xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
            xsltSetCtxtSecurityPrefs(prefs, ctxt);
            xsltSetCtxtParseOptions(ctxt, kParseOptions);

            std::vector<const char *> list;
            for (const auto &p : parameters) {
                list.push_back(p.first.constData());
                list.push_back(p.second.constData());
            }
            list.push_back(nullptr);
            if (xsltQuoteUserParams(ctxt, list.data()) == 0) {
                result = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, ctxt);
                if (result && ctxt->state != XSLT_STATE_ERROR && ctxt->state != XSLT_STATE_STOPPED)
                    rc = 0;
            }
        }
        if (ctxt)
            xsltFreeTransformContext(ctxt);
        if (prefs)
            xsltFreeSecurityPrefs(prefs);
    }

    if (outputPath.isEmpty()) {
        if (result)
            xsltSaveResultToFile(stdout, result, style);
    } else if (FILE *out = std::fopen(outputPath.constData(), "w+")) {
        bool written = true;
        if (!result)
            rc = -3;
        else if (xsltSaveResultToFile(out, result, style) < 0)
            written = false;
        if (std::fflush(out) != 0 || std::ferror(out))
            written = false;
        if (std::fclose(out) != 0)
            written = false;
        if (!written)
            rc = -4;
    } else {
        std::printf("Error: fopen(%s)\n", outputPath.constData());
        std::fflush(stdout);
        rc = -4;
    }

    if (result)
        xmlFreeDoc(result);
    if (ownDoc)
        xmlFreeDoc(doc);
    return rc;
}

} // namespace

namespace tallomir {

QHash<QString, int> takeXsltParseCounts()
{
    QMutexLocker lock(&g_xsltLock);
    return std::exchange(g_parseCounts, {});
}

bool parseXsltParameterText(const QString &text, XsltParameters *parameters, QStringList *tokens)
{
    parameters->clear();
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxXsltParameterBytes)
        return false;
    QList<QByteArray> items;
    for (const QByteArray &item : bytes.split('-')) {
        if (!item.isEmpty())
            items.append(item);
    }
    if (tokens) {
        for (const QByteArray &item : items)
            tokens->append(QString::fromUtf8(item));
    }
    if (items.isEmpty())
        return true;
    items.removeFirst();
    // A name without a value would leave libxslt reading past the list.
    if (items.size() % 2 != 0 || items.size() / 2 > kMaxXsltParameterPairs)
        return false;
    for (int i = 0; i < items.size(); i += 2)
        parameters->append(qMakePair(items.at(i), stripQuotes(items.at(i + 1))));
    return true;
}

int runXsltTransformation(const QString &stylesheet, const XsltParameters &parameters, const QString &dataPath,
                          const QString &outputPath, IReportProgress *progress, bool advanceOne)
{
    if (progress && progress->isStopRequested())
        return -1;
    const QByteArray sheet = stylesheet.toUtf8();
    const QByteArray data = dataPath.toUtf8();
    const QByteArray output = outputPath.toUtf8();
    int rc = -1;
    // A report run's transformation of a whole course takes seconds: its
    // window and the progress window stay live meanwhile, its Stop too.
    if (progress)
        tallomir::runBesideEvents([&] { rc = transform(sheet, parameters, data, output); },
                                  tallomir::UserInput::Handled);
    else
        rc = transform(sheet, parameters, data, output);
    // After the lock is released: advancing runs GUI events, which may start
    // another transformation.
    if (advanceOne && progress)
        progress->advance(1);
    return rc;
}

} // namespace tallomir

int my_xslt_main(const QString &stylesheet, const QString &parameterText, const QString &dataPath,
                 const QString &outputPath, IReportProgress *progress, bool advanceOne)
{
    if (progress && progress->isStopRequested())
        return -1;
    tallomir::XsltParameters parameters;
    QStringList tokens;
    const bool ok = tallomir::parseXsltParameterText(parameterText, &parameters, &tokens);
    for (const QString &token : tokens)
        std::printf("token (%s)\n", token.toUtf8().constData());
    std::fflush(stdout);
    if (!ok) {
        qCWarning(tmq7Category) << "xslt: parameter text refused (over 8 pairs, 2047 bytes or a name without value)";
        return -1;
    }
    return tallomir::runXsltTransformation(stylesheet, parameters, dataPath, outputPath, progress, advanceOne);
}
