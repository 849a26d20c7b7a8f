/*
 * Builds the warning from its form and refills it on each setMessage call, which does not show the
 * window itself.
 */
#include "gui/widgets/ontopmessage.h"

#include "ui_ontopmessage.h"

#include <QMessageBox>
#include <QStyle>

OnTopMessage::OnTopMessage(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::OnTopMessage>())
{
    m_ui->setupUi(this);
    // Changing the flags hides a visible window, so it is done here, before the first show.
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowStaysOnTopHint |
                   Qt::CustomizeWindowHint);
    // The size derives from the form: 460x240 would become 400x200.
    setFixedSize(size().width() - 60, size().height() - 40);
}

// Defined here because the unique_ptr needs the complete form class to delete it.
OnTopMessage::~OnTopMessage() = default;

void OnTopMessage::setMessage(QString title, QString heading, QString content)
{
    // A message box's style gives the warning icon at message-box size.
    QMessageBox box;
    QStyle *style = box.style();
    const int iconSize = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QIcon icon = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &box);
    // A null icon clears the picture left by an earlier message.
    m_ui->msgIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(iconSize, iconSize));
    setWindowTitle(title);
    m_ui->msgHeading->setText(heading);
    m_ui->msgContent->setText(content);
}
