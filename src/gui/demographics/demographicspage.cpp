/*
 * Lets the user sort questions between an available and a selected list, create, edit, delete,
 * preview and reorder them, and set an auto-advance time. A row carries only a title and an
 * identifier; the full question is looked up in questions by that identifier. loadSettings() fills
 * the lists and maps from the store, and the button slots then change the page alone, noting
 * catalogue changes in newQuestions, editedQuestions and deletedQuestions. saveSettings() hands
 * those three to the store first and the selection second, because the first step can change
 * identifiers that the second one writes.
 */
#include "gui/demographics/demographicspage.h"

#include "gui/demographics/createquestion.h"
#include "gui/demographics/demographicspageform.h"
#include "gui/demographics/editquestion.h"
#include "gui/demographics/questionviewer.h"
#include "model/idemographicssettings.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settings/clsglobalsettingsxml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void initDemographicsIcons()
{
    // Registers the compiled-in icons, without which the ":/resources/Icons/..." paths used by the
    // constructor may not resolve.
    Q_INIT_RESOURCE(demographics);
}

namespace {

// Holds the question's identifier on each row. Rows are matched by it and not by their text, since
// two questions may share a title.
constexpr int kIdRole = Qt::UserRole + 1;

// The delete confirmation's texts, kept in English until shown.
const char *const kDeleteText = QT_TRANSLATE_NOOP("DemographicsPage", "Are you sure you want to delete?");
const char *const kDeleteInformative = QT_TRANSLATE_NOOP(
    "DemographicsPage", "Questions that are deleted will be permanently removed from Tallomir Classic.");
const char *const kDoNotAskAgain = QT_TRANSLATE_NOOP("DemographicsPage", "Do not ask me again");

// Needs a real row: the item is dereferenced without a null check.
QString idOf(const QListWidgetItem *item)
{
    return item->data(kIdRole).toString();
}

// The selected rows, top to bottom.
QList<QListWidgetItem *> selectedRows(QListWidget *list)
{
    // Walks the rows by index because selectedItems() promises no order. The result is a separate
    // list, so callers can delete the items while looping over it.
    QList<QListWidgetItem *> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows << list->item(i);
    }
    return rows;
}

} // namespace

// Builds the widgets and connections but leaves both lists empty; loadSettings() has to run before
// the page shows any questions.
DemographicsPage::DemographicsPage(TallomirSettings *settings, DemographicsSettings *demographics, QWidget *parent)
    : QWidget(parent),
      ui(new Ui_DemographicsPage),
      settings(settings),
      demographics(demographics),
      deleteBox(nullptr),
      doNotAskCheck(nullptr)
{
    // Has to come before the icons are set further down.
    initDemographicsIcons();
    ui->setupUi(this);
    ui->rightToolButton->setEnabled(false);
    ui->leftToolButton->setEnabled(false);
    ui->timerComboBox->setEnabled(false);
    ui->autoAdvance->setChecked(false);
    ui->leftToolButton->setIcon(QIcon(QStringLiteral(":/resources/Icons/move_left.png")));
    ui->rightToolButton->setIcon(QIcon(QStringLiteral(":/resources/Icons/move_right.png")));
    // The available list keeps itself sorted by title. The selected list stays unsorted, because
    // its row order is the order that saveSettings() stores.
    ui->availableList->setSortingEnabled(true);
    ui->availableList->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->selectedList->setSelectionMode(QAbstractItemView::MultiSelection);

    // One box serves every deletion, and as a child of the page it is destroyed with it.
    deleteBox = new QMessageBox(this);
    deleteBox->setWindowFlags(Qt::Sheet);
    deleteBox->setIcon(QMessageBox::Warning);
    deleteBox->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    doNotAskCheck = new QCheckBox(deleteBox);
    deleteBox->setCheckBox(doNotAskCheck);
    retranslateDeleteBox();

    connect(ui->availableList, &QListWidget::doubleClicked, this, &DemographicsPage::previewAvailableQuestion);
    connect(ui->selectedList, &QListWidget::doubleClicked, this, &DemographicsPage::previewSelectedQuestion);
    // The slot takes no argument, so Qt drops the index that the signal carries.
    connect(ui->availableList, &QListWidget::clicked, this, &DemographicsPage::updateArrowEnableState);
    connect(ui->selectedList, &QListWidget::clicked, this, &DemographicsPage::updateArrowEnableState);
    connect(ui->rightToolButton, &QToolButton::clicked, this, &DemographicsPage::moveRightClicked);
    connect(ui->leftToolButton, &QToolButton::clicked, this, &DemographicsPage::moveLeftClicked);
    connect(ui->newButton, &QPushButton::clicked, this, &DemographicsPage::newClicked);
    connect(ui->editButton, &QPushButton::clicked, this, &DemographicsPage::editClicked);
    connect(ui->deleteButton, &QPushButton::clicked, this, &DemographicsPage::deleteClicked);
    connect(ui->moveUpButton, &QPushButton::clicked, this, &DemographicsPage::moveUpClicked);
    connect(ui->moveDownButton, &QPushButton::clicked, this, &DemographicsPage::moveDownClicked);
    // clicked() is emitted for the user's clicks but not for setChecked(), which is why
    // loadSettings() enables or disables the timer itself.
    connect(ui->autoAdvance, &QCheckBox::clicked, this, &DemographicsPage::autoAdvanceChecked);
}

DemographicsPage::~DemographicsPage()
{
    // The form is no QObject and has no parent to free it. Its widgets belong to the page and are
    // destroyed later by the QWidget destructor.
    delete ui;
}

void DemographicsPage::addRow(QListWidget *list, const DemographicsQuestion &question)
{
    // The item is created without a list; addItem() gives it to the list, which places it by title
    // if sorted and at the end otherwise.
    auto *item = new QListWidgetItem(question.title);
    item->setData(kIdRole, question.identifier);
    list->addItem(item);
}

void DemographicsPage::loadSettings()
{
    // Unsaved changes go first, so that nothing left from before can be written by a later save.
    questions.clear();
    titles.clear();
    newQuestions.clear();
    editedQuestions.clear();
    deletedQuestions.clear();
    deletedTitles.clear();

    using namespace tallomir::demographics;
    QList<DemographicsQuestion> available;
    QList<DemographicsQuestion> selected;
    // Names the course has not stored stay empty.
    QMap<QString, QString> values{
        {kEnableAutoAdvance, QString()}, {kAutoAdvanceTimer, QString()}, {kDoNotAskMeForDelete, QString()}};
    // Without a store the lists stay empty and the values below fall back as if nothing had been
    // saved.
    if (demographics) {
        available = demographics->getSeedQuestions(nextRowId);
        selected = demographics->getSelectedQuestions(values);
    }

    ui->availableList->clear();
    ui->selectedList->clear();
    for (const DemographicsQuestion &q : qAsConst(available)) {
        addRow(ui->availableList, q);
        questions.insert(q.identifier, q);
        titles.insert(q.identifier, q.title);
    }
    // Runs after the available questions, so if an identifier occurs in both lists, the selected
    // copy is the one kept in the maps.
    for (const DemographicsQuestion &q : qAsConst(selected)) {
        addRow(ui->selectedList, q);
        questions.insert(q.identifier, q);
        titles.insert(q.identifier, q.title);
    }
    updateArrowEnableState();

    const QString enabled = values.value(kEnableAutoAdvance);
    QString timer = values.value(kAutoAdvanceTimer);
    // The case of the stored word does not matter, and a missing value counts as off.
    const bool on = enabled.toUpper() == QLatin1String("TRUE");
    if (!on && timer.isEmpty())
        timer = kAutoAdvanceTimerDefault;
    // findText() gives -1 for a time that is not in the list, and the combo box then keeps its
    // present entry.
    const int entry = ui->timerComboBox->findText(timer);
    if (entry >= 0)
        ui->timerComboBox->setCurrentIndex(entry);
    ui->timerComboBox->setEnabled(on);
    ui->autoAdvance->setChecked(on);

    // The stored flag has the opposite sense: "TRUE" means do not ask. A missing value therefore
    // leaves the confirmation on.
    askBeforeDelete = values.value(kDoNotAskMeForDelete).toUpper() != QLatin1String("TRUE");
}

bool DemographicsPage::saveSettings()
{
    // With no store there is nothing to write, and that counts as success.
    if (!demographics)
        return true;
    bool stored = false;
    const QMap<QString, QString> assigned =
        demographics->updateSeedQuestions(newQuestions, editedQuestions, deletedQuestions, &stored);
    // The pending maps are still filled here, so the next save tries the same changes again.
    if (!stored)
        return false;
    // Must come before the selection is collected, so that it carries the identifiers the
    // catalogue assigned.
    applyAssignedIdentifiers(assigned);
    // In the catalogue now: a second Save must not add or change them again.
    newQuestions.clear();
    editedQuestions.clear();
    deletedQuestions.clear();

    QList<DemographicsQuestion> selection;
    for (int i = 0; i < ui->selectedList->count(); ++i)
        selection << questions.value(idOf(ui->selectedList->item(i)));

    using namespace tallomir::demographics;
    QMap<QString, QString> values;
    values.insert(kEnableAutoAdvance, ui->autoAdvance->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    values.insert(kAutoAdvanceTimer, ui->timerComboBox->currentText());
    values.insert(kDoNotAskMeForDelete, askBeforeDelete ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
    // A failure here is returned to the caller, but the catalogue changes are already stored and
    // no longer pending.
    return demographics->saveSelectedQuestions(selection, values);
}

void DemographicsPage::applyAssignedIdentifiers(const QMap<QString, QString> &assigned)
{
    // Stays false when every identifier maps to itself, which spares rebuilding the maps and rows.
    bool changed = false;
    for (auto it = assigned.cbegin(); it != assigned.cend(); ++it)
        changed = changed || it.key() != it.value();
    if (changed) {
        // Each old identifier maps once, so "98" -> "99" and "99" -> "100" do not chain.
        QMap<QString, DemographicsQuestion> renumbered;
        for (auto it = questions.cbegin(); it != questions.cend(); ++it) {
            DemographicsQuestion q = it.value();
            // An identifier missing from assigned keeps its old value.
            q.identifier = assigned.value(it.key(), it.key());
            renumbered.insert(q.identifier, q);
        }
        questions = renumbered;
        QMap<QString, QString> renamedTitles;
        for (auto it = titles.cbegin(); it != titles.cend(); ++it)
            renamedTitles.insert(assigned.value(it.key(), it.key()), it.value());
        titles = renamedTitles;
        QMap<QString, QString> renamedDeleted;
        for (auto it = deletedTitles.cbegin(); it != deletedTitles.cend(); ++it)
            renamedDeleted.insert(assigned.value(it.key(), it.key()), it.value());
        deletedTitles = renamedDeleted;
        for (QListWidget *list : {ui->availableList, ui->selectedList}) {
            for (int i = 0; i < list->count(); ++i) {
                const QString id = idOf(list->item(i));
                list->item(i)->setData(kIdRole, assigned.value(id, id));
            }
        }
    }
    // Finds the next free number from the highest identifier: with "7" and "12" it becomes 13.
    // Text that is no number converts to 0 and has no effect. Deleted questions still count,
    // because deleteClicked() leaves them in questions. If no positive number is found, nextRowId
    // stays as it was.
    qlonglong largest = 0;
    for (const QString &id : questions.keys())
        largest = qMax(largest, id.toLongLong());
    if (largest > 0)
        nextRowId = static_cast<int>(largest + 1);
}

void DemographicsPage::adjustArrowButtonWidths()
{
    for (QToolButton *button : {ui->leftToolButton, ui->rightToolButton}) {
        const int width = button->width();
        // Rounds an odd width up to the next even one: 25 becomes 26, while 24 stays 24.
        button->setMinimumWidth(width % 2 ? width + 1 : width);
    }
}

void DemographicsPage::retranslateDeleteBox()
{
    deleteBox->setWindowTitle(tr(qPrintable(clsGlobalSettingsXml::editionName())));
    deleteBox->setText(tr(kDeleteText));
    deleteBox->setInformativeText(tr(kDeleteInformative));
    // Only the caption changes; the button still reports QMessageBox::Ok, which deleteClicked()
    // tests for.
    deleteBox->button(QMessageBox::Ok)->setText(tr("Delete"));
    doNotAskCheck->setText(tr(kDoNotAskAgain));
}

void DemographicsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Rebuilds the timer list and so loses the chosen time; loadSettings() has to follow to
        // select the stored one again.
        ui->retranslateUi(this);
        retranslateDeleteBox();
        loadSettings();
    }
    QWidget::changeEvent(event);
}

bool DemographicsPage::event(QEvent *event)
{
    // The base class goes first because it calls changeEvent(), and the caption below has to be
    // set after that.
    const bool handled = QWidget::event(event);
    // The box sets its standard button texts again on a language change,
    // after this page's own handling.
    if (event->type() == QEvent::LanguageChange)
        deleteBox->button(QMessageBox::Ok)->setText(tr("Delete"));
    return handled;
}

void DemographicsPage::preview(QListWidget *list, const QModelIndex &index)
{
    // item() returns null for a row outside the list, including the -1 of an invalid index.
    QListWidgetItem *item = list->item(index.row());
    if (!item)
        return;
    // The question comes from the page's own map, so edits not yet saved are shown too.
    QuestionViewer viewer(questions.value(idOf(item)), this);
    viewer.exec();
}

void DemographicsPage::previewAvailableQuestion(const QModelIndex &index)
{
    preview(ui->availableList, index);
}

void DemographicsPage::previewSelectedQuestion(const QModelIndex &index)
{
    preview(ui->selectedList, index);
}

void DemographicsPage::updateArrowEnableState()
{
    ui->rightToolButton->setEnabled(!ui->availableList->selectedItems().isEmpty());
    ui->leftToolButton->setEnabled(!ui->selectedList->selectedItems().isEmpty());
}

void DemographicsPage::moveRows(QListWidget *from, QListWidget *to)
{
    // Rows are handled top to bottom, so they keep their relative order at the end of an unsorted
    // list. Each gets a new item with the same title and identifier, and deleting the old item
    // also removes it from its list.
    for (QListWidgetItem *item : selectedRows(from)) {
        auto *moved = new QListWidgetItem(item->text());
        moved->setData(kIdRole, item->data(kIdRole));
        to->addItem(moved);
        delete item;
    }
}

void DemographicsPage::moveRightClicked()
{
    moveRows(ui->availableList, ui->selectedList);
    updateArrowEnableState();
}

void DemographicsPage::moveLeftClicked()
{
    if (!ui->selectedList->selectedItems().isEmpty()) {
        QMessageBox box(this);
        box.setWindowTitle(tr(qPrintable(clsGlobalSettingsXml::editionName())));
        box.setWindowFlags(Qt::Sheet);
        box.setIcon(QMessageBox::Question);
        box.setText(tr("Removing questions from your Selected Question list will delete any associated polling "
                       "results. Are you sure you want to continue?"));
        QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
        box.addButton(tr("No"), QMessageBox::RejectRole);
        box.exec();
        // The buttons are custom ones, so the answer is found by comparing pointers. Closing the
        // box in another way counts as No and moves nothing.
        if (box.clickedButton() == yes)
            moveRows(ui->selectedList, ui->availableList);
    }
    updateArrowEnableState();
}

void DemographicsPage::newClicked()
{
    // titles still contains the deleted questions, so deletedTitles is passed along to take them
    // out of the duplicate check.
    CreateQuestion dialog(titles.values(), deletedTitles.values(), true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    DemographicsQuestion q = dialog.getQuestion();
    // A provisional identifier: with nextRowId at 13 the question becomes "13" and the next one
    // "14". The catalogue may assign another on saving.
    q.identifier = QString::number(nextRowId++);
    newQuestions.insert(q.identifier, q);
    questions.insert(q.identifier, q);
    titles.insert(q.identifier, q.title);
    if (dialog.isSaveClicked())
        addRow(ui->availableList, q);
    else if (dialog.isSaveAndAddClicked())
        addRow(ui->selectedList, q);
}

void DemographicsPage::warnNothingSelected(const QString &informative)
{
    QMessageBox box(this);
    box.setWindowTitle(tr(qPrintable(clsGlobalSettingsXml::editionName())));
    box.setWindowFlags(Qt::Sheet);
    box.setIcon(QMessageBox::Warning);
    // The tabs are added after the lookup, so the translation key remains the plain sentence.
    box.setText(tr("No question selected.") + QStringLiteral("\t\t"));
    box.setInformativeText(informative);
    box.exec();
}

void DemographicsPage::editClicked()
{
    if (ui->availableList->selectedItems().isEmpty()) {
        warnNothingSelected(tr("Please select a question to edit and then try again."));
        return;
    }
    // One question is edited even when several rows are selected: the current row, or the topmost
    // selected one if there is no current row.
    QListWidgetItem *item = ui->availableList->currentItem();
    if (!item)
        item = selectedRows(ui->availableList).first();
    const QString id = idOf(item);
    EditQuestion dialog(questions.value(id), titles.values(), deletedTitles.values(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    DemographicsQuestion q = dialog.getQuestion();
    // Puts the row's identifier on the dialog's result, so the edit replaces the existing entries
    // below instead of adding a second question.
    q.identifier = id;
    editedQuestions.insert(id, q);
    questions.insert(id, q);
    titles.insert(id, q.title);
    // The available list is sorted, so a new title can move the row; the item pointer stays valid.
    item->setText(q.title);
    if (dialog.isSaveAndAddClicked()) {
        addRow(ui->selectedList, q);
        delete item;
    }
}

void DemographicsPage::deleteClicked()
{
    const QList<QListWidgetItem *> rows = selectedRows(ui->availableList);
    if (rows.isEmpty()) {
        warnNothingSelected(tr("Please select a question to be deleted and try again."));
        return;
    }
    if (askBeforeDelete) {
        // The box is reused, so a tick left from an earlier, cancelled deletion has to be cleared.
        doNotAskCheck->setChecked(false);
        if (deleteBox->exec() != QMessageBox::Ok)
            return;
        // Reached only after Delete was confirmed; a tick followed by Cancel changes nothing.
        // saveSettings() makes the choice permanent.
        askBeforeDelete = !doNotAskCheck->isChecked();
    }
    for (QListWidgetItem *item : rows) {
        const QString id = idOf(item);
        // The question is noted for the next save and its row removed, but it stays in questions
        // and titles.
        deletedQuestions.insert(id, questions.value(id));
        deletedTitles.insert(id, titles.value(id));
        delete item;
    }
    updateArrowEnableState();
}

void DemographicsPage::moveUpClicked()
{
    const int row = ui->selectedList->currentRow();
    // Covers both no current row (-1) and the top row (0), which cannot go higher.
    if (row <= 0)
        return;
    // takeItem() hands the item to the caller and insertItem() gives it back to the list, so it
    // keeps its identifier and is not freed.
    QListWidgetItem *item = ui->selectedList->takeItem(row);
    ui->selectedList->insertItem(row - 1, item);
    // The current row follows the item, so repeated clicks keep moving the same question.
    ui->selectedList->setCurrentRow(row - 1);
}

void DemographicsPage::moveDownClicked()
{
    const int row = ui->selectedList->currentRow();
    // With three rows, row 2 is the last and stays where it is.
    if (row < 0 || row >= ui->selectedList->count() - 1)
        return;
    QListWidgetItem *item = ui->selectedList->takeItem(row);
    // Removing the item shifts the later rows up by one, so row + 1 lands just past the old
    // neighbour: moving A down in A, B, C leaves B, C and then gives B, A, C.
    ui->selectedList->insertItem(row + 1, item);
    ui->selectedList->setCurrentRow(row + 1);
}

void DemographicsPage::autoAdvanceChecked(bool checked)
{
    // Only blocks changes to the time; saveSettings() stores the shown time even when auto advance
    // is off.
    ui->timerComboBox->setEnabled(checked);
}
