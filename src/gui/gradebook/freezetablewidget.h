#pragma once

#include <QProxyStyle>
#include <QStandardItem>
#include <QStyledItemDelegate>
#include <QTableView>

// The gradebook grid: a table view with a second view laid over column 0, so
// the names stay in place while the session columns scroll sideways.
class FreezeTableWidget : public QTableView
{
    Q_OBJECT

public:
    explicit FreezeTableWidget(QAbstractItemModel *model);
    ~FreezeTableWidget() override;

    QTableView *frozenColumnView = nullptr;

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

public slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);

private:
    void initFrozenColumn();
    void updateFrozenGeometry();
};

// Draws horizontal header labels as small rich-text documents (line feeds
// become line breaks) and sizes the sections to fit them. Owns its base
// style, a fresh default style, never the application's.
class HeaderStyle : public QProxyStyle
{
public:
    HeaderStyle();
    ~HeaderStyle() override = default;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
};

// Paints icons at the top of their cells; otherwise the standard delegate.
class MyStyledItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~MyStyledItemDelegate() override = default;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The grid keeps its marks in English, which the reports compare; they
    // show in the language in effect.
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};

// The item class of every gradebook cell.
class GradebookTableWidgetItem : public QStandardItem
{
public:
    GradebookTableWidgetItem() = default;
    explicit GradebookTableWidgetItem(const QString &text) : QStandardItem(text) {}
    GradebookTableWidgetItem(const GradebookTableWidgetItem &other) = default;
    ~GradebookTableWidgetItem() override = default;
    bool operator<(const QStandardItem &other) const override { return QStandardItem::operator<(other); }
};
