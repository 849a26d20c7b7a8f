#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The page's form, built in code.
class Ui_DemographicsResultsChartPage
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *image = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
};

// One tab page of a stored results chart: the picture at its own size,
// centred; a file that does not read leaves the page empty.
class DemographicsResultsChartPage : public QWidget
{
    Q_OBJECT
public:
    explicit DemographicsResultsChartPage(const QString &imagePath, QWidget *parent = nullptr);
    ~DemographicsResultsChartPage() override;

    Ui_DemographicsResultsChartPage *form() const { return ui; }

private:
    Ui_DemographicsResultsChartPage *ui;
};
