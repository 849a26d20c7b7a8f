/*
 * Keeps the first gradebook column in place by laying a second table view over it. Both views show
 * the same model; signals carry the width of column 0, the row heights and the vertical scroll
 * position across, so the rows line up. The header style renders labels as HTML and measures them
 * with the same document setup, and the delegate translates certain cell texts for display only.
 */
#include "gui/gradebook/freezetablewidget.h"

#include "model/rosterstudent.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextDocument>

FreezeTableWidget::FreezeTableWidget(QAbstractItemModel *model)
{
    // The model has to be set first, since initFrozenColumn hands it to the second view and asks
    // for its column count.
    setModel(model);
    // A widget does not own the style set on it; the grid keeps both.
    auto *gridStyle = new HeaderStyle;
    gridStyle->setParent(this);
    horizontalHeader()->setStyle(gridStyle);
    frozenColumnView = new QTableView(this);
    auto *frozenStyle = new HeaderStyle;
    frozenStyle->setParent(this);
    frozenColumnView->horizontalHeader()->setStyle(frozenStyle);
    initFrozenColumn();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionHeight);
    // The two scroll bars drive each other. This does not loop, because setValue emits nothing
    // when the value is unchanged.
    connect(frozenColumnView->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozenColumnView->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

FreezeTableWidget::~FreezeTableWidget()
{
    delete frozenColumnView;
}

void FreezeTableWidget::initFrozenColumn()
{
    const auto common = [](QTableView *view) {
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(true);
        view->setAlternatingRowColors(true);
        view->verticalHeader()->hide();
        view->setSortingEnabled(false);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    };
    common(this);
    frozenColumnView->setModel(model());
    frozenColumnView->verticalHeader()->hide();
    frozenColumnView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The overlay must lie above the viewport, or the grid's own cells would cover it.
    viewport()->stackUnder(frozenColumnView);
    frozenColumnView->setStyleSheet(QStringLiteral("QTableView { border: none;}"));
    for (int col = 1; col < model()->columnCount(); ++col)
        frozenColumnView->setColumnHidden(col, true);
    frozenColumnView->setColumnWidth(0, columnWidth(0));
    common(frozenColumnView);
    frozenColumnView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenColumnView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenColumnView->show();
    updateFrozenGeometry();
    setHorizontalScrollMode(ScrollPerPixel);
    // Both views scroll vertically by pixel, so a value copied from one scroll bar means the same
    // offset in the other.
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    frozenColumnView->setVerticalScrollMode(ScrollPerPixel);
}

// Adds the header's height to the viewport's, so the overlay covers the heading of column 0 as
// well as its cells.
void FreezeTableWidget::updateFrozenGeometry()
{
    frozenColumnView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                                  viewport()->height() + horizontalHeader()->height());
}

void FreezeTableWidget::updateSectionWidth(int logicalIndex, int /*oldSize*/, int newSize)
{
    if (logicalIndex != 0)
        return;
    // Column 0 never takes more than the grid's width less 100 pixels.
    int widthToUse = newSize;
    // With a grid 600 pixels wide, 501 is cut to 500 while 500 passes. setColumnWidth makes the
    // header emit sectionResized again, and that nested call goes no deeper because 500 is below
    // the threshold of 501.
    if (newSize >= width() - 99) {
        widthToUse = width() - 100;
        setColumnWidth(0, widthToUse);
    }
    frozenColumnView->setColumnWidth(0, widthToUse);
    updateFrozenGeometry();
}

void FreezeTableWidget::updateSectionHeight(int logicalIndex, int /*oldSize*/, int newSize)
{
    frozenColumnView->setRowHeight(logicalIndex, newSize);
}

void FreezeTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

// Moving left can land on a cell that lies under the frozen column. The grid then scrolls back by
// the hidden part: with the cell at x 60 and a frozen width of 100, the scroll value drops by 40
// and the cell starts right beside the frozen column.
QModelIndex FreezeTableWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() > 0) {
        const int x = visualRect(current).topLeft().x();
        const int frozenWidth = frozenColumnView->columnWidth(0);
        if (x < frozenWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - frozenWidth);
    }
    return current;
}

// Column 0 stays in view through the overlay, so requests for it are ignored, including any
// vertical scrolling they would cause.
void FreezeTableWidget::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

namespace {

// The cast is valid only for header options, so both callers test the element or contents type
// first. The page is as wide as the section, so long labels wrap; without a header the width is
// 100.
void prepareHeaderDocument(QTextDocument &document, const QStyleOption *option, const QHeaderView *header)
{
    const auto *headerOption = static_cast<const QStyleOptionHeader *>(option);
    QString text = headerOption->text;
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    document.setPageSize(QSizeF(header ? header->sectionSize(headerOption->section) : 100, 500));
    document.setHtml(text);
}

} // namespace

namespace {

// A fresh instance of the application's style: a proxy owns its base style.
QStyle *newDefaultStyle()
{
    QStyle *style = QApplication::style() ? QStyleFactory::create(QApplication::style()->objectName()) : nullptr;
    return style ? style : QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

HeaderStyle::HeaderStyle() : QProxyStyle(newDefaultStyle()) {}

void HeaderStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element != CE_HeaderLabel) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto *header = qobject_cast<const QHeaderView *>(widget);
    QTextDocument document;
    prepareHeaderDocument(document, option, header);
    painter->save();
    const int section = static_cast<const QStyleOptionHeader *>(option)->section;
    // The document draws from its own origin, so the painter is moved to the section's left edge;
    // save and restore keep that shift from affecting later drawing.
    painter->translate(header ? header->sectionViewportPosition(section) : option->rect.x(), 0);
    document.drawContents(painter);
    painter->restore();
}

QSize HeaderStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                    const QWidget *widget) const
{
    if (type != CT_HeaderSection)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    QTextDocument document;
    prepareHeaderDocument(document, option, qobject_cast<const QHeaderView *>(widget));
    const QSizeF laidOut = document.documentLayout()->documentSize();
    return QSize(qRound(laidOut.width()), qRound(laidOut.height()));
}

QString MyStyledItemDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString text = value.toString();
    // Only a match of the whole cell text is translated; the model keeps the original.
    if (text == tallomir::gradebook::viewText())
        return QCoreApplication::translate("GradebookWindow", "View");
    if (text == tallomir::gradebook::unknownVornUser())
        return QCoreApplication::translate("GradebookWindow", "Unknown VORN User");
    return QStyledItemDelegate::displayText(value, locale);
}

void MyStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The option is const, so the alignment is changed in a copy.
    QStyleOptionViewItem copy(option);
    copy.decorationAlignment = Qt::AlignTop;
    QStyledItemDelegate::paint(painter, copy, index);
}
