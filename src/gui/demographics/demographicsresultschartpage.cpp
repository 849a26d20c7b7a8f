#include "gui/demographics/demographicsresultschartpage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

void Ui_DemographicsResultsChartPage::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("DemographicsResultsChartPage"));
    page->resize(400, 300);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    image = new QLabel(page);
    image->setObjectName(QStringLiteral("image"));
    image->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(image);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_DemographicsResultsChartPage::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("DemographicsResultsChartPage", "Form"));
    image->setText(QString());
}

DemographicsResultsChartPage::DemographicsResultsChartPage(const QString &imagePath, QWidget *parent)
    : QWidget(parent), ui(new Ui_DemographicsResultsChartPage)
{
    ui->setupUi(this);
    // The file's contents decide the format; no scaling.
    ui->image->setPixmap(QPixmap(imagePath));
}

DemographicsResultsChartPage::~DemographicsResultsChartPage()
{
    delete ui;
}
