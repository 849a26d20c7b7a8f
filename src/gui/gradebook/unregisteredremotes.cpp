/*
 * Fills two lists from the gradebook window, the remotes it reports as unregistered and the roster
 * students without one, and writes either list to a file on request. displayStudentsWindow()
 * rebuilds the lists before it runs the dialog, so they match the gradebook at that moment. The
 * remote export reads its rows back from the list widget, while the student export works from
 * unregisteredStudents, the cards kept beside the student list. Both ask for a path through one
 * replaceable chooser and end in writeTextFile(), which tells the user when a write fails.
 */
#include "gui/gradebook/unregisteredremotes.h"

#include "core/textfiles.h"
#include "gui/gradebook/gradebookwindow.h"
#include "settings/tallomirsettings.h"
#include "ui_unregisteredremotes.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Built on first use, so it exists whichever caller comes first. The returned reference lets
// setExportFileChooser() replace the function in place, for the whole process and not for one
// dialog.
UnregisteredRemotes::ExportFileChooser &exportFileChooser()
{
    static UnregisteredRemotes::ExportFileChooser chooser = [](QWidget *parent, const QString &caption,
                                                               const QString &start, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, start, filter);
    };
    return chooser;
}

// Doubles the quotes inside a field and wraps it in quotes, so commas and quotes stay within one
// CSV field: a"b,c becomes "a""b,c". The value is taken by copy because replace() changes it in
// place.
QString csvQuoted(QString value)
{
    return QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

UnregisteredRemotes::ExportFileChooser UnregisteredRemotes::setExportFileChooser(ExportFileChooser chooser)
{
    // Copied before the new chooser is moved in, so the caller can put the old one back later.
    ExportFileChooser previous = exportFileChooser();
    exportFileChooser() = std::move(chooser);
    return previous;
}

UnregisteredRemotes::UnregisteredRemotes(TallomirSettings *settings, TallomirVariables *,
                                         GradebookWindow *gradebookWindow)
    : QDialog(gradebookWindow), ui(new Ui::UnregisteredRemotes), gradebookWindow(gradebookWindow), settings(settings)
{
    // The size is fixed by fitToTexts(), so a maximize button would have nothing to do.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    // Both tab titles show whole: no scroll arrows.
    ui->tabWidget->setUsesScrollButtons(false);
    fitToTexts();
    connect(ui->exportCsvButton, &QPushButton::clicked, this, &UnregisteredRemotes::on_exportToCsvFile);
    connect(ui->exportTxtButton, &QPushButton::clicked, this, &UnregisteredRemotes::on_exportToTextFile);
    ui->clickerListWidget->setAlternatingRowColors(true);
    ui->studentListWidget->setAlternatingRowColors(true);
    if (QPushButton *exit = ui->buttonBox->button(QDialogButtonBox::Cancel))
        exit->setText(tr("Exit"));
}

UnregisteredRemotes::~UnregisteredRemotes()
{
    delete ui;
}

// Made at start-up, before the language is chosen.
void UnregisteredRemotes::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

bool UnregisteredRemotes::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The button box sets its standard texts again on a language change,
    // after this dialog's own handling: the program's names go on after it.
    if (event->type() == QEvent::LanguageChange) {
        if (QPushButton *exit = ui->buttonBox->button(QDialogButtonBox::Cancel))
            exit->setText(tr("Exit"));
        // New tab titles may need another width, so the size is worked out again once the texts
        // are in place.
        fitToTexts();
    }
    return handled;
}

// A size hint 430 wide gives a width of 496, one 560 wide gives 560; the height stays 579.
void UnregisteredRemotes::fitToTexts()
{
    // The designed size, or wider where the language's tab titles need it.
    setFixedSize(QSize(std::max(496, sizeHint().width()), 579));
}

void UnregisteredRemotes::displayStudentsWindow()
{
    refreshLists();
    exec();
}

// The cards are cleared together with the widgets, since row n of the student list and entry n of
// unregisteredStudents describe the same student. Without a gradebook window both lists stay empty
// and both export buttons end up disabled.
void UnregisteredRemotes::refreshLists()
{
    ui->clickerListWidget->clear();
    ui->studentListWidget->clear();
    unregisteredStudents.clear();
    if (gradebookWindow) {
        ui->clickerListWidget->addItems(gradebookWindow->unregisteredRemotes());
        const QMap<QString, CardData> &cards = gradebookWindow->getRosterCards();
        const QMap<QString, QStringList> &registered = gradebookWindow->getStudentRemoteIdMap();
        for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
            // Having the key in the map is enough to count as registered, whatever its ID list
            // holds. The roster key is trimmed for the lookup, so " 1001 " finds "1001".
            if (registered.contains(it.key().trimmed()))
                continue;
            const CardData &card = it.value();
            ui->studentListWidget->addItem(card.getLastName() + QStringLiteral(", ") + card.getFirstName() +
                                           QStringLiteral(", ") + card.getStudentId());
            unregisteredStudents.append(card);
        }
    }
    ui->exportCsvButton->setEnabled(ui->studentListWidget->count() > 0);
    ui->exportTxtButton->setEnabled(ui->clickerListWidget->count() > 0);
}

// Suggests a name without extension in the course folder. An empty answer means the question was
// cancelled, and both exports then stop without a message.
QString UnregisteredRemotes::chooseExportFile(bool csv)
{
    const QString course = settings ? settings->getCurrentCoursePath() : QString();
    const QString start =
        course + (csv ? QStringLiteral("/UnregisteredStudentList") : QStringLiteral("/UnregisteredRemoteList"));
    const QString filter = csv ? tr("Comma Seperated Values (*.csv)") : tr("Text files (*.txt)");
    return exportFileChooser()(this, tr("Save Export File"), start, filter).trimmed();
}

void UnregisteredRemotes::on_exportToTextFile()
{
    if (ui->clickerListWidget->count() == 0)
        return;
    const QString name = chooseExportFile(false);
    if (name.isEmpty())
        return;
    QString text;
    for (int i = 0; i < ui->clickerListWidget->count(); ++i) {
        const QString id = ui->clickerListWidget->item(i)->text();
        // While the text so far is blank, the next ID replaces it, so blank rows at the top leave
        // no empty lines. IDs A1 and B2 give A1, CRLF, B2, with no line break at the end.
        if (text.trimmed().isEmpty())
            text = id;
        else
            text += QStringLiteral("\r\n") + id;
    }
    if (!text.trimmed().isEmpty())
        writeTextFile(name, text);
}

void UnregisteredRemotes::on_exportToCsvFile()
{
    if (ui->studentListWidget->count() == 0)
        return;
    const QString name = chooseExportFile(true);
    if (name.isEmpty())
        return;
    QString text = QStringLiteral("Last Name, First Name, Student ID");
    // Uses the cards and not the displayed rows, where a comma inside a name could not be told
    // from a separator.
    for (const CardData &card : qAsConst(unregisteredStudents))
        text += QStringLiteral("\r\n") + csvQuoted(card.getLastName()) + QStringLiteral(", ") +
                csvQuoted(card.getFirstName()) + QStringLiteral(", ") + csvQuoted(card.getStudentId());
    writeTextFile(name, text);
}

// The result is false only after the warning has been shown, so the exports need not act on it.
bool UnregisteredRemotes::writeTextFile(const QString &path, const QString &text)
{
    QString error;
    if (tallomir::writeTextFileAtomically(path, text, &error))
        return true;
    QMessageBox failed(QMessageBox::Warning, tr("Save Export File"),
                       tr("The file %1 could not be written.").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok,
                       this);
    failed.setInformativeText(error);
    failed.exec();
    return false;
}
