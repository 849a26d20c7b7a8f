#include "gui/webvoting/tallomirgopage.h"

#include "gui/webvoting/onlypollingwarning.h"
#include "gui/webvoting/tallomirgomanager.h"

#include "ui_tallomirgopage.h"

#include <QEvent>

namespace {

const char kSyncAlert[] =
    QT_TRANSLATE_NOOP("TallomirGoPage", "Unable to sync with Tallomir GO server. Information shown may not be "
                                        "up-to-date.");

} // namespace

TallomirGoPage::TallomirGoPage(TallomirGOManager *manager, QWidget *parent)
    : QWidget(parent), ui(new Ui_TallomirGoPage), manager(manager)
{
    ui->setupUi(this);
    QFont smaller = font();
    smaller.setPointSize(smaller.pointSize() - 1);
    ui->editInfoLabel->setFont(smaller);
    ui->warningLabel->setAlignment(Qt::AlignRight);
    ui->warningLabel->setStyleSheet(QStringLiteral("color: red;"));
    ui->warningLabel->setText(QString());
    ui->Edit->setFocus(Qt::OtherFocusReason);
    connect(ui->Edit, &QAbstractButton::clicked, this, &TallomirGoPage::showTallomirGOSettings);
}

TallomirGoPage::~TallomirGoPage()
{
    delete ui;
}

void TallomirGoPage::loadData()
{
    const bool enabled = manager && manager->isGOEnabled();
    QString first, middle, last, zip, university;
    if (manager) {
        manager->getInstructorName(first, middle, last);
        manager->getInstitution(zip, university);
    }
    if (!enabled) {
        ui->tallomirGOEnabled->setText(tr("Not Allowed"));
        const QString notYet = tr("[Not Yet Registered]");
        ui->InstrName->setText(notYet);
        ui->ZIP->setText(notYet);
        ui->SchoolName->setText(notYet);
        return;
    }
    ui->tallomirGOEnabled->setText(tr("Allowed"));
    // Both blanks stay without a middle initial, as the service's records show it.
    ui->InstrName->setText(first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last);
    ui->ZIP->setText(zip);
    ui->SchoolName->setText(university);
}

void TallomirGoPage::setEditingAllowed(const bool &allowed)
{
    disconnect(ui->Edit, nullptr, nullptr, nullptr);
    if (allowed)
        connect(ui->Edit, &QAbstractButton::clicked, this, &TallomirGoPage::showTallomirGOSettings);
    else
        connect(ui->Edit, &QAbstractButton::clicked, this, &TallomirGoPage::showAlert);
}

void TallomirGoPage::setSyncFailed(const bool &failed)
{
    alertText = failed ? QString::fromLatin1(kSyncAlert) : QString();
    retranslateAlert();
}

void TallomirGoPage::retranslateAlert()
{
    ui->warningLabel->setText(alertText.isEmpty() ? QString() : tr(alertText.toLatin1().constData()));
}

void TallomirGoPage::showTallomirGOSettings()
{
    if (manager && manager->showSettings(this))
        loadData();
}

void TallomirGoPage::showAlert()
{
    OnlyPollingWarning warning(this);
    warning.exec();
}

void TallomirGoPage::showEvent(QShowEvent *event)
{
    loadData();
    QWidget::showEvent(event);
}

void TallomirGoPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateAlert();
    }
    QWidget::changeEvent(event);
}
