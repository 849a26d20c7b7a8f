/*
 * Picks an exported roster file, checks it against the parser of the course's LMS type, and copies
 * it into the course folder. Browsing has to come first: it stores the chosen file and runs the
 * check, which leaves its verdict in a flag. The import step needs both that flag and a file name
 * in the text field, then builds the source path from the stored file. Both ways out set the
 * dialog's result and hide it, so the object and its state live on until the owner deletes it.
 */
#include "gui/rosterimport/rosterimport.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "gui/widgets/fixedsize.h"
#include "settings/rosters/iroster.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_rosterimport.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Holds the one chooser that all dialogs share. Returning a reference lets setFileChooser() assign
// to it, and the function-local static creates the default on first use.
RosterImport::FileChooser &fileChooser()
{
    static RosterImport::FileChooser chooser = [](QWidget *parent, const QString &caption, const QString &filter) {
        QFileDialog dialog(parent);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly);
        dialog.setWindowTitle(caption);
        // Exports made on Windows may be named in capitals: the filter
        // matches "*.CSV" too, as it does there.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilter(filter);
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    return chooser;
}

} // namespace

// The old chooser is handed back so that the caller can restore it. Don't leave an empty function
// installed: browseButtonClicked() calls the chooser unchecked, and an empty std::function throws.
RosterImport::FileChooser RosterImport::setFileChooser(FileChooser chooser)
{
    FileChooser previous = fileChooser();
    fileChooser() = std::move(chooser);
    return previous;
}

RosterImport::RosterImport(TallomirSettings *courseSettings, QWidget *parent)
    : QDialog(parent), form(new Ui_RosterImport), settings(courseSettings)
{
    // Must run first, since it creates the buttons used below.
    form->setupUi(this);
    tallomir::fixSizeForTexts(this, QSize(410, 175));
    setWindowTitle(tr("Import LMS Roster"));
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Import"));
    connect(form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &RosterImport::cancelButtonClicked);
    connect(form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &RosterImport::okButtonClicked);
    connect(form->cmdBrowse, &QPushButton::clicked, this, &RosterImport::browseButtonClicked);
    form->cmdBrowse->setDefault(true);
}

// Defined here, where IRoster is a complete type, because the unique_ptr member needs that to
// delete the parser.
RosterImport::~RosterImport()
{
    delete form;
}

void RosterImport::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Import LMS Roster"));
        form->grpLocateFile->setTitle(tr("Select a LMS Roster file to import"));
        form->cmdBrowse->setText(tr("Browse"));
    }
    QDialog::changeEvent(event);
}

void RosterImport::information(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this, Qt::Sheet);
    box.exec();
}

void RosterImport::cancelButtonClicked()
{
    // The result is set before hiding because hide() ends a running exec(), which then returns
    // this value.
    setResult(QDialog::Rejected);
    hide();
}

void RosterImport::browseButtonClicked()
{
    const unsigned int type = settings->getCMS();
    // Cleared before the chooser opens. After a cancel or a failed check the field stays empty,
    // and okButtonClicked() refuses to import even if an earlier file had passed.
    form->txtPath->clear();
    const QString filter = type == 6 ? tr("Text Files (*.txt)") : tr("Comma Seperated Files (*.csv)");
    const QString chosen = fileChooser()(this, tr(windowTitle().toUtf8().constData()), filter);
    if (chosen.isEmpty())
        return;
    selectedFile = QFileInfo(chosen);
    if (!verifySourceFile(chosen.trimmed())) {
        information(tr("Incorrect Roster File Format"),
                    tr("The roster file format chosen does not match the LMS selected in settings. Please check your "
                       "file and try again."));
        return;
    }
    // Only the file name is shown; the folder stays in selectedFile, from which okButtonClicked()
    // rebuilds the full path.
    form->txtPath->setText(selectedFile.fileName().trimmed());
    QPushButton *import = form->buttonBox->button(QDialogButtonBox::Ok);
    import->setDefault(true);
    import->setFocus(Qt::OtherFocusReason);
}

bool RosterImport::verifySourceFile(const QString &path)
{
    // Reset first, so that each early return below also withdraws the approval of a file checked
    // before.
    passed = false;
    TMQ7_DEBUG() << "RosterImport: checking" << path;
    QFile file(path);
    if (!file.exists()) {
        TMQ7_DEBUG() << "roster file not present";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        TMQ7_DEBUG() << "error opening roster file";
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    // A file with zero bytes (UTF-16, say) is read only up to the first.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const QString text = tallomir::decodeText(bytes);
    TMQ7_DEBUG() << "RosterImport: text" << text;
    // A parser reads one file from its first line on.
    roster.reset(LMSManagement::createRoster(settings->getCMS()));
    // Splits at each CR and each LF, so any line-ending style works. "a\r\nb" becomes "a", "" and
    // "b": the parser also gets the empty strings between CR and LF.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const QStringList lines = text.split(lineEnd);
    for (const QString &line : lines) {
        TMQ7_DEBUG() << "RosterImport: line" << line;
        const QStringList texts = roster->parseLine(line);
        // One student is enough to accept the format, so heading lines before it do no harm and
        // the rest of the file is not parsed.
        if (LMSManagement::isStudentLine(texts)) {
            TMQ7_DEBUG() << "RosterImport: student" << texts;
            passed = true;
            break;
        }
    }
    return passed;
}

void RosterImport::okButtonClicked()
{
    if (!passed || form->txtPath->toPlainText().trimmed().isEmpty()) {
        information(tr("No file selected"), tr("Please select a valid roster file and try again."));
        return;
    }
    const QString source = selectedFile.absolutePath() + QLatin1Char('/') + selectedFile.fileName();
    const QString destination =
        settings->getCurrentCoursePath() + QLatin1Char('/') + LMSManagement::getFileName(settings->getCMS());
    TMQ7_DEBUG() << "RosterImport: source" << source << "destination" << destination;
    // If the user picked the course's own roster file, source and destination are the same; the
    // copy is skipped and the import still counts as accepted.
    if (QFileInfo(source.trimmed()) != QFileInfo(destination.trimmed())) {
        // Through a temporary file: a failed copy leaves the old roster.
        const tallomir::WorkHold work(tallomir::Work::RosterImport);
        QString error;
        // On failure the dialog stays open with the file still selected, so the user can try
        // again.
        if (!tallomir::copyFileAtomically(source, destination, &error)) {
            TMQ7_DEBUG() << "RosterImport: copy failed" << error;
            information(tr("Error"), tr("Error copying file."));
            return;
        }
    }
    setResult(QDialog::Accepted);
    hide();
}
