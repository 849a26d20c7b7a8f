#include "gui/gradebook/freezetablewidget.h"
#include "gui/lms/transmissionreport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

QStringList column(const QTableWidget *table, int c)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, c)->text();
    return texts;
}

QStringList headers(const QTableWidget *table)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

QList<QStringList> rows(int count)
{
    QList<QStringList> list;
    for (int i = 0; i < count; ++i)
        list << QStringList{QStringLiteral("seq%1").arg(i),
                            QStringLiteral("issue %1").arg(i),
                            "C1",
                            "S1",
                            QStringLiteral("st%1").arg(i),
                            QString::number(i + 5)};
    return list;
}

} // namespace

class TestTransmissionReport : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndNumbers();
    void numbersAndScoresSortAsText();
    void emptyListAndSecondUpload();
    void closingEndsTheDisplay();
    void gridCellsSortAsStandardItems();
};

void TestTransmissionReport::rowsAndNumbers()
{
    TransmissionReport report;
    report.errorList = rows(2);
    report.errorList << QStringList{"seq9", "The server returned the following error: 500"};
    QVERIFY(report.fillTable());
    auto *table = report.findChild<QTableWidget *>(QStringLiteral("table"));
    QCOMPARE(headers(table),
             (QStringList{"#", "Transmission Issue", "LMS Course", "Tallomir Session", "Student ID", "Score"}));
    // Initial order: "#" descending; field 0 appears nowhere.
    QCOMPARE(column(table, 0), (QStringList{"2", "1", "0"}));
    QCOMPARE(column(table, 1), (QStringList{"The server returned the following error: 500", "issue 1", "issue 0"}));
    for (int c = 2; c < 6; ++c)
        QCOMPARE(table->item(0, c)->text(), QString());
    QCOMPARE(column(table, 5), (QStringList{"", "6", "5"}));
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < 6; ++c)
            QVERIFY(!table->item(r, c)->text().startsWith(QLatin1String("seq")));
        QCOMPARE(table->rowHeight(r), 30);
    }
}

void TestTransmissionReport::numbersAndScoresSortAsText()
{
    TransmissionReport report;
    report.errorList = rows(12);
    report.fillTable();
    auto *table = report.findChild<QTableWidget *>(QStringLiteral("table"));
    QCOMPARE(column(table, 0), (QStringList{"9", "8", "7", "6", "5", "4", "3", "2", "11", "10", "1", "0"}));
    table->sortItems(5, Qt::AscendingOrder);
    const QStringList scores = column(table, 5);
    QVERIFY(scores.indexOf("10") < scores.indexOf("9"));
}

void TestTransmissionReport::emptyListAndSecondUpload()
{
    TransmissionReport report;
    report.fillTable();
    auto *table = report.findChild<QTableWidget *>(QStringLiteral("table"));
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(headers(table).size(), 6);
    report.errorList = rows(3);
    report.fillTable();
    report.errorList = {QStringList{"1", "only this"}};
    report.fillTable();
    QCOMPARE(column(table, 1), QStringList{"only this"});
}

void TestTransmissionReport::closingEndsTheDisplay()
{
    QWidget parent;
    TransmissionReport report(&parent);
    report.errorList = rows(1);
    int shown = 0;
    for (int how = 0; how < 3; ++how) {
        QTimer::singleShot(0, &report, [&report, &shown, how] {
            if (!report.isVisible())
                return;
            ++shown;
            if (how == 0)
                report.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
            else if (how == 1)
                QTest::keyClick(&report, Qt::Key_Escape);
            else
                report.close();
        });
        report.displayTransmissionReportWindow();
        QVERIFY(!report.isVisible());
    }
    QCOMPARE(shown, 3);
}

// The grid's cells keep QStandardItem's own order.
void TestTransmissionReport::gridCellsSortAsStandardItems()
{
    const QStringList texts{"10", "9", "Ab", "", "2.00", "b", "B", "a1"};
    QStandardItemModel plain;
    QStandardItemModel grid;
    for (const QString &text : texts) {
        plain.appendRow(new QStandardItem(text));
        grid.appendRow(new GradebookTableWidgetItem(text));
    }
    auto order = [](const QStandardItemModel &m) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.item(r)->text();
        return out;
    };
    for (Qt::SortOrder o : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        plain.sort(0, o);
        grid.sort(0, o);
        QCOMPARE(order(grid), order(plain));
    }
    // Numbers in a sort role compare as QStandardItem compares them.
    plain.setSortRole(Qt::UserRole);
    grid.setSortRole(Qt::UserRole);
    for (int r = 0; r < plain.rowCount(); ++r) {
        plain.item(r)->setData(double(r % 3), Qt::UserRole);
        grid.item(r)->setData(double(r % 3), Qt::UserRole);
    }
    plain.sort(0);
    grid.sort(0);
    QCOMPARE(order(grid), order(plain));
}

QTEST_MAIN(TestTransmissionReport)
#include "tst_transmissionreport.moc"
