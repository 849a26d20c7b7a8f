/*
 * Builds and runs the modal dialog that pairs one downloaded registration with a roster student. A
 * use starts in setUnmatchedRegistration, which fills the yellow table and the roster table and
 * then blocks in exec until the dialog closes. The roster rows and m_rosterMap are filled from the
 * same list, and Accept turns the chosen row back into a student ID by looking up its text in that
 * map. The outcome is left in m_matched, m_studentId and m_ignoreAll, which outlive the modal run,
 * so one dialog object can serve several registrations in turn.
 */
#include "gui/export/webregistration.h"

#include "core/tmq7logging.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// The widgets get the dialog as parent and the spacers go to its layouts, so Qt frees them with
// the dialog. The texts come last because retranslateUi writes to the label and the buttons, which
// must exist by then.
void Ui_WebRegistration::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("WebRegistration"));
    dialog->resize(685, 357);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(24, 24, 24, 24);
    text = new QLabel(dialog);
    text->setObjectName(QStringLiteral("text"));
    QFont font;
    font.setPointSize(15);
    text->setFont(font);
    text->setWordWrap(true);
    verticalLayout->addWidget(text);
    verticalLayout->addItem(new QSpacerItem(20, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->addItem(new QSpacerItem(2, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    registrationTable = new QTableWidget(dialog);
    registrationTable->setObjectName(QStringLiteral("registrationTable"));
    registrationTable->setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalLayout->addWidget(registrationTable);
    horizontalLayout->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    rosterTable = new QTableWidget(dialog);
    rosterTable->setObjectName(QStringLiteral("rosterTable"));
    rosterTable->setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalLayout->addWidget(rosterTable);
    horizontalLayout->addItem(new QSpacerItem(2, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(16);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    acceptButton = new QPushButton(dialog);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    ignoreAllButton = new QPushButton(dialog);
    ignoreAllButton->setObjectName(QStringLiteral("ignoreAllButton"));
    ignoreButton = new QPushButton(dialog);
    ignoreButton->setObjectName(QStringLiteral("ignoreButton"));
    cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    horizontalLayout_2->addWidget(acceptButton);
    horizontalLayout_2->addWidget(ignoreAllButton);
    horizontalLayout_2->addWidget(ignoreButton);
    horizontalLayout_2->addWidget(cancelButton);
    verticalLayout->addLayout(horizontalLayout_2);
    retranslateUi(dialog);
}

void Ui_WebRegistration::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("WebRegistration", "Synchronize Web Registrations"));
    text->setText(QCoreApplication::translate(
        "WebRegistration",
        "The IDs listed in the yellow Registration box may match students in your roster, shown in the Roster box. "
        "Please select both the ID on the left and student on the right, then click \"Accept\" to match this ID to "
        "the selected student. Repeat for all IDs you wish to match to students in your roster."));
    acceptButton->setText(QCoreApplication::translate("WebRegistration", "Accept"));
    ignoreAllButton->setText(QCoreApplication::translate("WebRegistration", "Ignore All"));
    ignoreButton->setText(QCoreApplication::translate("WebRegistration", "Ignore"));
    cancelButton->setText(QCoreApplication::translate("WebRegistration", "Cancel"));
}

namespace {

void configureTable(QTableWidget *table, const QString &label)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column must exist before this call: labels are applied only to existing columns, so with
    // a column count of 0 the label would be lost.
    table->setHorizontalHeaderLabels({label});
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setDefaultSectionSize(110);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (QTableWidgetItem *header = table->horizontalHeaderItem(0))
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The text is what a row shows and, for the roster, also the key of m_rosterMap, so both uses must
// build it from the same values. Ann Lee with ID al12 becomes "Ann Lee (al12)".
QString rowText(const QString &first, const QString &last, const QString &studentId)
{
    return first + QLatin1Char(' ') + last + QStringLiteral(" (") + studentId + QLatin1Char(')');
}

} // namespace

WebRegistration::WebRegistration(TallomirSettings *settings, QWidget *parent)
    : QDialog(parent), ui(new Ui_WebRegistration), m_settings(settings)
{
    ui->setupUi(this);
    for (QTableWidget *table : {ui->registrationTable, ui->rosterTable}) {
        table->setRowCount(1);
        table->setColumnCount(1);
        table->setSortingEnabled(true);
    }
    configureTable(ui->registrationTable, tr("Registration"));
    configureTable(ui->rosterTable, tr("Roster"));
    ui->registrationTable->setAlternatingRowColors(false);
    ui->rosterTable->setAlternatingRowColors(true);
    ui->registrationTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette palette = ui->registrationTable->palette();
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::yellow));
    ui->registrationTable->setPalette(palette);
    setFixedSize(size());
    connect(ui->acceptButton, &QPushButton::clicked, this, &WebRegistration::acceptButtonClicked);
    connect(ui->ignoreAllButton, &QPushButton::clicked, this, &WebRegistration::ignoreAllButtonClicked);
    connect(ui->ignoreButton, &QPushButton::clicked, this, &WebRegistration::ignoreButtonClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &WebRegistration::cancelButtonClicked);
}

WebRegistration::~WebRegistration()
{
    // The form object holds only pointers; the widgets belong to the dialog and go with it.
    delete ui;
}

// Made at start-up, before the language is chosen; each use puts its own
// text in.
void WebRegistration::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->registrationTable->setHorizontalHeaderLabels({tr("Registration")});
        ui->rosterTable->setHorizontalHeaderLabels({tr("Roster")});
    }
    QDialog::changeEvent(event);
}

// Blocks until the dialog closes. m_matched is cleared just before that, so a match from an
// earlier use cannot be taken for this one's. m_studentId and m_ignoreAll are not cleared here:
// the ID counts only while m_matched is true, and Ignore All stays set unless code outside this
// class resets it. When the roster file is missing the dialog still opens, with Accept disabled.
void WebRegistration::setUnmatchedRegistration(const QString &remoteId, const QString &studentId,
                                               const QString &lastName, const QString &firstName)
{
    ui->text->setText(tr("The remote or Vorn ID #%1 was registered to the name(s) in the yellow box and <i>may</i> "
                         "match a student in your roster. Please verify if any students in the Registration box match "
                         "the correct student in the Roster list and click Accept. Note: make sure to verify any "
                         "partial matches before clicking Accept to prevent incorrect associations.")
                          .arg(remoteId));
    loadUnmatchedRegistration(remoteId, rowText(firstName, lastName, studentId));
    loadRoster(firstName, lastName);
    m_matched = false;
    exec();
}

// Rebuilds the yellow table from m_registrations; an empty list leaves no rows. clearContents
// deletes the old items, so pointers to them must not be used after this call.
void WebRegistration::fillRegistrationTable(bool makeCurrent)
{
    QTableWidget *table = ui->registrationTable;
    // With sorting on, setItem could move the new row at once, and the row number used next would
    // then point at another row.
    table->setSortingEnabled(false);
    table->clearContents();
    table->setRowCount(m_registrations.size());
    table->setColumnCount(1);
    for (int row = 0; row < m_registrations.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(m_registrations.at(row)));
        table->setRowHeight(row, 30);
        TMQ7_DEBUG() << "WebRegistration: registration" << m_registrations.at(row);
    }
    if (makeCurrent && table->rowCount() > 0)
        table->setCurrentItem(table->item(0, 0));
    table->setSortingEnabled(true);
}

bool WebRegistration::loadUnmatchedRegistration(QString remoteId, QString name)
{
    m_registrations = QStringList{name};
    m_remoteId = remoteId;
    fillRegistrationTable(true);
    return true;
}

bool WebRegistration::updateUnmatchedRegistration()
{
    fillRegistrationTable(false);
    return true;
}

// Fills the roster table and the lookup map, or returns false with both empty when the roster file
// is missing. Students are placed in three passes: same first name, then same last name, then the
// rest. The first one placed becomes the current row, so the passes decide the preselection. For
// Ann Lee and a roster of Bob Lee, Cy Diaz and Ann Wu, they place Ann Wu, Bob Lee and Cy Diaz in
// that order, and Ann Wu is preselected.
bool WebRegistration::loadRoster(QString firstName, QString lastName)
{
    QTableWidget *table = ui->rosterTable;
    // A roster of an earlier course or load never stays choosable.
    m_rosterMap.clear();
    table->setSortingEnabled(false);
    table->clearContents();
    table->setRowCount(0);
    const unsigned int type = m_settings ? m_settings->getCMS() : 1;
    const QString folder = m_settings ? m_settings->getCurrentCoursePath() : QString();
    // Type 1, also used when there are no settings, skips the check for a roster file.
    if (type != 1 && LMSManagement::rosterFileMissing(type, folder)) {
        ui->acceptButton->setEnabled(false);
        QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, this, Qt::Sheet);
        box.setInformativeText(tr("File %1 not found").arg(LMSManagement::getFileName(type)));
        box.exec();
        return false;
    }
    // An earlier use may have disabled the button over a missing file.
    ui->acceptButton->setEnabled(true);
    LMSManagement::updateLoanClickerStudentList(folder, type);
    QList<LMSEntry> students = LMSManagement::getLoanClickerStudentList();

    // Makes room for the whole list up front, since setItem needs an existing row; the count is
    // cut to the rows filled at the end.
    table->setRowCount(students.size());
    table->setColumnCount(1);
    table->setHorizontalHeaderLabels({tr("Roster")});
    if (QTableWidgetItem *header = table->horizontalHeaderItem(0))
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    int row = 0;
    auto place = [&](const LMSEntry &s) {
        const QString text = rowText(s.getFirstName(), s.getLastName(), s.getStudentID().toLower());
        table->setItem(row, 0, new QTableWidgetItem(text));
        table->setRowHeight(row, 30);
        if (row == 0)
            table->setCurrentItem(table->item(0, 0));
        TMQ7_DEBUG() << "WebRegistration: roster" << s.getFirstName() << s.getLastName() << s.getStudentID();
        ++row;
    };

    // Group 1: the first name fits.
    std::sort(students.begin(), students.end(),
              [](const LMSEntry &a, const LMSEntry &b) { return a.getFirstName() < b.getFirstName(); });
    // Full names from the first pass, in lower case, keep a student who fits both names from being
    // placed again in the second.
    QSet<QString> placed;
    for (const LMSEntry &s : qAsConst(students)) {
        if (s.getFirstName().compare(firstName, Qt::CaseInsensitive) == 0) {
            place(s);
            placed.insert((s.getFirstName() + QLatin1Char(' ') + s.getLastName()).toLower());
        }
    }
    // Group 2: the last name fits.
    std::sort(students.begin(), students.end(), [](const LMSEntry &a, const LMSEntry &b) {
        const QString al = a.getLastName().toLower(), bl = b.getLastName().toLower();
        return al != bl ? al < bl : a.getFirstName().toLower() < b.getFirstName().toLower();
    });
    for (const LMSEntry &s : qAsConst(students)) {
        if (s.getLastName().compare(lastName, Qt::CaseInsensitive) == 0 &&
            !placed.contains((s.getFirstName() + QLatin1Char(' ') + s.getLastName()).toLower()))
            place(s);
    }
    // Group 3: everybody else.
    for (const LMSEntry &s : qAsConst(students)) {
        // Stands before the filter, so students placed in the earlier passes get their map entry
        // too. The key uses the lower-case ID just as place does; otherwise the lookup in
        // acceptButtonClicked would fail.
        m_rosterMap.insert(rowText(s.getFirstName(), s.getLastName(), s.getStudentID().toLower()),
                           s.getStudentID().toLower());
        if (s.getFirstName().compare(firstName, Qt::CaseInsensitive) != 0 &&
            s.getLastName().compare(lastName, Qt::CaseInsensitive) != 0)
            place(s);
    }
    table->setRowCount(row);
    table->setSortingEnabled(true);
    return true;
}

// Closes as accepted even when one of the tables has no current row or the text is not in the map;
// m_matched then stays false. The outcome must therefore be read from m_matched and not from the
// dialog's result.
void WebRegistration::acceptButtonClicked()
{
    QTableWidgetItem *registration = ui->registrationTable->currentItem();
    QTableWidgetItem *roster = ui->rosterTable->currentItem();
    if (!registration || !roster) {
        accept();
        return;
    }
    m_registrations.removeAll(registration->text());
    // Looking up by text and not by row number keeps the result right however the table is sorted.
    const auto it = m_rosterMap.constFind(roster->text());
    if (it != m_rosterMap.constEnd()) {
        m_studentId = it.value();
        m_matched = true;
    }
    updateUnmatchedRegistration();
    accept();
}

void WebRegistration::ignoreAllButtonClicked()
{
    m_ignoreAll = true;
    reject();
}

void WebRegistration::ignoreButtonClicked()
{
    reject();
}

// Ends like Ignore: m_matched stays false and m_ignoreAll is left as it was.
void WebRegistration::cancelButtonClicked()
{
    reject();
}
