/*
 * Shows the stored chart picture of one question in a dialog, either alone or beside one tab per
 * demographic picture. The constructor does nearly all the work: it finds the sibling pictures by
 * file name, orders them by the configured seed IDs with the help of getSeedIdFromFileName, looks
 * up their titles and fills the tabs. Afterwards the buttons just close the dialog.
 */
#include "gui/gradebook/gradebookresultschart.h"

#include "gui/demographics/demographicsresultschartpage.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "ui_gradebookresultschart.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPixmap>
#include <QToolButton>

GradebookResultsChart::GradebookResultsChart(const QString &chartImage, bool multipleChoice, TallomirSettings *settings,
                                             QWidget *parent)
    : QDialog(parent), form(new Ui::GradebookResultsChart), m_settings(settings)
{
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    form->setupUi(this);
    form->imageLabel->setPixmap(QPixmap(chartImage));

    DemographicsSettings demographics(m_settings);
    const QStringList seeds = demographics.getPollSeedIds().split(QLatin1Char(','));

    const QFileInfo chart(chartImage);
    // The part before the first dot names the question: for "Q3.jpg" the filter is "Q3_*.jpg".
    const QString filter = chart.fileName().section(QLatin1Char('.'), 0, 0).trimmed() + QStringLiteral("_*.jpg");
    QDir folder(chart.absolutePath());
    folder.setNameFilters(QStringList(filter));
    folder.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    folder.setSorting(QDir::Time);
    // With an empty path the filter would be "_*.jpg", tied to no question, so the list stays
    // empty.
    const QStringList files = chartImage.isEmpty() ? QStringList() : folder.entryList();

    QStringList ordered;
    QStringList identifiers;
    // Seeds form the outer loop, so their order decides the tabs, and the inner loop keeps the
    // folder's time order within a seed.
    for (const QString &seed : seeds) {
        for (const QString &file : files) {
            const QString id = getSeedIdFromFileName(file.trimmed()).trimmed();
            if (id == seed.trimmed()) {
                identifiers.append(id);
                ordered.append(file);
            }
        }
    }
    for (const QString &file : files) {
        const QString id = getSeedIdFromFileName(file.trimmed()).trimmed();
        // Pictures whose ID is not among the seeds follow here; those without an ID get no tab.
        if (!id.isEmpty() && !ordered.contains(file)) {
            identifiers.append(id);
            ordered.append(file);
        }
    }

    QMap<QString, QString> titles = demographics.getQuestionTitle(identifiers);
    for (auto it = titles.begin(); it != titles.end(); ++it)
        it.value() = it.value().trimmed();

    if (multipleChoice && !files.isEmpty()) {
        form->imageLabel->hide();
        form->tabWidget->show();
        form->tabWidget->clear();
        form->tabWidget->insertTab(0, new DemographicsResultsChartPage(chartImage, form->tabWidget), tr("Responses"));
        for (const QString &file : ordered) {
            const QString id = getSeedIdFromFileName(file).trimmed();
            const QString title = titles.value(id);
            // A picture without a known title still gets its tab, with an empty caption.
            form->tabWidget->addTab(new DemographicsResultsChartPage(folder.absoluteFilePath(file), form->tabWidget),
                                    title.isEmpty() ? QString() : tr(title.toUtf8().constData()));
        }
        for (QToolButton *button : form->tabWidget->findChildren<QToolButton *>())
            button->setAutoFillBackground(true);
        form->tabWidget->setCurrentIndex(0);
    } else {
        form->imageLabel->show();
        form->tabWidget->hide();
    }
    connect(form->buttonBox, &QDialogButtonBox::accepted, this, &QWidget::close);
    connect(form->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
}

GradebookResultsChart::~GradebookResultsChart()
{
    delete form;
}

QString GradebookResultsChart::getSeedIdFromFileName(const QString &fileName)
{
    QString name = fileName;
    name.remove(QStringLiteral(".jpg"), Qt::CaseSensitive);
    const QStringList parts = name.split(QLatin1Char('_'));
    // "Q3_1_ID42.jpg" has three parts and gives "42"; "Q3_ID42.jpg" has two and gives an empty
    // string.
    if (parts.size() <= 2)
        return QString();
    QString last = parts.last();
    last.remove(QStringLiteral("ID"), Qt::CaseSensitive);
    return last;
}
