#include "gui/export/synchronize.h"

#include "control/registration/clsregistrationdownload.h"
#include "gui/export/registrationwalk.h"
#include "gui/export/webregistration.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/webvoting/tallomirgomanager.h"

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
    m_label = new QLabel(this);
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
    retranslate();
    resize(720, 215);
    setFixedSize(720, 215);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A lookup that waits on its service ends at the Cancel, not at its deadline.
    connect(this, &QDialog::rejected, this, [this] { m_download->abortDownload(); });

    m_walk = new RegistrationWalk(m_download, m_webRegistration, parent, this);
    connect(m_walk, &RegistrationWalk::answered, this, &Synchronize::walkAnswered);
    connect(m_walk, &RegistrationWalk::failed, this, &Synchronize::walkFailed);
    connect(m_walk, &RegistrationWalk::unreachable, this, &Synchronize::walkUnreachable);
    connect(m_walk, &RegistrationWalk::completed, this, [this] {
        finishSynchronization();
        m_finished = true;
        m_work.reset();
    });
    // Closed while a handler still runs: nothing may follow.
    connect(this, &QDialog::finished, m_walk, &RegistrationWalk::stop);
    connect(this, &QDialog::finished, this, [this] { m_work.reset(); });
}

Synchronize::~Synchronize()
{
    delete m_download;
}

void Synchronize::retranslate()
{
    setWindowTitle(tr("Synchronize"));
    m_label->setText(tr("Synchronizing student Tallomir remote and Tallomir Vorn registrations..."));
}

// Made at start-up, before the language is chosen.
void Synchronize::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

int Synchronize::updatedCount() const
{
    return m_walk->updatedCount();
}

void Synchronize::displaySynchronizeWindow()
{
    m_download->m_forSynchronize = true;
    if (!m_gradebook || m_gradebook->isBusy() || !m_gradebook->checkRosterFile())
        return;
    const QStringList ids = m_gradebook->getUniqueUnRegisteredList();

    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_progressBar->setRange(0, ids.size());
    m_progressBar->setValue(0);
    m_studentDone->setText(tr("Student %1 of %2").arg(0).arg(ids.size()));
    m_label->setVisible(true);
    m_progressBar->setVisible(true);
    m_finished = false;

    if (ids.isEmpty()) {
        m_walk->start(ids);
        finishSynchronization();
        exec();
        return;
    }
    {
        // The grid stays as it is while the walk writes registrations.
        const GradebookWindow::BusyHold busy(m_gradebook);
        m_work.emplace(tallomir::Work::Synchronize);
        // The first lookup may wait on its service: the window and its
        // Cancel are up before it starts.
        QTimer::singleShot(0, this, [this, ids] {
            if (isVisible())
                m_walk->start(ids);
        });
        exec();
        m_walk->stop();
        m_work.reset();
    }
    if (!m_finished)
        m_download->abortDownload();
    else
        m_gradebook->refreshGradebook();
}

void Synchronize::walkAnswered(int current, int total)
{
    m_progressBar->setValue(current);
    m_studentDone->setText(tr("Student %1 of %2").arg(current).arg(total));
    QCoreApplication::processEvents();
}

void Synchronize::walkFailed(const QString &id)
{
    QMessageBox box(QMessageBox::Warning, tr("Synchronize"),
                    tr("Failed to get student registration for Tallomir ID %1.").arg(id), QMessageBox::Ok, this,
                    Qt::Sheet);
    box.exec();
}

void Synchronize::walkUnreachable(int notLookedUp)
{
    QMessageBox box(QMessageBox::Warning, tr("Synchronize"), RegistrationWalk::unreachableMessage(notLookedUp),
                    QMessageBox::Ok, this, Qt::Sheet);
    box.exec();
    // Nothing is left to wait for: the run ends as a cancel does.
    reject();
}

void Synchronize::finishSynchronization()
{
    m_label->setVisible(false);
    m_progressBar->setVisible(false);
    m_studentDone->setText(tr("Synchronization complete. %n records were updated.", "", updatedCount()));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Close"));
}
