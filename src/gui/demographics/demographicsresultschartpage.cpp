#include "gui/demographics/demographicsresultschartpage.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

DemographicsResultsChartPage::DemographicsResultsChartPage(const QString &imagePath, QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DemographicsResultsChartPage"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    image = new QLabel(this);
    image->setObjectName(QStringLiteral("image"));
    image->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(image);
    image->setPixmap(QPixmap(imagePath));
}
