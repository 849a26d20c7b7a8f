#include "gui/dialogs/aboutapp.h"

#include "core/tallomirvariables.h"
#include "ui_aboutapp.h"

#include <QEvent>
#include <QSvgWidget>

#include <algorithm>

static void initAboutResources()
{
    Q_INIT_RESOURCE(aboutapp);
}

AboutApp::AboutApp(TallomirVariables *variables, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::AboutApp>()), m_variables(variables)
{
    initAboutResources();
    m_logo = new QSvgWidget(QStringLiteral(":/Styles/startScreen/tallomir_logo_about.svg"), this);
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() ^ Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("About %1").arg(m_variables->getEditionName()));
    m_logo->move(40, 18);
    m_logo->raise();
    m_ui->topFrame->setStyleSheet(QStringLiteral("QFrame { border: none; background-color: #F7F7F7; }"));
    updateTexts();
    m_ui->copyrightLabel->setStyleSheet(QStringLiteral("QLabel {color: #666666;}"));
    fitToTexts();
}

void AboutApp::fitToTexts()
{
    // The copyright line keeps its designed place and margins; the window
    // widens where the language's line needs more.
    const int margins = 20 + 9;
    const int width = std::max(380, m_ui->copyrightLabel->sizeHint().width() + margins);
    m_ui->copyrightLabel->setGeometry(20, 160, width - margins, 20);
    m_ui->topFrame->resize(width + 11, m_ui->topFrame->height());
    setFixedSize(width, 195);
}

AboutApp::~AboutApp() = default;

void AboutApp::updateTexts()
{
    m_ui->tallomirText->setText(tr("%1 for %2\nVersion %3, Build %4")
                                    .arg(m_variables->getEditionName())
                                    .arg(m_variables->getOsName())
                                    .arg(m_variables->getDisplayVersion())
                                    .arg(m_variables->getBuildNumber()));
    m_ui->tallomirText->adjustSize();
    m_ui->webSiteLabel->setText(
        tr("<a href='%1'>%2</a>").arg(m_variables->getWebSiteUrl()).arg(m_variables->getWebSite()));
    m_ui->webSiteLabel->adjustSize();
}

void AboutApp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // The form's own title is only a placeholder; keep the about title.
        setWindowTitle(tr("About %1").arg(m_variables->getEditionName()));
        updateTexts();
        fitToTexts();
    }
    QWidget::changeEvent(event);
}
