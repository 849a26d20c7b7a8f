#pragma once

// What the program's sources say about its windows and texts, read at test
// time: the widget classes they define, the message boxes they show and the
// texts they build from pieces. A crude reader of C++: it knows comments,
// string literals and balanced brackets, which is all these checks need.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace translationcheck {

struct SourceFile
{
    QString path; // from the project folder
    QString text; // comments blanked, line breaks kept
};

// The sources of the project's folders below src/, with their comments
// blanked out (string literals kept).
inline QList<SourceFile> readSources(const QString &project, const QStringList &folders, const QStringList &suffixes)
{
    QList<SourceFile> files;
    for (const QString &folder : folders) {
        QDirIterator it(project + QLatin1Char('/') + folder, suffixes, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString raw = QString::fromUtf8(file.readAll());
            QString text;
            text.reserve(raw.size());
            for (int i = 0; i < raw.size(); ++i) {
                const QChar c = raw.at(i);
                if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    // A literal, escapes and all.
                    const int start = i++;
                    while (i < raw.size() && raw.at(i) != c) {
                        if (raw.at(i) == QLatin1Char('\\'))
                            ++i;
                        ++i;
                    }
                    text += raw.midRef(start, i - start + 1);
                } else if (raw.midRef(i, 2) == QLatin1String("//")) {
                    while (i < raw.size() && raw.at(i) != QLatin1Char('\n'))
                        ++i;
                    text += QLatin1Char('\n');
                } else if (raw.midRef(i, 2) == QLatin1String("/*")) {
                    const int end = raw.indexOf(QLatin1String("*/"), i + 2);
                    const int stop = end < 0 ? raw.size() : end + 2;
                    text += QString(raw.midRef(i, stop - i).count(QLatin1Char('\n')), QLatin1Char('\n'));
                    i = stop - 1;
                } else {
                    text += c;
                }
            }
            files.append({QDir(project).relativeFilePath(path), text});
        }
    }
    return files;
}

inline int lineOf(const QString &text, int at)
{
    return text.leftRef(at).count(QLatin1Char('\n')) + 1;
}

// The end of the bracketed group that opens at text[open] ('(' or '{'), or
// -1; literals are skipped.
inline int closingBracket(const QString &text, int open)
{
    const QChar opening = text.at(open);
    const QChar closing = opening == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char('}');
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < text.size() && text.at(i) != c; ++i) {
                if (text.at(i) == QLatin1Char('\\'))
                    ++i;
            }
        } else if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// The arguments of a call whose '(' is at text[open].
inline QStringList arguments(const QString &text, int open)
{
    const int close = closingBracket(text, open);
    QStringList out;
    if (close < 0)
        return out;
    int depth = 0;
    int start = open + 1;
    for (int i = open + 1; i < close; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < close && text.at(i) != c; ++i) {
                if (text.at(i) == QLatin1Char('\\'))
                    ++i;
            }
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    const QString last = text.mid(start, close - start).trimmed();
    if (!last.isEmpty() || !out.isEmpty())
        out << last;
    return out;
}

// Widget classes the sources define (directly or through another of
// them), by name, with the file that defines each.
inline QMap<QString, QString> widgetClasses(const QList<SourceFile> &files)
{
    static const QSet<QString> qtWidgets{
        QStringLiteral("QWidget"),         QStringLiteral("QDialog"),         QStringLiteral("QMainWindow"),
        QStringLiteral("QMessageBox"),     QStringLiteral("QProgressDialog"), QStringLiteral("QWizard"),
        QStringLiteral("QFrame"),          QStringLiteral("QLabel"),          QStringLiteral("QLineEdit"),
        QStringLiteral("QMenu"),           QStringLiteral("QComboBox"),       QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QTextEdit"),       QStringLiteral("QTableView"),      QStringLiteral("QTableWidget"),
        QStringLiteral("QTreeView"),       QStringLiteral("QListView"),       QStringLiteral("QListWidget"),
        QStringLiteral("QSpinBox"),        QStringLiteral("QPushButton"),     QStringLiteral("QToolButton"),
        QStringLiteral("QScrollArea"),     QStringLiteral("QTabWidget"),      QStringLiteral("QQuickWidget"),
        QStringLiteral("QWebView"),        QStringLiteral("QSplashScreen"),   QStringLiteral("QToolBar"),
        QStringLiteral("QCheckBox"),       QStringLiteral("QGroupBox"),       QStringLiteral("QHeaderView"),
        QStringLiteral("QAbstractButton"), QStringLiteral("QStackedWidget"),  QStringLiteral("QProgressBar"),
    };
    static const QRegularExpression definition(
        QStringLiteral("(?:^|[;}\\n])\\s*(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;()]*)\\{"));
    QMap<QString, QStringList> basesOf;
    QMap<QString, QString> fileOf;
    for (const SourceFile &file : files) {
        for (auto it = definition.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QStringList bases;
            for (QString base : m.captured(2).split(QLatin1Char(','))) {
                base.remove(QRegularExpression(QStringLiteral("\\b(public|protected|private|virtual)\\b")));
                base.remove(QRegularExpression(QStringLiteral("<.*")));
                base = base.trimmed().section(QStringLiteral("::"), -1);
                if (!base.isEmpty())
                    bases << base;
            }
            basesOf.insert(m.captured(1), bases);
            fileOf.insert(m.captured(1), file.path);
        }
    }
    QSet<QString> widgets;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = basesOf.cbegin(); it != basesOf.cend(); ++it) {
            if (widgets.contains(it.key()))
                continue;
            for (const QString &base : it.value()) {
                if (qtWidgets.contains(base) || widgets.contains(base)) {
                    widgets.insert(it.key());
                    grew = true;
                    break;
                }
            }
        }
    }
    QMap<QString, QString> out;
    for (const QString &name : qAsConst(widgets))
        out.insert(name, fileOf.value(name));
    return out;
}

// The places where the sources make a window of the class: "new X",
// make_unique/make_shared of X, a variable of type X, or the class in
// another form; its own files left out.
inline QStringList placesMaking(const QList<SourceFile> &files, const QString &name, const QString &ownFile)
{
    const QRegularExpression making(QStringLiteral("\\bnew\\s+%1\\b|make_(?:unique|shared)<(?:class\\s+)?%1>|"
                                                   "(?:^|[;{}(,\\s])%1\\s+\\w+\\s*[({;]|"
                                                   "<widget class=\"%1\"")
                                        .arg(name));
    const QString own = QString(ownFile).section(QLatin1Char('.'), 0, 0);
    QStringList places;
    for (const SourceFile &file : files) {
        if (file.path.section(QLatin1Char('.'), 0, 0) == own)
            continue;
        for (auto it = making.globalMatch(file.text); it.hasNext();)
            places << QStringLiteral("%1:%2").arg(file.path).arg(lineOf(file.text, it.next().capturedStart()));
    }
    return places;
}

// A place in the sources and what is wrong there.
struct Finding
{
    QString where; // file:line
    QString what;
};

// The calls of the catalogue in an expression, replaced by "@Tn@", n the
// index of their source text in sources.
inline QString withoutCatalogueCalls(const QString &expression, QStringList *sources = nullptr)
{
    static const QRegularExpression call(QStringLiteral("\\b(?:tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP)\\s*\\("));
    QString out = expression;
    for (QRegularExpressionMatch m = call.match(out); m.hasMatch(); m = call.match(out)) {
        int start = m.capturedStart();
        // A qualifier belongs to the call: QObject::tr, QCoreApplication::translate.
        static const QRegularExpression qualifier(QStringLiteral("(?:\\w+::)+$"));
        const QRegularExpressionMatch q = qualifier.match(out.left(start));
        if (q.hasMatch())
            start = q.capturedStart();
        const int open = m.capturedEnd() - 1;
        const int close = closingBracket(out, open);
        if (close < 0)
            break;
        if (sources) {
            const QStringList args = arguments(out, open);
            const bool withContext = m.captured().startsWith(QLatin1String("translate")) ||
                                     m.captured().startsWith(QLatin1String("QT_TRANSLATE"));
            sources->append(args.value(withContext ? 1 : 0));
        }
        out.replace(start, close - start + 1, QStringLiteral("@T%1@").arg(sources ? sources->size() - 1 : 0));
    }
    return out;
}

// A literal's text with its markup, placeholders and escapes left out: what
// a reader would see of it.
inline QString shownPart(QString literal)
{
    literal.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    literal.remove(QRegularExpression(QStringLiteral("%\\d|%n|\\\\.|&\\w+;")));
    return literal;
}

// Words a text may hold untranslated: the product's, the services' and
// file formats' names.
inline bool onlyNames(QString text)
{
    static const QStringList names{
        QStringLiteral("Tallomir"), QStringLiteral("GO"),   QStringLiteral("VORN"), QStringLiteral("Vorn"),
        QStringLiteral("CSV"),      QStringLiteral("HTML"), QStringLiteral("LMS"),  QStringLiteral("ID"),
        QStringLiteral("SPP"),      QStringLiteral("NUM"),  QStringLiteral("PCT"),  QStringLiteral("OK"),
    };
    for (const QString &name : names)
        text.remove(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)));
    static const QRegularExpression word(QStringLiteral("\\p{L}{2}"));
    return !text.contains(word);
}

// The literals of an expression outside the catalogue calls that a reader
// would see as words.
inline QStringList literalWords(const QString &expression)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList out;
    const QString rest = withoutCatalogueCalls(expression);
    for (auto it = literal.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Resource paths, object names and style sheets are no texts.
        const QString before = rest.left(m.capturedStart()).right(40);
        if (before.contains(QLatin1String("setObjectName")) || before.contains(QLatin1String("StyleSheet")) ||
            m.captured(1).startsWith(QLatin1Char(':')))
            continue;
        if (!onlyNames(shownPart(m.captured(1))))
            out << m.captured(1);
    }
    return out;
}

// The operands of every '+' chain in an expression, at each depth of
// brackets: "a + f(b + c)" gives [a, f(...)] and [b, c].
inline QList<QStringList> sums(const QString &expression)
{
    QList<QStringList> out;
    QStringList operands;
    QString operand;
    auto endPart = [&] {
        operands << operand.trimmed();
        operand.clear();
    };
    auto endSum = [&] {
        endPart();
        if (operands.size() >= 2)
            out << operands;
        operands.clear();
    };
    for (int i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        if (c == QLatin1Char('"')) {
            const int start = i;
            for (++i; i < expression.size() && expression.at(i) != c; ++i) {
                if (expression.at(i) == QLatin1Char('\\'))
                    ++i;
            }
            operand += expression.midRef(start, i - start + 1);
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{')) {
            const int close = closingBracket(expression, i);
            if (close < 0)
                break;
            out << sums(expression.mid(i + 1, close - i - 1));
            operand += expression.midRef(i, close - i + 1);
            i = close;
        } else if (c == QLatin1Char(':') && (expression.midRef(i, 2) == QLatin1String("::") ||
                                             (i > 0 && expression.at(i - 1) == QLatin1Char(':')))) {
            operand += c;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char('?') ||
                   c == QLatin1Char(':')) {
            endSum();
        } else if (c == QLatin1Char('+') && expression.midRef(i, 2) != QLatin1String("++") &&
                   (i == 0 || expression.at(i - 1) != QLatin1Char('+'))) {
            endPart();
        } else {
            operand += c;
        }
    }
    endSum();
    return out;
}

// Two catalogue texts, or a catalogue text cut at a word (starting or
// ending in a blank, starting in lower case), joined with '+': a sentence
// in the order of the English words.
inline bool gluedTexts(const QString &expression)
{
    QStringList sources;
    const QString rest = withoutCatalogueCalls(expression, &sources);
    if (sources.isEmpty())
        return false;
    static const QRegularExpression token(QStringLiteral("@T(\\d+)@"));
    static const QRegularExpression fragment(QStringLiteral("^\"(?:\\s|\\p{Ll})|\\s\"$"));
    for (const QStringList &operands : sums(rest)) {
        int pieces = 0;
        bool cut = false;
        for (const QString &operand : operands) {
            for (auto it = token.globalMatch(operand); it.hasNext();) {
                ++pieces;
                if (sources.value(it.next().captured(1).toInt()).contains(fragment))
                    cut = true;
            }
        }
        if (pieces >= 2 || (pieces == 1 && cut))
            return true;
    }
    return false;
}

// Every message box the sources show: each title, text, informative text
// and button text must be a whole text of the catalogue. Variables are
// taken as they come (their texts are checked where they are made).
inline QList<Finding> messageBoxFindings(const QList<SourceFile> &files, int *boxCount)
{
    static const QRegularExpression staticCall(
        QStringLiteral("QMessageBox::(?:warning|information|critical|question|about)\\s*\\("));
    static const QRegularExpression made(
        QStringLiteral("QMessageBox\\s*(?:\\*\\s*)?(\\w+)\\s*(?:\\(|\\{|=\\s*new\\s+QMessageBox\\s*\\(|;)"));
    static const QRegularExpression newBox(QStringLiteral("(\\w+)\\s*=\\s*new\\s+QMessageBox\\s*\\("));
    QList<Finding> findings;
    int count = 0;
    auto check = [&](const SourceFile &file, int at, const QString &argument, const QString &role) {
        const QString where = QStringLiteral("%1:%2").arg(file.path).arg(lineOf(file.text, at));
        for (const QString &words : literalWords(argument))
            findings.append({where, QStringLiteral("%1 not from the catalogue: \"%2\"").arg(role, words)});
        if (gluedTexts(argument))
            findings.append({where, QStringLiteral("%1 glued from pieces: %2").arg(role, argument.simplified())});
    };
    for (const SourceFile &file : files) {
        for (auto it = staticCall.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QStringList args = arguments(file.text, m.capturedEnd() - 1);
            ++count;
            check(file, m.capturedStart(), args.value(1), QStringLiteral("title"));
            check(file, m.capturedStart(), args.value(2), QStringLiteral("text"));
        }
        QSet<QString> boxes;
        for (auto it = made.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1);
            if (name == QLatin1String("StandardButton") || name == QLatin1String("Icon"))
                continue;
            boxes.insert(name);
            ++count;
            const int open = file.text.indexOf(QLatin1Char('('), m.capturedStart(1));
            if (open >= 0 && open < m.capturedEnd()) {
                const QStringList args = arguments(file.text, open);
                if (args.size() >= 3) {
                    check(file, m.capturedStart(), args.value(1), QStringLiteral("title"));
                    check(file, m.capturedStart(), args.value(2), QStringLiteral("text"));
                }
            }
        }
        for (auto it = newBox.globalMatch(file.text); it.hasNext();)
            boxes.insert(it.next().captured(1));
        for (const QString &box : qAsConst(boxes)) {
            const QRegularExpression setter(
                QStringLiteral("\\b%1\\s*(?:\\.|->)\\s*(setText|setInformativeText|setWindowTitle|setDetailedText|"
                               "addButton|setButtonText)\\s*\\(")
                    .arg(box));
            for (auto it = setter.globalMatch(file.text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QStringList args = arguments(file.text, m.capturedEnd() - 1);
                const QString argument =
                    m.captured(1) == QLatin1String("setButtonText") ? args.value(1) : args.value(0);
                check(file, m.capturedStart(), argument, m.captured(1));
            }
        }
    }
    if (boxCount)
        *boxCount = count;
    return findings;
}

// Statements that join catalogue texts into a sentence, anywhere.
inline QList<Finding> gluedSentences(const QList<SourceFile> &files)
{
    QList<Finding> findings;
    static const QRegularExpression statement(QStringLiteral("[^;]+;"));
    static const QRegularExpression logging(QStringLiteral("TMQ7_DEBUG|qDebug|qWarning|qCWarning|qCDebug"));
    static const QRegularExpression formatOfPieces(
        QStringLiteral("QStringLiteral\\(\"[^\"]*%1[^\"]*%2[^\"]*\"\\)\\s*\\.arg\\(\\s*@T\\d+@"));
    for (const SourceFile &file : files) {
        for (auto it = statement.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString text = m.captured();
            if (!text.contains(QLatin1String("tr")) || text.contains(logging))
                continue;
            if (gluedTexts(text) || withoutCatalogueCalls(text).contains(formatOfPieces))
                findings.append({QStringLiteral("%1:%2").arg(file.path).arg(lineOf(file.text, m.capturedStart())),
                                 text.simplified().left(160)});
        }
    }
    return findings;
}

} // namespace translationcheck
