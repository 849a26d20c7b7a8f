/*
 * Draws poll results by loading an HTML page into a QWebView and calling the page's JavaScript
 * functions with script text built here. resetChart() picks the page for the vote mode; once it is
 * complete, pageReady() publishes this object to it as "callback" and emits readySignal, and from
 * then on data calls reach the new page. User actions come back through the callback methods,
 * which turn them into Qt signals. loadGeneration and readyGeneration tie timers and ready reports
 * to the page requested last, and the remembered script texts let updateValues() skip a redraw
 * that would change nothing.
 */
#include "gui/chart/chartwebkit.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "model/demographicsquestion.h"
#include "model/idemographicssettings.h"
#include "settings/tallomirsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkRequest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

// Has to match the text in the built-in page character for character; otherwise the replacement
// finds nothing and the page gets no demographics menu.
const QString demographicsMarker = QStringLiteral("<!-- demographics -->");
// Index 0 is A and 4 is E, the same numbering as in letterIndex(), captionOf() and the
// five-element arrays of demographicGroups().
const QChar answerLetters[] = {QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C'), QLatin1Char('D'),
                               QLatin1Char('E')};

// Only the page the view asked for is ever shown: links, history steps and
// reloads from inside the page are refused, so nothing can replace the chart
// page (and its "callback") under the window.
class ChartPage : public QWebPage
{
public:
    using QWebPage::QWebPage;
    // Empty until loadPage() sets it, and it has to be set before the view starts loading, or the
    // page refuses its own load.
    QUrl allowed;

protected:
    bool acceptNavigationRequest(QWebFrame *, const QNetworkRequest &request, NavigationType type) override
    {
        // A load started by the program has the type Other, while a click on a link has its own
        // type and is refused even for the same address. The menu entries with href="#" still
        // work, because their onclick handlers do not depend on the navigation.
        return type == NavigationTypeOther && request.url() == allowed;
    }
};

// Gives a complete JavaScript string literal: the text a"b becomes "a\"b" with its outer quotes.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + tallomir::jsStringContent(text) + QLatin1Char('"');
}

// Builds one bar as an object literal, for example {key: "A", value: 12}. The key is escaped
// because it can be an answer typed freely.
QString barItem(const QString &key, int value)
{
    return QStringLiteral("{key: ") + quoted(key) + QStringLiteral(", value: ") + QString::number(value) +
           QLatin1Char('}');
}

// The default branch takes 4 and also any number out of range, so callers have to stay within 0 to
// 4.
QString captionOf(const DemographicsQuestion &question, int letter)
{
    switch (letter) {
    case 0:
        return question.captionA;
    case 1:
        return question.captionB;
    case 2:
        return question.captionC;
    case 3:
        return question.captionD;
    default:
        return question.captionE;
    }
}

// Gives 0 to 4 for exactly one capital letter A to E, otherwise -1: "C" gives 2, while "c", "AB"
// and " C" give -1. Trimming is left to the caller.
int letterIndex(const QString &text)
{
    if (text.size() != 1)
        return -1;
    const ushort c = text.at(0).unicode();
    return c >= 'A' && c <= 'E' ? int(c - 'A') : -1;
}

} // namespace

namespace tallomir {

// Escapes text for use between double quotes and leaves adding them to the caller. Single quotes
// pass unchanged, so the result does not fit a single-quoted literal.
QString jsStringContent(const QString &text)
{
    QString out;
    // The extra 8 only spares reallocations when a few characters need escaping; the string still
    // grows beyond it.
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

namespace {

// The menu texts the chart pages are written with. The pages (and the course
// copy written from one) stay English; the loaded page gets them translated.
const char *const kMenuTexts[] = {
    QT_TRANSLATE_NOOP("ChartWebKit", "Answer"),
    QT_TRANSLATE_NOOP("ChartWebKit", "[None]"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Compare"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Characters"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Type"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Bar Chart - Vertical"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Bar Chart - Horizontal"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Histogram"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Number of bins"),
    QT_TRANSLATE_NOOP("ChartWebKit", "Demographics"),
    QT_TRANSLATE_NOOP("ChartWebKit", "None"),
};

// The histogram page's statistics captions, by the page's variable names.
const char *const kCaptions[][2] = {
    {"meanCaption", QT_TRANSLATE_NOOP("ChartWebKit", "Mean  = ")},
    {"stdevCaption", QT_TRANSLATE_NOOP("ChartWebKit", "Std dev = ")},
};

// Replaces the menu's own texts, never a demographic question's title. Each
// entry keeps its English text in data-source, so a later language change
// starts from it again.
QString menuTranslationScript()
{
    QJsonObject texts;
    // The array only marks its texts for translation; the lookup happens here on each call, so it
    // follows the language in use now. The English text is the key the script looks up, so it has
    // to equal the page's link text exactly.
    for (const char *text : kMenuTexts)
        texts.insert(QLatin1String(text), QCoreApplication::translate("ChartWebKit", text));
    QJsonObject captions;
    for (const auto &caption : kCaptions)
        captions.insert(QLatin1String(caption[0]), QCoreApplication::translate("ChartWebKit", caption[1]));
    // Captions are set only where the page already has a string variable of that name, so pages
    // without statistics are unaffected. The id test skips demographics1 and higher, but not
    // demographicsNone, whose text is translated. Both JSON texts go in through one arg() call, so
    // a "%2" inside a translation is not taken for a placeholder.
    return QStringLiteral("(function (texts, captions) {"
                          "for (var name in captions)"
                          "if (typeof window[name] === 'string') window[name] = captions[name];"
                          "var links = document.querySelectorAll('#menu a');"
                          "for (var i = 0; i < links.length; ++i) {"
                          "var link = links[i];"
                          "if (/^demographics[0-9]+$/.test(link.parentNode.id)) continue;"
                          "for (var node = link.firstChild; node; node = node.nextSibling) {"
                          "if (node.nodeType !== 3) continue;"
                          "var source = link.getAttribute('data-source') || node.nodeValue;"
                          "if (!texts.hasOwnProperty(source)) continue;"
                          "link.setAttribute('data-source', source);"
                          "node.nodeValue = texts[source];"
                          "}"
                          "}"
                          "})(%1, %2);")
        .arg(QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(captions).toJson(QJsonDocument::Compact)));
}

} // namespace

// Builds the menu that replaces the marker in the multiple-choice page. The ids matter:
// menuTranslationScript() recognises question entries by them and leaves their titles alone.
QString demographicsMenuBlock(const QList<DemographicsQuestion> &questions)
{
    QStringList lines{QStringLiteral("<li id=\"Demographics\">"), QStringLiteral("<a href=\"#\">Demographics</a>"),
                      QStringLiteral("<ul>"),
                      QStringLiteral("<li id=\"demographicsNone\" onclick=\"demographicsClicked(0);\" ><a "
                                     "href=\"#\">None</a></li>")};
    for (int i = 0; i < questions.size(); ++i) {
        // Numbers start at 1 because 0 is the None entry; updateValuesAfterApplyDemographics()
        // subtracts the 1 again.
        const QString n = QString::number(i + 1);
        // The number is filled in before the title is appended, so a title containing "%1" stays
        // as it is. Escaping makes characters such as < appear as text instead of becoming markup.
        lines
            << QStringLiteral("<li id=\"demographics%1\" onclick=\"demographicsClicked(%1);\" ><a href=\"#\">").arg(n) +
                   questions.at(i).title.toHtmlEscaped() + QStringLiteral("</a></li>");
    }
    lines << QStringLiteral("</ul>") << QStringLiteral("</li>");
    return lines.join(QLatin1Char('\n'));
}

// Cross-tabulates two answers of each remote: the group is its demographic choice, the bar its
// poll answer. If r1 and r2 both chose A in the demographic question and only r1 voted in the
// poll, with B, then the group of caption A has y 1 for B and 0 for the other letters.
QString demographicGroups(const VoteMap &voteMap, const DemographicsQuestion &question,
                          const QList<DemographicsQuestionResponse> &responses)
{
    // Remotes by their poll answer A to E (trimmed, exact case).
    QStringList pollLists[5];
    for (auto it = voteMap.cbegin(); it != voteMap.cend(); ++it) {
        // An entry may hold a null vote, which counts for no answer.
        if (!it.value())
            continue;
        // Trimmed first, because letterIndex() accepts a single character only: " B " counts as B.
        // An answer of several letters such as "AB" gives -1 and is left out of the groups.
        const int letter = letterIndex(it.value()->getShowableText().trimmed());
        if (letter >= 0)
            pollLists[letter] << it.key();
    }
    // Members of each choice of the demographic question (stored vote as is).
    QStringList members[5];
    for (const DemographicsQuestionResponse &response : responses) {
        const int letter = letterIndex(response.vote);
        if (letter >= 0)
            members[letter] << response.remoteId;
    }
    QStringList groups;
    for (int choice = 0; choice < 5; ++choice) {
        const QString caption = captionOf(question, choice);
        // A choice with a blank caption gives no group at all, even when it has members.
        if (caption.trimmed().isEmpty())
            continue;
        QStringList values;
        // Each group lists all five answers, zeros included, so the bars line up between groups.
        for (int answer = 0; answer < 5; ++answer) {
            int count = 0;
            // Counts list entries, not distinct remotes: a remote that occurs twice among the
            // responses for a choice adds two.
            for (const QString &member : members[choice]) {
                if (pollLists[answer].contains(member))
                    ++count;
            }
            values << QStringLiteral("{key: \"%1\", y: %2}").arg(answerLetters[answer]).arg(count);
        }
        groups << QStringLiteral("{\"values\": [") + values.join(QLatin1Char(',')) +
                      QStringLiteral("], \"groupLabel\": ") + quoted(caption) + QLatin1Char('}');
    }
    return groups.join(QLatin1Char(','));
}

} // namespace tallomir

ChartWebKit::ChartWebKit(TallomirSettings *settings, IDemographicsSettings *demographicsSettings, bool sppChart,
                         int sppQuestionNumber, int sppQuestionCount, QWidget *parent)
    : QWidget(parent),
      settings(settings),
      demographicsSettings(demographicsSettings),
      sppChart(sppChart),
      sppQuestionNumber(sppQuestionNumber),
      sppQuestionCount(sppQuestionCount)
{
    // Registers the compiled-in pages. Without it the linker can drop them when they come from a
    // static library, so it has to run before the first qrc load.
    Q_INIT_RESOURCE(chartpages);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChartWebKit"));
    resize(400, 300);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setWindowTitle(tr("Form"));

    view = new QWebView(this);
    auto *page = new ChartPage(view);
    // loadPage() casts the view's page to ChartPage without a check, so this has to happen before
    // the first load and the page must not be replaced by another type.
    view->setPage(page);
    // The page's own menus are the chart's menus; the view's Back and Reload
    // entries would only lose the page's state.
    view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    // Connected before the first load starts, so that its end cannot be missed.
    connect(view, &QWebView::loadFinished, this, &ChartWebKit::readySignalEmitter);
    // This placeholder load can end in readySignal too, so a listener may get one before it has
    // asked for a chart.
    loadPage(QUrl(QStringLiteral("qrc:/html/barchartEmpty.html")));
}

ChartWebKit::~ChartWebKit()
{
    // The view goes after this part of the object, and its page reports the
    // load it ends then (loadFinished(false)): that must not reach our slot.
    disconnect(view, nullptr, this, nullptr);
}

void ChartWebKit::loadPage(const QUrl &url)
{
    // Raised before anything else, so that timers still waiting for the previous page find another
    // number and give up.
    ++loadGeneration;
    requested = url;
    static_cast<ChartPage *>(view->page())->allowed = url;
    view->load(url);
}

// A page that is ready is started again through its resetPage(), a lot
// cheaper than loading it and its libraries again; readySignal follows as
// after a load. A page without one, or whose file changed since it was
// loaded, is loaded.
void ChartWebKit::showPage(const QUrl &url, const QByteArray &pageBytes)
{
    // All of this must hold for a restart: same address, same content, and a page that has
    // finished loading. The script test stands last, so it does not run on a half-loaded page.
    // After a load of another page the address differs, even though loadedBytes still holds the
    // older content.
    const bool shown = url == requested && pageBytes == loadedBytes && loadGeneration != 0 &&
                       readyGeneration == loadGeneration &&
                       evaluate(QStringLiteral("typeof resetPage === 'function'")).toBool();
    if (!shown) {
        loadedBytes = pageBytes;
        loadPage(url);
        return;
    }
    // As a load would, the page takes the calls made until it is ready, and
    // resets them away. Timers, not a posted call: what the window has due
    // (painting, input, timers) goes first, also what comes due during the
    // rest of the event that asked for the page, such as its showing.
    const quint64 generation = ++loadGeneration;
    // Raising the number also marks the page as not ready. With both numbers at 4, a restart makes
    // loadGeneration 5; a second request before the timers fire sees 4 against 5, does a full load
    // as 6, and the timers of 5 return without effect.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != loadGeneration)
            return;
        QTimer::singleShot(1, this, [this, generation] {
            // Tested again, because another page may have been requested between the two timers.
            if (generation != loadGeneration)
                return;
            QWebFrame *frame = view->page()->currentFrame();
            // resetPage() has to return a true value. If it fails or returns nothing, the result
            // converts to false and the same address is loaded in full.
            if (frame->evaluateJavaScript(QStringLiteral("resetPage()")).toBool())
                pageReady(frame);
            else
                loadPage(requested);
        });
    });
}

void ChartWebKit::translateMenu()
{
    view->page()->currentFrame()->evaluateJavaScript(tallomir::menuTranslationScript());
}

void ChartWebKit::changeEvent(QEvent *event)
{
    // While a page is still loading nothing is done here, because pageReady() translates it in the
    // new language when it is complete.
    if (event->type() == QEvent::LanguageChange && readyGeneration == loadGeneration && loadGeneration != 0)
        translateMenu();
    QWidget::changeEvent(event);
}

QVariant ChartWebKit::evaluate(const QString &script)
{
    // Runs at once and returns the script's result. If the page lacks the function, the error
    // stays inside the page and the result is an invalid QVariant, so calls that a page does not
    // know have no effect.
    return view->page()->currentFrame()->evaluateJavaScript(script);
}

void ChartWebKit::readySignalEmitter(bool ok)
{
    // A failed or abandoned load gives no readySignal; the next one comes with a later load that
    // succeeds.
    if (!ok)
        return;
    // WebKit may report a load finished while the new document is still being
    // parsed (two views loading the same course file at once): the page is
    // ready, and its functions defined, only once the document is complete.
    QWebFrame *frame = view->page()->currentFrame();
    // Asks again every 20 ms until parsing is complete. The captured generation ends this polling
    // as soon as another page is requested.
    if (frame->evaluateJavaScript(QStringLiteral("document.readyState")).toString() != QLatin1String("complete")) {
        const quint64 generation = loadGeneration;
        QTimer::singleShot(20, this, [this, generation] {
            if (generation == loadGeneration)
                readySignalEmitter(true);
        });
        return;
    }
    // The view's signal and the polling timer can both arrive for one load, and this keeps it to a
    // single readySignal.
    if (readyGeneration == loadGeneration)
        return; // this load was reported already
    pageReady(frame);
}

void ChartWebKit::pageReady(QWebFrame *frame)
{
    // Set before the signal goes out. A slot may request another page at once, and setting it
    // afterwards would mark that new load as ready too early.
    readyGeneration = loadGeneration;
    TMQ7_DEBUG() << "Page Ready via signal";
    // A new document starts without the objects added to the previous one, so "callback" has to be
    // added after each load.
    frame->addToJavaScriptWindowObject(QStringLiteral("callback"), this);
    translateMenu();
    // Emitted last, so a slot that sends data finds "callback" and the translated menu in place.
    emit readySignal();
}

// Forgets the texts sent last, so the next updateValues() sends its data even when the counts have
// not changed.
void ChartWebKit::init()
{
    QMutexLocker locker(&lock);
    lastTotalText.clear();
    lastIndexText.clear();
    lastDataText.clear();
    evaluate(QStringLiteral("init()"));
}

void ChartWebKit::setScrollDirection(const QString &direction)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("setScrollDirection(%1)").arg(quoted(direction)));
}

void ChartWebKit::loadPrecision(unsigned int precision)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("loadPrecision(\"%1\")").arg(precision));
}

void ChartWebKit::loadDemographicsQuestion(const QString &menuId)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("loadDemographicsQuestion(%1)").arg(quoted(menuId)));
}

// Makes one call per answer, in list order; an empty list sends nothing.
void ChartWebKit::loadAnswer(const QStringList &answers)
{
    QMutexLocker locker(&lock);
    for (const QString &answer : answers)
        evaluate(QStringLiteral("loadAnswer(") + quoted(answer) + QLatin1Char(')'));
}

void ChartWebKit::setColor(const bool &color)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("setColor(%1)").arg(color ? 1 : 0));
}

void ChartWebKit::setDemographicsGroupColors()
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("setDemographicsGroupColors()"));
}

void ChartWebKit::disableDemographics()
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("disableDemographics()"));
}

void ChartWebKit::enableDemographics()
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("enableDemographics()"));
}

// The json text goes into the script unquoted, so it has to be a complete JavaScript value, such
// as an array. Quoting it would hand the page a string instead.
void ChartWebKit::updateHistogramData(const QString &json, unsigned int totalVotes)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("updateTotalVotes(%1)").arg(totalVotes));
    evaluate(QStringLiteral("updateData(") + json + QLatin1Char(')'));
}

// The re-initialisations redraw from nothing, so the next update must be sent
// even when its texts equal the last ones.
void ChartWebKit::reInitVertical()
{
    // Held over both calls, so that no other locked method can send data between clearing and
    // starting again.
    QMutexLocker locker(&lock);
    lastTotalText.clear();
    lastIndexText.clear();
    lastDataText.clear();
    evaluate(QStringLiteral("clear()"));
    evaluate(QStringLiteral("initVertical()"));
}

void ChartWebKit::reInitHorizontal()
{
    QMutexLocker locker(&lock);
    lastTotalText.clear();
    lastIndexText.clear();
    lastDataText.clear();
    evaluate(QStringLiteral("clear()"));
    evaluate(QStringLiteral("initHorizontal()"));
}

// No page draws a histogram of text answers: the call has no effect there and
// the page load that follows redraws.
void ChartWebKit::reInitHistogramHorizontal()
{
    QMutexLocker locker(&lock);
    lastTotalText.clear();
    lastIndexText.clear();
    lastDataText.clear();
    evaluate(QStringLiteral("clear()"));
    evaluate(QStringLiteral("initHistogram()"));
}

// The key is escaped as in barItem(), so one with quotes or a backslash reaches the page as the
// same string in both calls.
void ChartWebKit::setCorrectBin(const QString &key)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("setBin(") + quoted(key) + QLatin1Char(')'));
}

void ChartWebKit::unsetCorrectBin(const QString &key)
{
    QMutexLocker locker(&lock);
    evaluate(QStringLiteral("unsetBin(") + quoted(key) + QLatin1Char(')'));
}

// Chooses the source and order of the bars. The popularity setting affects numeric questions only;
// other modes list answerCounts in key order, so B with 3 and A with 5 become {key: "A", value:
// 5},{key: "B", value: 3}.
QString ChartWebKit::barItems(const QMap<QString, int> &answerCounts,
                              const QMap<double, QPair<QString, int>> &numericBins,
                              const QList<QPair<QString, int>> &popularBins,
                              const IVoteConstants::VoteMode &voteMode) const
{
    // Without settings the numeric bins stay in order of value.
    const bool byPopularity = settings && settings->getResultsSortByPopular();
    QStringList items;
    if (voteMode == IVoteConstants::Numeric) {
        if (byPopularity) {
            // Taken in the order of the list, so the caller has to sort it by popularity
            // beforehand.
            for (const auto &bin : popularBins)
                items << barItem(bin.first, bin.second);
        } else {
            // The map is ordered by its number, which puts 9 before 10; ordering by the label text
            // would put "10" first.
            for (auto it = numericBins.cbegin(); it != numericBins.cend(); ++it)
                items << barItem(it.value().first, it.value().second);
        }
    } else {
        for (auto it = answerCounts.cbegin(); it != answerCounts.cend(); ++it)
            items << barItem(it.key(), it.value());
    }
    return items.join(QLatin1Char(','));
}

// Evaluates directly instead of calling disableDemographics() or enableDemographics(): the callers
// hold the lock already, and locking a plain QMutex twice in one thread deadlocks. Other modes
// send nothing.
void ChartWebKit::sendDemographicsMenuState(const IVoteConstants::VoteMode &voteMode, bool demographicsDisabled)
{
    if (voteMode != IVoteConstants::MultipleChoice)
        return;
    evaluate(demographicsDisabled ? QStringLiteral("disableDemographics()") : QStringLiteral("enableDemographics()"));
}

void ChartWebKit::updateValues(const QMap<QString, int> &answerCounts,
                               const QMap<double, QPair<QString, int>> &numericBins,
                               const QList<QPair<QString, int>> &popularBins, unsigned int totalVotes,
                               unsigned int currentIndex, int binSize, int maxlength,
                               const IVoteConstants::VoteMode &voteMode, bool demographicsDisabled)
{
    QMutexLocker locker(&lock);
    const QString items = barItems(answerCounts, numericBins, popularBins, voteMode);
    TMQ7_DEBUG() << "Total votes" << totalVotes << "current index" << currentIndex << "binsize" << binSize;
    const QString totalText = QStringLiteral("updateTotalVotes(%1)").arg(totalVotes);
    const QString indexText = QStringLiteral("updateCurrentIndex(\"%1\", \"%2\")").arg(currentIndex).arg(binSize);
    // Joined with + rather than arg(), so an answer containing "%1" is not taken for a
    // placeholder. One bar gives updateData([{key: "A", value: 5}],5) when maxlength is 5.
    const QString dataText =
        QStringLiteral("updateData([") + items + QStringLiteral("],") + QString::number(maxlength) + QLatin1Char(')');
    TMQ7_DEBUG() << dataText;
    // One differing text is enough to send all three, so the page gets total, index and bars from
    // the same update.
    if (totalText != lastTotalText || indexText != lastIndexText || dataText != lastDataText) {
        lastTotalText = totalText;
        lastIndexText = indexText;
        lastDataText = dataText;
        evaluate(totalText);
        evaluate(indexText);
        evaluate(dataText);
        TMQ7_DEBUG() << "totalVotes=" + totalText << "currentIndexBinSize=" + indexText << "data=" + dataText;
    }
    // Stands outside the comparison, because the menu may have to be switched while the counts
    // stay the same.
    sendDemographicsMenuState(voteMode, demographicsDisabled);
}

void ChartWebKit::updateValuesAfterApplyDemographics(const QMap<QString, int> &answerCounts,
                                                     const QMap<double, QPair<QString, int>> &numericBins,
                                                     const QList<QPair<QString, int>> &popularBins,
                                                     unsigned int totalVotes, unsigned int currentIndex, int binSize,
                                                     int maxlength, const IVoteConstants::VoteMode &voteMode,
                                                     bool demographicsDisabled, int whichDemographics, VoteMap voteMap)
{
    QMutexLocker locker(&lock);
    const QString items = barItems(answerCounts, numericBins, popularBins, voteMode);
    QString groups;
    int sentWhich = whichDemographics;
    if (whichDemographics > 0) {
        // Null settings give an empty list, so the range test below fails and the pointer is not
        // used.
        const QList<DemographicsQuestion> questions =
            demographicsSettings ? demographicsSettings->getPollQuestions() : QList<DemographicsQuestion>();
        if (whichDemographics <= questions.size()) {
            // Menu numbers count from 1 and the list from 0: menu entry 2 is questions.at(1).
            const DemographicsQuestion &question = questions.at(whichDemographics - 1);
            groups =
                tallomir::demographicGroups(voteMap, question, demographicsSettings->getVotes(question.identifier));
        } else {
            // A menu built from an older question list: shown as no filter.
            sentWhich = 0;
        }
    }
    TMQ7_DEBUG() << "Total votes" << totalVotes << "current index" << currentIndex << "binsize" << binSize;
    const QString totalText = QStringLiteral("updateTotalVotes(%1)").arg(totalVotes);
    const QString indexText = QStringLiteral("updateCurrentIndex(\"%1\", \"%2\")").arg(currentIndex).arg(binSize);
    // The arguments are bars, maxlength, groups and menu number. Without a filter the last two are
    // [] and 0.
    const QString dataText = QStringLiteral("updateDataAfterApplyDemographics([") + items + QStringLiteral("],") +
                             QString::number(maxlength) + QStringLiteral(",[") + groups + QStringLiteral("],") +
                             QString::number(sentWhich) + QLatin1Char(')');
    TMQ7_DEBUG() << dataText;
    // Sent on each call, without the comparison that updateValues() makes.
    evaluate(totalText);
    evaluate(indexText);
    evaluate(dataText);
    TMQ7_DEBUG() << "totalVotes=" + totalText << "currentIndexBinSize=" + indexText << "data=" + dataText;
    sendDemographicsMenuState(voteMode, demographicsDisabled);
}

// Starts the page for the mode and returns before it is ready. Data should follow on readySignal,
// since what is sent earlier goes to the old page or is lost in the reset. barChart makes a
// difference for numeric questions only, where false picks the histogram.
void ChartWebKit::resetChart(const IVoteConstants::VoteMode &mode, const bool &barChart, bool)
{
    TMQ7_DEBUG() << "ResetChart Web Frame";
    const QString coursePath = settings ? settings->getCurrentCoursePath() : QString();
    // Without a course there is no folder to write into (never "/Html").
    const QString folder = coursePath.isEmpty() ? QString() : coursePath + QLatin1Char('/') + htmlFolder;
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    switch (int(mode)) {
    case IVoteConstants::MultipleChoice: {
        const QString file = folder + QStringLiteral("/barchartMC.html");
        QByteArray bytes;
        if (!folder.isEmpty() && writeBarchartMCHtml(file, &bytes)) {
            // Passing the content along lets showPage() notice that the same file now holds other
            // demographic questions and load it, where a restart would keep the old menu.
            showPage(QUrl::fromLocalFile(file), bytes);
        } else {
            TMQ7_DEBUG() << "Failed to generate barchartMC.html";
            // Used without a course folder or when writing fails. This page has only the marker,
            // an HTML comment that shows nothing, in place of the demographics menu.
            showPage(QUrl(QStringLiteral("qrc:/html/barchartMC.html")));
        }
        break;
    }
    case IVoteConstants::Numeric:
        if (barChart) {
            TMQ7_DEBUG() << "going to load barchart NU";
            loadPage(QUrl(QStringLiteral("qrc:/html/barchartNU.html")));
        } else {
            TMQ7_DEBUG() << "going to load histogram";
            loadPage(QUrl(QStringLiteral("qrc:/html/histogram.html")));
        }
        break;
    case IVoteConstants::ShortAnswer:
    case IVoteConstants::LongAnswer:
        loadPage(QUrl(QStringLiteral("qrc:/html/barchartAN.html")));
        break;
    case IVoteConstants::SelfPaced:
        resetSppChart(mode, barChart);
        break;
    default:
        // The current page stays and no readySignal follows from this call.
        TMQ7_DEBUG() << "Unhandled voteMode" << int(mode);
        break;
    }
}

void ChartWebKit::resetSppChart(const IVoteConstants::VoteMode &, const bool &)
{
    TMQ7_DEBUG() << "ResetSppChart Web Frame";
    // The number becomes part of the page name: question 7 loads barchartAN7.html. Outside 1 to 99
    // nothing is loaded, so no readySignal follows.
    if (sppQuestionNumber >= 1 && sppQuestionNumber <= 99)
        loadPage(QUrl(QStringLiteral("qrc:/html/barchartAN%1.html").arg(sppQuestionNumber)));
}

bool ChartWebKit::generateBarchartMCHtml(QString filename)
{
    QByteArray written;
    return writeBarchartMCHtml(filename, &written);
}

// The file is left alone when it holds the page already: a write (and its
// sync to disk) at every poll start stalls the window.
bool ChartWebKit::writeBarchartMCHtml(const QString &filename, QByteArray *written)
{
    const QList<DemographicsQuestion> questions =
        demographicsSettings ? demographicsSettings->getPollQuestions() : QList<DemographicsQuestion>();
    QFile builtIn(QStringLiteral(":/html/barchartMC.html"));
    // Returning false makes resetChart() fall back to the built-in page.
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = builtIn.readAll();
    builtIn.close();
    // The text ends at the first zero byte, if there is one; the size limits the search when there
    // is none.
    QString page = QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    if (!questions.isEmpty())
        page.replace(demographicsMarker, tallomir::demographicsMenuBlock(questions));
    TMQ7_DEBUG() << "filename=" << filename << "htmlBody=" << page;
    *written = page.toUtf8();
    QFile current(filename);
    // The size is compared first, so a file of another length is not read. The error check keeps a
    // failed read from counting as a match.
    if (current.open(QIODevice::ReadOnly) && current.size() == written->size() && current.readAll() == *written &&
        current.error() == QFileDevice::NoError)
        return true;
    // Closed before the replacement, because Windows can refuse to replace a file that is still
    // open.
    current.close();
    QString error;
    if (!tallomir::writeTextFileAtomically(filename, page, &error)) {
        TMQ7_DEBUG() << error;
        return false;
    }
    return true;
}

// The page picks the overload by the number of arguments: none for the menu request, key and value
// for one answer. The value is only logged.
void ChartWebKit::callbackCorrectAnswer()
{
    TMQ7_DEBUG() << "Correct answer clicked!";
    emit correctAnswerSignal();
}

void ChartWebKit::callbackCorrectAnswer(QString key, QString value)
{
    TMQ7_DEBUG() << "letter:" << key << "(" + value + ")";
    emit correctAnswerSignal(key);
}

void ChartWebKit::callbackClearAnswers()
{
    TMQ7_DEBUG() << "clear answers";
    emit clearAnswersSignal();
}

void ChartWebKit::callbackCompare()
{
    TMQ7_DEBUG() << "Compare Clicked!";
    emit compareClickedSignal();
}

void ChartWebKit::callbackVertical()
{
    TMQ7_DEBUG() << "Vertical Chart";
    emit verticalChartSignal();
}

void ChartWebKit::callbackHorizontal()
{
    TMQ7_DEBUG() << "Horizontal Chart";
    emit horizontalChartSignal();
}

void ChartWebKit::callbackHistogram()
{
    TMQ7_DEBUG() << "Histogram Chart";
    emit histogramChartSignal();
}

// Hysteresis: a step is reported once the zoom scale moved a factor 1.1 from
// the reference, which then moves one further step the same way.
void ChartWebKit::callbackScrollEvent(QString scale)
{
    bool ok = false;
    const double s = scale.toDouble(&ok);
    if (!ok)
        return;
    // With a reference of 1, a scale of 1.2 gives one step down and moves the reference to 1.32.
    // Another step down then needs more than 1.452 and a step up less than 1.2, so small jitter
    // around 1.3 reports nothing.
    const double q = s / referenceScale;
    if (q > 1.1) {
        TMQ7_DEBUG() << "scroll down";
        referenceScale = s * 1.1;
        emit scrollDownSignal();
    } else if (q < 1 / 1.1) {
        TMQ7_DEBUG() << "scroll up";
        referenceScale = s / 1.1;
        emit scrollUpSignal();
    }
}

void ChartWebKit::callbackPrecision(QString num)
{
    TMQ7_DEBUG() << "Precision" << num;
    emit precisionClickedSignal(num.toInt());
}

void ChartWebKit::callbackDemographics(QString num)
{
    TMQ7_DEBUG() << "Demographics" << num;
    // Text that is not a number converts to 0, which is the None entry.
    emit demographicsClickedSignal(num.toInt());
}

void ChartWebKit::callbackDragScroll(QString indexDelta)
{
    bool ok = false;
    // A delta of 0 or unreadable text is dropped. The sign becomes the direction and the distance
    // is sent as positive: -3 gives an upward drag of 3.
    const int d = indexDelta.toInt(&ok);
    if (!ok || d == 0)
        return;
    if (d > 0)
        emit dragScrollDownSignal(d);
    else
        emit dragScrollUpSignal(-d);
}

void ChartWebKit::callbackStopDragScroll()
{
    emit dragStopScrollSignal();
}
