/*
 * Asks for confirmation and then has the controller delete the cloud course. OK records the
 * choice, runs the blocking request and closes the dialog when it succeeds; on failure the dialog
 * stays open with an error line, so OK can be pressed again. Cancel just records its choice.
 */
#include "gui/cloud/disablevornpolling.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/fixedsize.h"

#include "ui_disablevornpolling.h"

#include <QPushButton>

DisableVornPolling::DisableVornPolling(Controller *controller, QWidget *parent)
    : QDialog(parent), ui(new Ui_DisableVornPolling), controller(controller)
{
    vornaccount::initResources();
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    ui->lblError->hide();
    // The title label is never seen; its text from the form serves as the window title below.
    ui->lblTitle->hide();
    tallomir::fixSizeForTexts(this, QSize(size().width() - 60, size().height() - 100));
    setWindowTitle(ui->lblTitle->text().trimmed());

    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setText(tr("Disable"));
    connect(ok, &QAbstractButton::clicked, this, &DisableVornPolling::okButtonClicked);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this,
            &DisableVornPolling::cancelButtonClicked);
}

DisableVornPolling::~DisableVornPolling()
{
    delete ui;
}

int DisableVornPolling::getButtonClicked()
{
    TMQ7_DEBUG() << "DisableVornPolling button clicked:" << m_buttonClicked;
    return m_buttonClicked;
}

void DisableVornPolling::okButtonClicked()
{
    m_buttonClicked = 1;
    TMQ7_DEBUG() << "DisableVornPolling button clicked:" << m_buttonClicked;
    QStringList list;
    ErrResp err;
    if (controller)
        controller->askRequestDeleteVornCourse(list, err, false);
    if (controller && !err.error) {
        // accept() hides the dialog with the Accepted result, so close() finds no visible dialog
        // to reject and the result stands.
        accept();
        close();
        return;
    }
    // The removal hands back no reply text, so the description stays empty
    // and the generic text shows.
    QString desc;
    // Without a controller nothing was asked, and the general text is shown as well.
    if (controller) {
        controller->parseErrorResponse(QString(), err);
        desc = controller->lastErrorDescription.trimmed();
    }
    showError(desc.isEmpty() ? tr("Could not connect to VORN. Please try again later.") : desc);
}

void DisableVornPolling::cancelButtonClicked()
{
    m_buttonClicked = 0;
}

void DisableVornPolling::showError(const QString &message)
{
    ui->lblError->show();
    ui->lblError->setTextFormat(Qt::RichText);
    // The message is looked up at run time as a translation key. A text with no entry, such as one
    // from the service, comes back unchanged.
    const QString text = tr(message.toUtf8().constData()).trimmed();
    // Escaping just the message keeps the icon and the colour working while any markup in the
    // message shows as text.
    ui->lblError->setText(vornaccount::warningIcon() + QStringLiteral("<span style=\"color:#ff0000;\">   ") +
                          text.toHtmlEscaped() + QStringLiteral("</span>"));
}

void DisableVornPolling::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}
