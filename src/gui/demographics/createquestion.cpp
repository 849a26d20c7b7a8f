/*
 * Builds a dialog for entering a question with a title, a text and up to five answer captions, and
 * hands the result back in the question member. Each edit updates a counter of the characters
 * left, and title and caption edits also decide whether the two save buttons are enabled. A click
 * goes through takeClickedButton(), which sorts saving from cancelling; saving then passes the
 * duplicate check before the fields are read and the dialog accepted. The dialog itself stores
 * nothing: the opener reads the question and the flags that tell which save button was used.
 */
#include "gui/demographics/createquestion.h"

#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"
#include "settings/clsglobalsettingsxml.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

namespace {

// Creates a label in the left column of the grid. The dialog is its parent from the start, so it
// is owned even though the grid has not yet been added to a layout.
QLabel *gridLabel(QDialog *dialog, QGridLayout *grid, const char *name, int row, Qt::Alignment alignment)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment);
    grid->addWidget(label, row, 0, 1, 1);
    return label;
}

LineEditWithFocus *captionField(QDialog *dialog, QGridLayout *grid, const char *name, int row)
{
    auto *field = new LineEditWithFocus(dialog);
    field->setObjectName(QLatin1String(name));
    grid->addWidget(field, row, 1, 1, 1);
    return field;
}

// Creates a right-aligned label for the characters left, in the input column; callers pass the row
// below the field it counts for.
QLabel *counter(QDialog *dialog, QGridLayout *grid, const char *name, int row)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 1, 1, 1);
    return label;
}

} // namespace

void Ui_CreateQuestion::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CreateQuestion"));
    dialog->resize(706, 535);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    headingLabel = new QLabel(dialog);
    headingLabel->setObjectName(QStringLiteral("headingLabel"));
    QFont bold;
    bold.setBold(true);
    bold.setWeight(75);
    headingLabel->setFont(bold);
    verticalLayout->addWidget(headingLabel);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    const Qt::Alignment rightCentred = Qt::AlignRight | Qt::AlignVCenter;
    label = gridLabel(dialog, gridLayout, "label", 0, rightCentred);
    title = new QLineEdit(dialog);
    title->setObjectName(QStringLiteral("title"));
    gridLayout->addWidget(title, 0, 1, 1, 1);
    titleCountDown = counter(dialog, gridLayout, "titleCountDown", 1);
    label_3 = gridLabel(dialog, gridLayout, "label_3", 2, Qt::AlignRight | Qt::AlignTop);
    qPlainTextEdit = new PlainTextEditWithCharLimit(dialog);
    qPlainTextEdit->setObjectName(QStringLiteral("qPlainTextEdit"));
    gridLayout->addWidget(qPlainTextEdit, 2, 1, 1, 1);
    qCountDown = counter(dialog, gridLayout, "qCountDown", 3);
    label_5 = gridLabel(dialog, gridLayout, "label_5", 4, rightCentred);
    a = captionField(dialog, gridLayout, "a", 4);
    label_6 = gridLabel(dialog, gridLayout, "label_6", 5, rightCentred);
    b = captionField(dialog, gridLayout, "b", 5);
    label_7 = gridLabel(dialog, gridLayout, "label_7", 6, rightCentred);
    c = captionField(dialog, gridLayout, "c", 6);
    label_8 = gridLabel(dialog, gridLayout, "label_8", 7, rightCentred);
    d = captionField(dialog, gridLayout, "d", 7);
    label_9 = gridLabel(dialog, gridLayout, "label_9", 8, rightCentred);
    e = captionField(dialog, gridLayout, "e", 8);
    // One counter serves all five captions and shows the one that was last edited or entered.
    answerCountDown = counter(dialog, gridLayout, "answerCountDown", 9);
    verticalLayout->addLayout(gridLayout);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // Yes serves as the second save button; the constructor gives it its own text, and
    // takeClickedButton() tells it from Save.
    buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);

    // Must come after the widgets are created, since it sets their texts.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

// The window title and counter texts set here are only initial ones: the constructor replaces them
// after setupUi(). Running this again later would bring them back until the next update.
void Ui_CreateQuestion::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("CreateQuestion", "Dialog"));
    headingLabel->setText(QCoreApplication::translate("CreateQuestion", "Heading"));
    label->setText(QCoreApplication::translate("CreateQuestion", "Question Title:"));
    titleCountDown->setText(QCoreApplication::translate("CreateQuestion", "30"));
    label_3->setText(QCoreApplication::translate("CreateQuestion", "Question:"));
    qCountDown->setText(QCoreApplication::translate("CreateQuestion", "300"));
    label_5->setText(QCoreApplication::translate("CreateQuestion", "A:"));
    label_6->setText(QCoreApplication::translate("CreateQuestion", "B:"));
    label_7->setText(QCoreApplication::translate("CreateQuestion", "C:"));
    label_8->setText(QCoreApplication::translate("CreateQuestion", "D:"));
    label_9->setText(QCoreApplication::translate("CreateQuestion", "E:"));
    answerCountDown->setText(QCoreApplication::translate("CreateQuestion", "80"));
}

// Passing false for connectButtons leaves clicks on the button box unconnected, so that whoever
// creates the dialog can handle them in another way.
CreateQuestion::CreateQuestion(const QStringList &titlesInUse, const QStringList &titlesToLeaveOut, bool connectButtons,
                               QWidget *parent)
    : QDialog(parent),
      ui(new Ui_CreateQuestion),
      cancelBox(new QMessageBox(this)),
      dontCancelButton(nullptr),
      cancelButton(nullptr),
      titlesInUse(titlesInUse),
      titlesToLeaveOut(titlesToLeaveOut),
      lastQuestionText(QStringLiteral(""))
{
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    ui->headingLabel->hide();

    const QString black = QStringLiteral("color: black");
    ui->titleCountDown->setText(QString::number(kTitleLimit));
    ui->qCountDown->setText(QString::number(kQuestionLimit));
    ui->answerCountDown->setText(QString::number(kCaptionLimit));
    for (QLabel *label : {ui->titleCountDown, ui->qCountDown, ui->answerCountDown})
        label->setStyleSheet(black);

    // A limit of 30 gives the pattern .{1,30}, so a 31st character is refused. An empty field
    // counts as unfinished input rather than as wrong, so the user can still clear it. The dialog
    // owns the validators.
    auto limited = [this](int limit) {
        return new QRegExpValidator(QRegExp(QStringLiteral(".{1,%1}").arg(limit)), this);
    };
    ui->title->setValidator(limited(kTitleLimit));
    for (QLineEdit *caption : {ui->a, ui->b, ui->c, ui->d, ui->e})
        caption->setValidator(limited(kCaptionLimit));
    ui->qPlainTextEdit->setCharLimit(kQuestionLimit);

    cancelBox->setWindowTitle(tr(qPrintable(clsGlobalSettingsXml::editionName())));
    cancelBox->setIcon(QMessageBox::Question);
    cancelBox->setWindowFlags(Qt::Sheet);
    cancelBox->setText(tr("Are you sure you want to cancel? Your changes will be lost if you don't save them."));
    // Both buttons are kept as members because cancelConfirmed() compares the clicked one with
    // them by pointer.
    dontCancelButton = cancelBox->addButton(tr("Don't Cancel"), QMessageBox::AcceptRole);
    cancelButton = cancelBox->addButton(tr("Cancel"), QMessageBox::RejectRole);

    ui->buttonBox->button(QDialogButtonBox::Yes)->setText(tr("Save and Add to List"));
    setWindowTitle(tr("Create New Question"));
    // The form starts empty, so nothing can be saved until updateSaveButtons() finds enough input.
    ui->buttonBox->button(QDialogButtonBox::Yes)->setEnabled(false);
    ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);

    connect(ui->title, &QLineEdit::textChanged, this, &CreateQuestion::titleTextChanged);
    connect(ui->qPlainTextEdit, &QPlainTextEdit::textChanged, this, &CreateQuestion::qTextChanged);
    // Pairs each caption field with its slot. The slot runs on a text change and also when the
    // field gains focus, so the shared counter switches to a caption as soon as the user enters
    // it.
    const QList<std::pair<LineEditWithFocus *, void (CreateQuestion::*)()>> captions{
        {ui->a, &CreateQuestion::aTextChanged},
        {ui->b, &CreateQuestion::bTextChanged},
        {ui->c, &CreateQuestion::cTextChanged},
        {ui->d, &CreateQuestion::dTextChanged},
        {ui->e, &CreateQuestion::eTextChanged}};
    for (const auto &caption : captions) {
        connect(caption.first, &QLineEdit::textChanged, this, caption.second);
        connect(caption.first, &LineEditWithFocus::focusInSignal, this, caption.second);
    }
    if (connectButtons)
        connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &CreateQuestion::buttonBoxClicked);
}

CreateQuestion::~CreateQuestion()
{
    delete ui;
}

// Shows what is left of the limit, in red from five characters down. With a limit of 30, a length
// of 24 shows 6 in black and 25 shows 5 in red.
void CreateQuestion::countDown(QLabel *counter, int limit, int length)
{
    const int remaining = limit - length;
    counter->setText(QString::number(remaining));
    counter->setStyleSheet(remaining <= 5 ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void CreateQuestion::updateSaveButtons()
{
    const bool enabled = canSave();
    ui->buttonBox->button(QDialogButtonBox::Yes)->setEnabled(enabled);
    ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(enabled);
}

void CreateQuestion::titleTextChanged()
{
    countDown(ui->titleCountDown, kTitleLimit, ui->title->text().length());
    updateSaveButtons();
}

// Leaves the save buttons alone, because canSave() does not look at the question text.
void CreateQuestion::qTextChanged()
{
    const QString text = ui->qPlainTextEdit->toPlainText();
    if (text.length() <= questionLimit) {
        // Only text within the limit is remembered. Restoring it therefore takes this branch in
        // the nested run, which ends the recursion.
        lastQuestionText = text;
    } else {
        // A paste past the limit is undone; setting the text runs this slot again.
        ui->qPlainTextEdit->setPlainText(lastQuestionText);
        // Replacing the whole text puts the cursor at the start, so it is moved back to the end
        // for further typing.
        ui->qPlainTextEdit->moveCursor(QTextCursor::End);
    }
    // Reads the field again instead of using the local copy, which still holds the overlong text
    // after an undo.
    countDown(ui->qCountDown, questionLimit, ui->qPlainTextEdit->toPlainText().length());
}

void CreateQuestion::aTextChanged()
{
    countDown(ui->answerCountDown, kCaptionLimit, ui->a->text().length());
    updateSaveButtons();
}

void CreateQuestion::bTextChanged()
{
    countDown(ui->answerCountDown, kCaptionLimit, ui->b->text().length());
    updateSaveButtons();
}

void CreateQuestion::cTextChanged()
{
    countDown(ui->answerCountDown, kCaptionLimit, ui->c->text().length());
    updateSaveButtons();
}

void CreateQuestion::dTextChanged()
{
    countDown(ui->answerCountDown, kCaptionLimit, ui->d->text().length());
    updateSaveButtons();
}

void CreateQuestion::eTextChanged()
{
    countDown(ui->answerCountDown, kCaptionLimit, ui->e->text().length());
    updateSaveButtons();
}

// Requires a title and at least one caption, in any position: a title with only caption C filled
// is enough. Fields holding nothing but blanks count as empty.
bool CreateQuestion::canSave()
{
    if (ui->title->text().trimmed().isEmpty())
        return false;
    for (QLineEdit *caption : {ui->a, ui->b, ui->c, ui->d, ui->e}) {
        if (!caption->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

// Wider than canSave(): a single filled field is enough, and the question text counts too. It
// decides whether cancelling would lose anything.
bool CreateQuestion::hasInput()
{
    if (!ui->title->text().trimmed().isEmpty() || !ui->qPlainTextEdit->toPlainText().trimmed().isEmpty())
        return true;
    for (QLineEdit *caption : {ui->a, ui->b, ui->c, ui->d, ui->e}) {
        if (!caption->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

// Copies the fields without blanks at either end and without checking them, so it belongs after
// the checks in buttonBoxClicked().
void CreateQuestion::readFields()
{
    question.title = ui->title->text().trimmed();
    question.description = ui->qPlainTextEdit->toPlainText().trimmed();
    question.captionA = ui->a->text().trimmed();
    question.captionB = ui->b->text().trimmed();
    question.captionC = ui->c->text().trimmed();
    question.captionD = ui->d->text().trimmed();
    question.captionE = ui->e->text().trimmed();
}

bool CreateQuestion::takeClickedButton(QAbstractButton *button)
{
    // Both flags are cleared first, so that they describe this click and not an earlier one that
    // was called off.
    saveClicked = false;
    saveAndAddClicked = false;
    const QDialogButtonBox::StandardButton which = ui->buttonBox->standardButton(button);
    if (which == QDialogButtonBox::Save)
        saveClicked = true;
    else if (which == QDialogButtonBox::Yes)
        saveAndAddClicked = true;
    // False for Cancel and for a button the box does not know as a standard one; the caller treats
    // both as cancelling.
    return saveClicked || saveAndAddClicked;
}

bool CreateQuestion::cancelConfirmed()
{
    cancelBox->exec();
    return cancelBox->clickedButton() == cancelButton;
}

// Asks the user when the title is already taken and returns true if the save must not go on. A
// free title returns false without a question.
bool CreateQuestion::duplicateRefused(const QString &title)
{
    QStringList checked = titlesInUse;
    // Removes a single occurrence per title left out. With titles A, A and B in use and A left
    // out, A and B remain, so A is still reported as taken. The removal is case-sensitive, while
    // the search below ignores case.
    for (const QString &leftOut : qAsConst(titlesToLeaveOut))
        checked.removeOne(leftOut);
    if (!checked.contains(title, Qt::CaseInsensitive))
        return false;
    QMessageBox box(this);
    box.setWindowTitle(tr(qPrintable(clsGlobalSettingsXml::editionName())));
    box.setIcon(QMessageBox::Question);
    box.setWindowFlags(Qt::Sheet);
    box.setText(tr("This question title is already being used. If you choose to save, you will have multiple "
                   "questions with the same title. Are you sure you want to continue?"));
    QPushButton *save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.exec();
    // Only the Save button lets the duplicate through; any other way of closing the box counts as
    // a refusal.
    return box.clickedButton() != save;
}

void CreateQuestion::buttonBoxClicked(QAbstractButton *button)
{
    if (!takeClickedButton(button)) {
        // An untouched form closes at once; otherwise the user must confirm. If the user declines,
        // the dialog stays open with its input intact.
        if (!hasInput() || cancelConfirmed())
            reject();
        return;
    }
    // Compares the trimmed title, the same form readFields() stores. A refusal returns before the
    // question is changed, so the user can go on editing the title.
    if (duplicateRefused(ui->title->text().trimmed()))
        return;
    readFields();
    accept();
}
