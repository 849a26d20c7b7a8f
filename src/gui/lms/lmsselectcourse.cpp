/*
 * Lets the user pick a course from a map of keys and titles and keeps the choice for the caller.
 * The form class builds the widgets; the dialog then fills the list and connects the buttons to
 * its slots. Select stores the key and text before it accepts, while Cancel and Log Out both
 * reject and a flag tells them apart. A second path, for several checked sections, is taken from
 * Select when m_multipleCourseSupport is set.
 */
#include "gui/lms/lmsselectcourse.h"

#include "services/lms/lmsintegrator.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Marked for extraction here and translated in differentParentsText(), so the text follows the
// language in use at the call. The context has to stay the class name, which is where tr() looks
// it up.
const char *const kDifferentParents = QT_TRANSLATE_NOOP(
    "LMSSelectCourse",
    "Selected sections have different parent\nThe course sections you have selected do not have the same parents "
    "which means the rosters cannot be combined. Please check your selection and try again.");

} // namespace

void Ui_LMSSelectCourse::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LMSSelectCourse"));
    dialog->setWindowModality(Qt::NonModal);
    dialog->resize(543, 412);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    verticalLayout->addWidget(label);
    lstCourse = new QListWidget(dialog);
    lstCourse->setObjectName(QStringLiteral("lstCourse"));
    verticalLayout->addWidget(lstCourse);
    selectAllLayout = new QHBoxLayout();
    selectAllLayout->setObjectName(QStringLiteral("selectAllLayout"));
    selectAll = new QPushButton(dialog);
    selectAll->setObjectName(QStringLiteral("selectAll"));
    selectAllLayout->addWidget(selectAll);
    deselectAll = new QPushButton(dialog);
    deselectAll->setObjectName(QStringLiteral("deselectAll"));
    selectAllLayout->addWidget(deselectAll);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    selectAllLayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(selectAllLayout);
    line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    logOut = new QPushButton(dialog);
    logOut->setObjectName(QStringLiteral("logOut"));
    horizontalLayout->addWidget(logOut);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
    // Accepting is left unconnected: a click on OK has to go through selectButtonClicked(), which
    // can leave the dialog open.
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_LMSSelectCourse::retranslateUi(QDialog *dialog)
{
    // The constructor replaces this title after setupUi(), so another call of retranslateUi()
    // needs the real title set again after it.
    dialog->setWindowTitle(QCoreApplication::translate("LMSSelectCourse", "Dialog"));
    label->setText(QCoreApplication::translate("LMSSelectCourse", "Select your course:"));
    selectAll->setText(QCoreApplication::translate("LMSSelectCourse", "Select All"));
    deselectAll->setText(QCoreApplication::translate("LMSSelectCourse", "Deselect All"));
    logOut->setText(QCoreApplication::translate("LMSSelectCourse", "Log Out"));
}

LMSSelectCourse::LMSSelectCourse(const QMap<QString, QString> &courses, QWidget *parent)
    : QDialog(parent), ui(new Ui_LMSSelectCourse)
{
    // The form comes first: it creates the buttons used below and sets a modality and title that
    // the next lines override.
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Learning Management System"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    QPushButton *select = ui->buttonBox->button(QDialogButtonBox::Ok);
    select->setText(tr("Select"));
    select->setEnabled(true);
    // The map is walked in key order, so the rows are sorted by key and not by title. The key is
    // kept in UserRole because two courses may share a title.
    for (auto it = courses.constBegin(); it != courses.constEnd(); ++it) {
        // Constructing the item with the list as its parent appends it and makes the list its
        // owner.
        auto *item = new QListWidgetItem(it.value(), ui->lstCourse);
        item->setData(Qt::UserRole, it.key());
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    connect(select, &QPushButton::clicked, this, &LMSSelectCourse::selectButtonClicked);
    connect(ui->logOut, &QPushButton::clicked, this, &LMSSelectCourse::logOutButtonClicked);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &LMSSelectCourse::cancelButtonClicked);
    ui->selectAll->hide();
    ui->deselectAll->hide();
}

LMSSelectCourse::~LMSSelectCourse()
{
    delete ui;
}

QString LMSSelectCourse::differentParentsText()
{
    return tr(kDifferentParents);
}

void LMSSelectCourse::selectButtonClicked()
{
    if (m_multipleCourseSupport) {
        selectButtonClickedForMultipleCourseSupport();
        return;
    }
    // An item can be current without being selected, so both are tested; otherwise the click does
    // nothing and the dialog stays open.
    QListWidgetItem *item = ui->lstCourse->currentItem();
    if (!item || !item->isSelected())
        return;
    m_selectedKey = item->data(Qt::UserRole).toString();
    m_selectedText = item->text();
    accept();
}

void LMSSelectCourse::logOutButtonClicked()
{
    // The dialog result is the same as for Cancel, so a caller has to ask isLogOutClicked() to
    // tell the two apart.
    m_logOut = true;
    reject();
}

void LMSSelectCourse::cancelButtonClicked()
{
    reject();
}

void LMSSelectCourse::courseSelected(QListWidgetItem *item)
{
    if (item && m_multipleCourseSupport)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void LMSSelectCourse::selectAllClicked()
{
    for (int i = 0; i < ui->lstCourse->count(); ++i)
        ui->lstCourse->item(i)->setCheckState(Qt::Checked);
}

void LMSSelectCourse::deselectAllClicked()
{
    for (int i = 0; i < ui->lstCourse->count(); ++i)
        ui->lstCourse->item(i)->setCheckState(Qt::Unchecked);
}

void LMSSelectCourse::selectButtonClickedForMultipleCourseSupport()
{
    QStringList keys;
    QStringList texts;
    QSet<QString> parents;
    for (int i = 0; i < ui->lstCourse->count(); ++i) {
        const QListWidgetItem *item = ui->lstCourse->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString key = item->data(Qt::UserRole).toString();
        keys << key;
        texts << item->text();
        // The part before the separator is the course. "101 - A" and "101 - B" leave the one
        // parent "101"; adding "102 - A" makes two, and the choice is refused below. A key without
        // the separator counts as its own parent.
        parents.insert(key.section(LMSIntegrator::joinText(), 0, 0));
    }
    if (keys.isEmpty())
        return;
    if (parents.size() > 1) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), differentParentsText(), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // Keys are joined by a bare comma and titles by a comma and a space, both in list order, so
    // the two strings name the same sections in the same sequence.
    m_selectedKey = keys.join(QLatin1Char(','));
    m_selectedText = texts.join(QStringLiteral(", "));
    accept();
}
