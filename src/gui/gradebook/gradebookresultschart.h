#pragma once

#include <QDialog>
#include <QString>

class TallomirSettings;
namespace Ui {
class GradebookResultsChart;
}

// The stored results chart of one question: the plain picture, or for a
// multiple-choice question with demographic pictures one tab each, the
// course's poll questions first (in their order), newest first within each.
class GradebookResultsChart : public QDialog
{
    Q_OBJECT
public:
    GradebookResultsChart(const QString &chartImage, bool multipleChoice, TallomirSettings *settings,
                          QWidget *parent = nullptr);
    ~GradebookResultsChart() override;

    // The demographic question's identifier in a chart file name: the last
    // "_" part without "ID", after ".jpg" is removed; empty for two parts or fewer.
    static QString getSeedIdFromFileName(const QString &fileName);

private:
    Ui::GradebookResultsChart *form;
    TallomirSettings *m_settings;
};
