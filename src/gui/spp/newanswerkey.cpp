#include "gui/spp/newanswerkey.h"

#include "core/tmq7logging.h"
#include "gui/spp/sppfilechooser.h"
#include "sessionfiles/dbconnection.h"
#include "settings/tallomirsettings.h"
#include "ui_newanswerkey.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char *const kKeySuffix = ".sqlite";
const char *const kMoveUp = QT_TRANSLATE_NOOP("NewAnswerKey", "Move question up");
const char *const kMoveDown = QT_TRANSLATE_NOOP("NewAnswerKey", "Move question down");
const char *const kTypeBlank = QT_TRANSLATE_NOOP(
    "NewAnswerKey", "To save an incomplete answer key, the text \"BLANK\" must be typed in the Correct Answer field.");

} // namespace

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void initSppIcons()
{
    Q_INIT_RESOURCE(sppicons);
}

NewAnswerKey::NewAnswerKey(CourseModel *courseModel, Controller *controller, TallomirSettings *settings,
                           TallomirVariables *variables, const QString &fileName, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::NewAnswerKey),
      courseModel(courseModel),
      controller(controller),
      settings(settings),
      variables(variables),
      fileName(fileName)
{
    initSppIcons();
    ui->setupUi(this);
    setWindowFlags(
        (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) &
        ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    setFixedSize(size());

    ui->numQSpinBox->setValue(10);
    setupAnswerKeyTable(10);
    ui->tableView->setCurrentIndex(model->index(currentRow, 2));

    ui->upArrowToolButton->setToolTip(tr(kMoveUp));
    ui->downArrowToolButton->setToolTip(tr(kMoveDown));
    connect(ui->numQSpinBox, &QSpinBox::editingFinished, this, &NewAnswerKey::numOfQChanged);
    connect(ui->tableView, &QTableView::clicked, this, &NewAnswerKey::clickedRowHandler);
    connect(ui->upArrowToolButton, &QToolButton::pressed, this, &NewAnswerKey::upArrowPressed);
    connect(ui->downArrowToolButton, &QToolButton::pressed, this, &NewAnswerKey::downArrowPressed);
    connect(ui->buttonBox->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &NewAnswerKey::cmdSaveClicked);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &NewAnswerKey::cmdCancelClicked);
    restorePending = false;
}

NewAnswerKey::~NewAnswerKey()
{
    ui->tableView->setModel(nullptr);
    delete model;
    delete ui;
}

void NewAnswerKey::appendRow(int question, double points)
{
    const int row = model->rowCount();
    model->insertRow(row);
    model->setData(model->index(row, 1), question);
    model->setData(model->index(row, 2), QString());
    model->setData(model->index(row, 3), points);
}

void NewAnswerKey::setupAnswerKeyTable(int count)
{
    const QString name = fileName.trimmed();
    connection = name.isEmpty() ? new dbConnection(settings->getCurrentCoursePath(), false, this)
                                : new dbConnection(name, true, this);
    model = connection->getModel();
    model->unlockQuestionColumn();
    if (name.isEmpty()) {
        const double points = settings->getPerformanceCorrectChoice();
        for (int i = 0; i < count; ++i)
            appendRow(i + 1, points);
    } else {
        // More rows than the spin box allows would keep their old numbers.
        if (model->rowCount() > ui->numQSpinBox->maximum())
            ui->numQSpinBox->setMaximum(model->rowCount());
        ui->numQSpinBox->setValue(model->rowCount());
        const int m = ui->numQSpinBox->value();
        for (int i = 0; i < m && i < model->rowCount(); ++i)
            model->setData(model->index(i, 1), i + 1);
    }
    numberOfQuestions = ui->numQSpinBox->value();
    ui->tableView->setModel(model);
    ui->tableView->hideColumn(0);
    model->lockQuestionColumn();

    QTableView *view = ui->tableView;
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(true);
    view->setAlternatingRowColors(false);
    view->verticalHeader()->hide();
    view->setSortingEnabled(false);
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setColumnWidth(1, 80);
    view->setColumnWidth(2, 400);
    view->horizontalHeader()->setStretchLastSection(true);
}

void NewAnswerKey::numOfQChanged()
{
    const double points = settings->getPerformanceCorrectChoice();
    numberOfQuestions = ui->numQSpinBox->value();
    const int n = numberOfQuestions;
    const int r = model->rowCount();
    if (r == n)
        return;
    if (r < n) {
        model->unlockQuestionColumn();
        for (int i = r; i < n; ++i)
            appendRow(i + 1, points);
        model->lockQuestionColumn();
        return;
    }
    const int c = ui->tableView->currentIndex().row();
    currentRow = c;
    if (c >= n) {
        currentRow = c - 1;
        ui->tableView->setCurrentIndex(model->index(c - 1, 1));
        ui->numQSpinBox->setFocus();
    }
    model->removeRows(n, r - n);
    if (!fileName.trimmed().isEmpty()) {
        if (!restorePending)
            connection->backupTable();
        model->submitAll();
        restorePending = true;
    }
}

void NewAnswerKey::clickedRowHandler(QModelIndex index)
{
    currentRow = index.row();
}

void NewAnswerKey::upArrowPressed()
{
    const int c = ui->tableView->currentIndex().row();
    currentRow = c;
    if (c == 0)
        return;
    if (c < 0) {
        ui->tableView->setCurrentIndex(model->index(0, 1));
        ui->tableView->setFocus();
        return;
    }
    swapRows(c, c - 1);
    currentRow = c - 1;
    ui->tableView->setCurrentIndex(model->index(c - 1, 1));
}

void NewAnswerKey::downArrowPressed()
{
    const int c = ui->tableView->currentIndex().row();
    currentRow = c;
    if (c == numberOfQuestions - 1)
        return;
    if (c < 0) {
        ui->tableView->setCurrentIndex(model->index(0, 1));
        ui->tableView->setFocus();
        return;
    }
    if (c + 1 >= model->rowCount())
        return;
    swapRows(c, c + 1);
    currentRow = c + 1;
    ui->tableView->setCurrentIndex(model->index(c + 1, 1));
}

void NewAnswerKey::swapRows(int a, int b)
{
    const QVariant answerA = model->index(a, 2).data();
    const QVariant pointsA = model->index(a, 3).data();
    const QVariant answerB = model->index(b, 2).data();
    const QVariant pointsB = model->index(b, 3).data();
    model->setData(model->index(a, 2), answerB);
    model->setData(model->index(a, 3), pointsB);
    model->setData(model->index(b, 2), answerA);
    model->setData(model->index(b, 3), pointsA);
}

void NewAnswerKey::warn(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Answer Key"), text, QMessageBox::Ok, this);
    box.setWindowFlags(Qt::Sheet);
    box.exec();
}

QString NewAnswerKey::getFileName()
{
    const QString caption = tr("Save Answer Key File");
    const QString chosen = tallomir::spp::chooseFile(
        tallomir::spp::FileDialogKind::Save, this, caption,
        settings->getCurrentCoursePath() + QStringLiteral("/answerkey.sqlite"), tr("Sqllite files (*.sqlite)"));
    // Self-paced polling starts only with a key whose name ends so, in lower case.
    QString written = chosen;
    const QLatin1String suffix(kKeySuffix);
    // A name typed with a dot at its end gets the suffix in the dot's place.
    while (written.endsWith(QLatin1Char('.')) && written.size() > 1 &&
           written.at(written.size() - 2) != QLatin1Char('/'))
        written.chop(1);
    if (written.endsWith(suffix, Qt::CaseInsensitive))
        written.replace(written.size() - suffix.size(), suffix.size(), suffix);
    else if (!written.isEmpty())
        written += suffix;
    // The save dialog asked about the name it returned, not about this one.
    if (written != chosen && QFileInfo::exists(written)) {
        QMessageBox box(QMessageBox::Warning, caption,
                        tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(written).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        box.setWindowFlags(Qt::Sheet);
        if (box.exec() != QMessageBox::Yes) {
            TMQ7_DEBUG() << "saveAsFileName kept" << written;
            return QString();
        }
    }
    TMQ7_DEBUG() << "saveAsFileName=" << written;
    return written;
}

void NewAnswerKey::cmdSaveClicked()
{
    // A cell still being edited commits its text when it loses the focus.
    ui->buttonBox->setFocus();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 2).data().toString().trimmed().isEmpty()) {
            warn(tr(kTypeBlank));
            return;
        }
    }
    const QString destination = getFileName();
    if (destination.isEmpty())
        return;

    QString message;
    switch (connection->save(destination)) {
    case dbConnection::SaveFileInUse:
        message = tr("Database file open by another process, Please close the file and then try again.");
        break;
    case dbConnection::SaveRecordsFailed:
        message = tr("Unable to save records to the database.");
        break;
    case dbConnection::SaveOverwriteFailed:
        message = tr("Unable to overwrite to existing file please verify the path and then try again.");
        break;
    case dbConnection::SaveRenameFailed:
        message = tr("Error renaming the file to a new name please make sure the file does not already exist or is "
                     "not open by another process and then try again.");
        break;
    default:
        break;
    }
    if (message.isEmpty()) {
        // Only a save that went through makes the removals final.
        restorePending = false;
        left = true;
        accept();
        return;
    }
    warn(message);
}

void NewAnswerKey::leaveWithoutSaving()
{
    if (left)
        return;
    left = true;
    if (restorePending) {
        connection->restoreTable();
        restorePending = false;
    }
    connection->closeDatabase();
}

void NewAnswerKey::cmdCancelClicked()
{
    leaveWithoutSaving();
}

void NewAnswerKey::closeEvent(QCloseEvent *event)
{
    leaveWithoutSaving();
    QDialog::closeEvent(event);
}

void NewAnswerKey::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !ui->numQSpinBox->hasFocus()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Return in the count only applies it; Escape never closes the editor.
    event->accept();
}
