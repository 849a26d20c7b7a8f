#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One tab page of a stored results chart: the picture at its own size,
// centred; a file that does not read leaves the page empty.
class DemographicsResultsChartPage : public QWidget
{
    Q_OBJECT
public:
    explicit DemographicsResultsChartPage(const QString &imagePath, QWidget *parent = nullptr);

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *image = nullptr;
};
