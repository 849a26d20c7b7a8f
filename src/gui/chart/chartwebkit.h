#pragma once

#include "model/ivoteconstants.h"
#include "model/numericanswer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

class IDemographicsSettings;
class QWebFrame;
class QWebView;
class TallomirSettings;
struct DemographicsQuestion;
struct DemographicsQuestionResponse;

namespace tallomir {

// The content of a JavaScript double-quoted string that evaluates to the text:
// backslash, double quote, every control character and the two line
// separators U+2028/U+2029 are escaped, nothing else changes.
QString jsStringContent(const QString &text);

// The Demographics menu block that replaces the marker of the multiple-choice
// page: "None" and one entry per question, titles as HTML text.
QString demographicsMenuBlock(const QList<DemographicsQuestion> &questions);

// The groups of a multiple-choice poll split by a demographic question: one
// per non-blank caption, counting its members' poll answers A to E, each in
// the page's group format, joined by ",".
QString demographicGroups(const VoteMap &voteMap, const DemographicsQuestion &question,
                          const QList<DemographicsQuestionResponse> &responses);

} // namespace tallomir

// Shows one chart page of the results window in a web view, calls the page's
// functions and turns the page's calls on "callback" into signals.
class ChartWebKit : public QWidget
{
    Q_OBJECT

public:
    ChartWebKit(TallomirSettings *settings, IDemographicsSettings *demographicsSettings, bool sppChart,
                int sppQuestionNumber, int sppQuestionCount, QWidget *parent = nullptr);
    ~ChartWebKit() override;

    void init();
    void setScrollDirection(const QString &direction);
    void loadPrecision(unsigned int precision);
    void loadDemographicsQuestion(const QString &menuId);
    void loadAnswer(const QStringList &answers);
    void setColor(const bool &color);
    void setDemographicsGroupColors();
    void disableDemographics();
    void enableDemographics();
    void updateHistogramData(const QString &json, unsigned int totalVotes);
    void reInitVertical();
    void reInitHorizontal();
    void reInitHistogramHorizontal();
    void setCorrectBin(const QString &key);
    void unsetCorrectBin(const QString &key);

    void updateValues(const QMap<QString, int> &answerCounts, const QMap<double, QPair<QString, int>> &numericBins,
                      const QList<QPair<QString, int>> &popularBins, unsigned int totalVotes, unsigned int currentIndex,
                      int binSize, int maxlength, const IVoteConstants::VoteMode &voteMode, bool demographicsDisabled);
    void updateValuesAfterApplyDemographics(const QMap<QString, int> &answerCounts,
                                            const QMap<double, QPair<QString, int>> &numericBins,
                                            const QList<QPair<QString, int>> &popularBins, unsigned int totalVotes,
                                            unsigned int currentIndex, int binSize, int maxlength,
                                            const IVoteConstants::VoteMode &voteMode, bool demographicsDisabled,
                                            int whichDemographics, VoteMap voteMap);

    void resetChart(const IVoteConstants::VoteMode &mode, const bool &barChart, bool unused = false);
    void resetSppChart(const IVoteConstants::VoteMode &mode, const bool &barChart);
    bool generateBarchartMCHtml(QString filename);

    QWebView *webView() const { return view; }
    // The page last asked for (empty before the first choice).
    QUrl requestedPage() const { return requested; }

    Q_INVOKABLE void callbackCorrectAnswer();
    Q_INVOKABLE void callbackCorrectAnswer(QString key, QString value);
    Q_INVOKABLE void callbackClearAnswers();
    Q_INVOKABLE void callbackCompare();
    Q_INVOKABLE void callbackVertical();
    Q_INVOKABLE void callbackHorizontal();
    Q_INVOKABLE void callbackHistogram();
    Q_INVOKABLE void callbackScrollEvent(QString scale);
    Q_INVOKABLE void callbackPrecision(QString num);
    Q_INVOKABLE void callbackDemographics(QString num);
    Q_INVOKABLE void callbackDragScroll(QString indexDelta);
    Q_INVOKABLE void callbackStopDragScroll();

signals:
    void compareClickedSignal();
    void precisionClickedSignal(int precision);
    void demographicsClickedSignal(int demographics);
    void correctAnswerSignal();
    void correctAnswerSignal(QString key);
    void clearAnswersSignal();
    void readySignal();
    void verticalChartSignal();
    void horizontalChartSignal();
    void histogramChartSignal();
    void scrollDownSignal();
    void scrollUpSignal();
    void dragScrollDownSignal(int index);
    void dragScrollUpSignal(int index);
    void dragStopScrollSignal();

public slots:
    void readySignalEmitter(bool ok);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadPage(const QUrl &url);
    void showPage(const QUrl &url, const QByteArray &pageBytes = QByteArray());
    void pageReady(QWebFrame *frame);
    bool writeBarchartMCHtml(const QString &filename, QByteArray *written);
    void translateMenu();
    QVariant evaluate(const QString &script);
    QString barItems(const QMap<QString, int> &answerCounts, const QMap<double, QPair<QString, int>> &numericBins,
                     const QList<QPair<QString, int>> &popularBins, const IVoteConstants::VoteMode &voteMode) const;
    void sendDemographicsMenuState(const IVoteConstants::VoteMode &voteMode, bool demographicsDisabled);

    TallomirSettings *settings;
    IDemographicsSettings *demographicsSettings;
    QWebView *view;
    double referenceScale = 1.0;
    QMutex lock;
    QString lastTotalText;
    QString lastIndexText;
    QString lastDataText;
    bool sppChart;
    int sppQuestionNumber;
    int sppQuestionCount;
    const QString htmlFolder{QStringLiteral("Html")};
    QUrl requested;
    quint64 loadGeneration = 0;  // a newer load drops the wait for an older one
    quint64 readyGeneration = 0; // the load readySignal was emitted for
    QByteArray loadedBytes;      // of the course page file, as the view loaded it
};
