/*
 * Lets the user tick which of the given answers count as correct and passes the changes to the
 * chart container. The list is filled once, in the constructor, from the session's tally and its
 * current marks, so later votes add no rows. Ticking and Clear change only the list; Apply
 * compares the ticks with the session's marks and sends the differences, while Cancel sends
 * nothing. In histogram mode the rows run parallel to m_intervals and m_binKeys, and the row
 * number leads back to the key.
 */
#include "gui/chart/correctanswersdialog.h"

#include "core/tmq7logging.h"
#include "gui/chart/chartcontainer.h"
#include "gui/widgets/nofocuswindow.h"
#include "model/histogramdata.h"
#include "model/ivotesession.h"
#include "model/totalanswers.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

void Ui_CorrectAnswersDialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CorrectAnswersDialog"));
    dialog->resize(278, 309);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    answersList = new QListWidget(dialog);
    answersList->setObjectName(QStringLiteral("answersList"));
    verticalLayout->addWidget(answersList);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::NoButton);
    verticalLayout->addWidget(buttonBox);
    // Comes last because it writes to the label, which must exist by then.
    retranslateUi(dialog);
}

void Ui_CorrectAnswersDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("CorrectAnswersDialog", "Correct Answer"));
    label->setText(
        QCoreApplication::translate("CorrectAnswersDialog", "Select all the student responses that are correct."));
}

CorrectAnswersDialog::CorrectAnswersDialog(IVoteSession *voteSession, ChartContainer *parent)
    : QDialog(parent, parent ? parent->windowFlags() | Qt::WindowStaysOnTopHint : Qt::WindowStaysOnTopHint),
      ui(new Ui_CorrectAnswersDialog),
      m_voteSession(voteSession),
      m_chartContainer(parent)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Correct Answer"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Created without a parent; addButton hands each button to the button box, which then owns it.
    auto *clear = new QPushButton(tr("Clear"));
    auto *apply = new QPushButton(tr("Apply"));
    auto *cancel = new QPushButton(tr("Cancel"));
    ui->buttonBox->addButton(clear, QDialogButtonBox::ResetRole);
    ui->buttonBox->addButton(apply, QDialogButtonBox::ApplyRole);
    ui->buttonBox->addButton(cancel, QDialogButtonBox::RejectRole);
    apply->setDefault(true);
    // Without a session the list stays empty, and isHistogram, which uses the session unchecked,
    // is not reached.
    if (m_voteSession)
        fillList();
    connect(apply, &QPushButton::clicked, this, &CorrectAnswersDialog::applySlot);
    connect(clear, &QPushButton::clicked, this, &CorrectAnswersDialog::clearSlot);
    connect(cancel, &QPushButton::clicked, this, &CorrectAnswersDialog::cancelSlot);
}

CorrectAnswersDialog::~CorrectAnswersDialog()
{
    // Frees the holder only; the widgets are children of the dialog and go with it.
    delete ui;
}

bool CorrectAnswersDialog::isHistogram() const
{
    return m_voteSession->getVoteMode() == IVoteConstants::Numeric && !m_voteSession->isCategorized();
}

void CorrectAnswersDialog::fillList()
{
    const QStringList marks = m_voteSession->getCorrectAnswers();
    const TotalAnswers *tally = m_voteSession->getTotalAnswers();
    // The catch-all rows are named in the language in effect; the row keeps
    // the answer's key.
    auto addRow = [this, &marks](const QString &answer, const QString &key) {
        QString text = answer;
        if (answer == QLatin1String(OTHER_RESPONSE))
            text = tr("Other");
        else if (answer == QLatin1String(OTHER_RESPONSE_LONG_ANSWER))
            text = tr("[ Other Response ]");
        auto *item = new QListWidgetItem(text, ui->answersList);
        // Holds the untranslated answer, since the visible text may be a translated name;
        // setCorrectAnswers reads it back from here when no histogram is shown.
        item->setData(Qt::UserRole, answer);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Compares the key, not the text: for a histogram the marks hold bin keys while the row
        // shows the interval.
        item->setCheckState(marks.contains(key) ? Qt::Checked : Qt::Unchecked);
        return item;
    };
    const QString other = QString::fromLatin1(OTHER_RESPONSE);
    if (isHistogram()) {
        if (tally && tally->getHistogramData())
            tally->getHistogramData()->getIntervals(m_intervals, m_binKeys);
        // Row i must stay at index i of m_binKeys, so the list may not reorder itself.
        ui->answersList->setSortingEnabled(false);
        TMQ7_DEBUG() << Q_FUNC_INFO << "dial correctAnswers" << marks;
        // Both lists grow together to keep their indexes aligned; the catch-all is its own key.
        if (!m_intervals.contains(other)) {
            m_binKeys.append(other);
            m_intervals.append(other);
        }
        for (int i = 0; i < m_intervals.size(); ++i) {
            addRow(m_intervals.at(i), m_binKeys.value(i));
            TMQ7_DEBUG() << Q_FUNC_INFO << "dial i =" << i << "ticks =" << m_binKeys.value(i)
                         << "iscorrAnswer =" << (marks.contains(m_binKeys.value(i)) ? "true" : "false");
        }
        return;
    }
    VoteSummary summary = tally ? tally->getVoteSummary(nullptr) : VoteSummary();
    const IVoteConstants::VoteMode mode = m_voteSession->getVoteMode();
    const QString catchAll =
        mode == IVoteConstants::LongAnswer ? QString::fromLatin1(OTHER_RESPONSE_LONG_ANSWER) : other;
    // Offers the catch-all row even when nobody gave such an answer.
    if (!summary.contains(catchAll))
        summary.insert(catchAll, 0);
    // Sorting by number puts "9" before "10", which text order would reverse. "2" and "2.0" share
    // the key 2.0 and so get one row.
    if (mode == IVoteConstants::Numeric) {
        // One row per value, ascending; texts of one value leave the last.
        QMap<double, QString> values;
        for (auto it = summary.cbegin(); it != summary.cend(); ++it)
            if (it.key() != other)
                values.insert(it.key().toDouble(), it.key());
        for (const QString &text : values)
            addRow(text, text);
        addRow(other, other);
        return;
    }
    for (auto it = summary.cbegin(); it != summary.cend(); ++it)
        addRow(it.key(), it.key());
}

void CorrectAnswersDialog::setCorrectAnswers()
{
    if (!m_voteSession)
        return;
    // A copy taken before any slot call, so both loops compare with the marks as they were at the
    // start.
    const QStringList old = m_voteSession->getCorrectAnswers();
    const bool histogram = isHistogram();
    QStringList chosen;
    for (int row = 0; row < ui->answersList->count(); ++row) {
        const QListWidgetItem *item = ui->answersList->item(row);
        // m_binKeys is filled only by fillList in histogram mode, so the session must still be in
        // the mode the list was built for.
        if (item->checkState() == Qt::Checked)
            chosen.append(histogram ? m_binKeys.value(row) : item->data(Qt::UserRole).toString());
    }
    // The same slot serves to deselect and to select, so a key is sent only if its mark changes.
    // With A and B marked and B and C ticked, A goes out here, C in the next loop, and B not at
    // all. A mark that has no row counts as unticked.
    for (const QString &key : old) {
        if (chosen.contains(key))
            continue;
        TMQ7_DEBUG() << Q_FUNC_INFO << "deselecting" << key;
        if (m_chartContainer)
            m_chartContainer->correctAnswerSlot(key);
    }
    for (const QString &key : chosen) {
        if (old.contains(key))
            continue;
        TMQ7_DEBUG() << Q_FUNC_INFO << "selecting" << key;
        if (m_chartContainer)
            m_chartContainer->correctAnswerSlot(key);
    }
}

void CorrectAnswersDialog::applySlot()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Apply";
    setCorrectAnswers();
    accept();
}

void CorrectAnswersDialog::clearSlot()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Clear";
    // Leaves the dialog open and the session's marks alone; they change only if Apply follows.
    for (int row = 0; row < ui->answersList->count(); ++row) {
        QListWidgetItem *item = ui->answersList->item(row);
        if (item->checkState() == Qt::Checked)
            item->setCheckState(Qt::Unchecked);
    }
}

void CorrectAnswersDialog::cancelSlot()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Cancel";
    reject();
}

void CorrectAnswersDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window; the styling runs once, at the first show made by the program.
    if (!m_styled && !event->spontaneous()) {
        tallomir::makeWindowNoFocus(this);
        m_styled = true;
    }
}

void CorrectAnswersDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
