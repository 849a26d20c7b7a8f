#include "gui/export/synchronize.h"

#include "core/tmq7logging.h"
#include "gui/export/clsregistrationdownload.h"
#include "gui/export/webregistration.h"
#include "gui/gradebook/gradebookwindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

Synchronize::Synchronize(TallomirGOManager *goManager, TallomirSettings *settings, TallomirVariables *variables,
                         GradebookWindow *parent)
    : QDialog(parent), m_gradebook(parent)
{
    m_download = new ClsRegistrationDownload(goManager, parent ? parent->controller() : nullptr, settings, variables,
                                             true, nullptr);
    m_webRegistration = new WebRegistration(settings, this);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    setObjectName(QStringLiteral("Synchronize"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addItem(new QSpacerItem(20, 22, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_label = new QLabel(tr("Synchronizing student Tallomir remote and Tallomir Vorn registrations..."), this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    layout->addWidget(m_progressBar);
    m_studentDone = new QLabel(this);
    m_studentDone->setObjectName(QStringLiteral("studentDone"));
    m_studentDone->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_studentDone);
    layout->addItem(new QSpacerItem(20, 22, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(m_buttonBox);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
    setWindowTitle(tr("Synchronize"));
    resize(720, 215);
    setFixedSize(720, 215);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_download, &ClsRegistrationDownload::downloadRegistrationDone, this,
            &Synchronize::downloadRegistrationDone);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Synchronize::timerTimeOut);
    // Closed while a handler still runs: nothing may follow.
    connect(this, &QDialog::finished, this, [this] {
        m_walking = false;
        m_timer->stop();
    });
}

Synchronize::~Synchronize()
{
    delete m_download;
}

void Synchronize::displaySynchronizeWindow()
{
    m_download->m_forSynchronize = true;
    if (!m_gradebook || m_gradebook->isBusy() || !m_gradebook->checkRosterFile())
        return;
    m_remoteIdToStudent = m_gradebook->getRemoteIdToStudentMap();
    m_rosterCards.clear();
    const QMap<QString, CardData> &cards = m_gradebook->getRosterCards();
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it)
        m_rosterCards.insert(it.key());
    m_fullNameStudentIds = m_gradebook->getStudentNameMap();
    m_rosterFirstNames = m_gradebook->getFirstNameMap();
    m_rosterLastNames = m_gradebook->getLastNameMap();
    m_unregisteredIds = m_gradebook->getUniqueUnRegisteredList();

    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_currentIndex = 0;
    m_updatedCount = 0;
    m_total = m_unregisteredIds.size();
    m_progressBar->setRange(0, m_total);
    m_progressBar->setValue(0);
    m_studentDone->setText(tr("Student %1 of %2").arg(0).arg(m_total));
    m_next = 0;
    m_webRegistration->m_ignoreAll = false;

    if (m_unregisteredIds.isEmpty()) {
        finishSynchronization();
        exec();
        return;
    }
    // The grid stays as it is while the walk writes registrations.
    m_gradebook->beginBusy();
    m_currentId = m_unregisteredIds.at(m_next++);
    m_currentId.remove(QLatin1Char('#'));
    m_label->setVisible(true);
    m_progressBar->setVisible(true);
    m_finished = false;
    m_walking = true;
    m_download->clearCourseRoster();
    ask();
    exec();

    m_walking = false;
    m_timer->stop();
    m_gradebook->endBusy();
    if (!m_finished)
        m_download->abortDownload();
    else
        m_gradebook->refreshGradebook();
}

bool Synchronize::answerable(const QString &id) const
{
    return (id.size() >= 1 && id.size() <= 8) || id.size() == 12 || id.size() == 36;
}

void Synchronize::ask()
{
    m_skipCurrent = !answerable(m_currentId);
    if (m_skipCurrent) {
        // The download object never answers such an ID; the walk must not wait for it.
        QMetaObject::invokeMethod(
            this, [this] { downloadRegistrationDone(0); }, Qt::QueuedConnection);
        return;
    }
    m_download->downloadRegistration(m_currentId);
}

void Synchronize::timerTimeOut()
{
    m_timer->stop();
    if (m_walking)
        ask();
}

void Synchronize::downloadRegistrationDone(int code)
{
    if (!m_walking)
        return;
    if (code != 0) {
        m_walking = false;
        QMessageBox box(QMessageBox::Warning, tr("Synchronize"),
                        tr("Failed to get student registration for Tallomir ID %1.").arg(m_currentId), QMessageBox::Ok,
                        this, Qt::Sheet);
        box.exec();
        return;
    }
    ++m_currentIndex;
    m_progressBar->setValue(m_currentIndex);
    m_studentDone->setText(QStringLiteral("Student ") + QString::number(m_currentIndex) + QStringLiteral(" of ") +
                           QString::number(m_total));
    QCoreApplication::processEvents();
    if (!m_walking)
        return;
    if (!m_skipCurrent)
        handleRecords();
    if (m_walking)
        askNext();
}

void Synchronize::registerRemote(const QString &remoteId, const QString &studentId)
{
    m_gradebook->replaceRemoteID(remoteId, studentId);
    ++m_updatedCount;
}

void Synchronize::handleRecords()
{
    const QStringList clickerIds = m_download->getClickerIds();
    const QStringList studentIds = m_download->getStudentIds();
    const QStringList lastNames = m_download->getLastNames();
    const QStringList firstNames = m_download->getFirstNames();
    TMQ7_DEBUG() << "Synchronize: remote IDs of the answer" << clickerIds;
    // Only records for the ID asked count; the ID is written as the sessions hold it.
    const QString asked = m_currentId.size() <= 8 ? m_currentId.rightJustified(8, QLatin1Char('0')) : m_currentId;
    QList<int> records;
    for (int i = 0; i < clickerIds.size(); ++i) {
        if (clickerIds.at(i).compare(asked, Qt::CaseInsensitive) == 0 && i < studentIds.size() &&
            i < lastNames.size() && i < firstNames.size())
            records.append(i);
    }
    const QString remote = m_currentId;
    const bool registered = m_remoteIdToStudent.contains(remote);

    // Stage 1: the student ID is on the roster.
    for (int i : qAsConst(records)) {
        if (!studentIds.at(i).trimmed().isEmpty() && m_rosterCards.contains(studentIds.at(i).toLower())) {
            if (!registered)
                registerRemote(remote, studentIds.at(i).toLower());
            return;
        }
    }
    auto ask = [&](int i) {
        if (m_webRegistration->m_ignoreAll)
            return false;
        m_webRegistration->setUnmatchedRegistration(remote, studentIds.at(i), lastNames.at(i), firstNames.at(i));
        return m_walking && m_webRegistration->m_matched;
    };
    // Stage 2: the full name.
    for (int i : qAsConst(records)) {
        const QString fullName = firstNames.at(i) + QLatin1Char(' ') + lastNames.at(i);
        if (fullName.trimmed().isEmpty() || !m_fullNameStudentIds.contains(fullName.toLower()))
            continue;
        const QStringList ids = m_fullNameStudentIds.value(fullName.toLower());
        if (ids.size() == 1) {
            if (!registered)
                registerRemote(remote, ids.first());
        } else if (ask(i) && !registered) {
            registerRemote(remote, m_webRegistration->m_studentId.toLower());
        }
        return;
    }
    // Stage 3: the first or the last name.
    for (int i : qAsConst(records)) {
        const QString fullName = firstNames.at(i) + QLatin1Char(' ') + lastNames.at(i);
        if (fullName.trimmed().isEmpty() || !(m_rosterFirstNames.contains(firstNames.at(i).toLower()) ||
                                              m_rosterLastNames.contains(lastNames.at(i).toLower())))
            continue;
        if (ask(i)) {
            const QString chosen = m_webRegistration->m_studentId.toLower();
            if (!registered || m_remoteIdToStudent.value(remote).toLower() != chosen)
                registerRemote(remote, chosen);
        }
        return;
    }
}

void Synchronize::askNext()
{
    if (m_next >= m_unregisteredIds.size()) {
        m_walking = false;
        finishSynchronization();
        m_finished = true;
        return;
    }
    m_currentId = m_unregisteredIds.at(m_next++);
    m_currentId.remove(QLatin1Char('#'));
    m_finished = false;
    if (m_currentId.size() == 36)
        m_timer->start(10);
    else
        ask();
}

void Synchronize::finishSynchronization()
{
    m_label->setVisible(false);
    m_progressBar->setVisible(false);
    m_studentDone->setText(QStringLiteral("%1 %2 %3")
                               .arg(tr("Synchronization complete."))
                               .arg(m_updatedCount)
                               .arg(tr("records were updated.")));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Close"));
}
