#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IReportProgress;

// One XSLT 1.0 transformation of a data document into an output file, for
// the report builders. Results: 0 done; -1 stop flag set on entry (nothing
// done), bad parameter text, or no result / transformation error; -3 no
// result document, the output file was opened and is left empty; -4 the
// output file could not be opened or written.
//
// The parameter text is "label-name-value-name-value..." split at runs of
// "-" (the label is dropped); a value loses its surrounding double quotes and
// reaches the stylesheet as a string. At most 8 pairs and 2,047 bytes.
int my_xslt_main(const QString &stylesheet, const QString &parameterText, const QString &dataPath,
                 const QString &outputPath, IReportProgress *progress, bool advanceOne);

namespace tallomir {

using XsltParameters = QList<QPair<QByteArray, QByteArray>>;

constexpr int kMaxXsltParameterPairs = 8;
constexpr int kMaxXsltParameterBytes = 2047;

// Namespace of the functions the report stylesheets may call besides XSLT's
// and EXSLT's: child-at(nodes, name, n), of each node its n-th element child
// of that name (a name without prefix), as nodes/name[n] selects them, from an
// index of the data document made once instead of a walk per call.
constexpr char kXsltFunctionsNamespace[] = "urn:tallomir:report";

// Splits a parameter text as above; false when it is over the bounds. tokens
// receives every item, the label included.
bool parseXsltParameterText(const QString &text, XsltParameters *parameters, QStringList *tokens = nullptr);

// The same transformation with parameters given as name and literal string
// value, so values may hold "-", quotes or apostrophes.
int runXsltTransformation(const QString &stylesheet, const XsltParameters &parameters, const QString &dataPath,
                          const QString &outputPath, IReportProgress *progress, bool advanceOne);

// The parses made since the last call, by file name: stylesheets (once while
// their bytes stay the same), their imports and document() files, data
// documents (once while the same one is transformed).
QHash<QString, int> takeXsltParseCounts();

} // namespace tallomir
