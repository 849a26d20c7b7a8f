/*
 * Fits windows and tables to their current texts. fixSizeForTexts reads the size hints, so
 * remeasureForNewTexts and showColumnsWhole must have run before it.
 */
#include "gui/widgets/fixedsize.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace tallomir {

void fixSizeForTexts(QWidget *window, const QSize &designed)
{
    if (QLayout *layout = window->layout())
        layout->activate();
    // The designed size is a floor for each side: 400x300 with a hint of 450x280 gives 450x300.
    QSize size = designed.expandedTo(window->sizeHint());
    // Wrapped texts are as tall as the width leaves them.
    if (window->hasHeightForWidth())
        size.setHeight(std::max(size.height(), window->heightForWidth(size.width())));
    window->setFixedSize(size);
}

void remeasureForNewTexts(QWidget *window)
{
    for (QComboBox *combo : window->findChildren<QComboBox *>()) {
        // A new policy drops the width measured before; the box keeps its own.
        const QComboBox::SizeAdjustPolicy policy = combo->sizeAdjustPolicy();
        // Setting the policy already in effect would do nothing, so the box switches to a
        // different one and back.
        combo->setSizeAdjustPolicy(policy == QComboBox::AdjustToContents ? QComboBox::AdjustToContentsOnFirstShow
                                                                         : QComboBox::AdjustToContents);
        combo->setSizeAdjustPolicy(policy);
    }
    // Nested layouts keep their own cached hints, so all are invalidated before the window's
    // layout is activated.
    for (QLayout *layout : window->findChildren<QLayout *>())
        layout->invalidate();
    if (QLayout *layout = window->layout())
        layout->activate();
}

void showColumnsWhole(QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    const int last = header->count() - 1;
    if (last < 0)
        return;
    int needed = 0;
    for (int column = 0; column < last; ++column) {
        table->resizeColumnToContents(column);
        needed += header->sectionSize(column);
    }
    // The last column is measured but not resized. The cast is needed because QTableView makes
    // sizeHintForColumn protected, while the base class has it public.
    needed +=
        std::max(static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(last), header->sectionSizeHint(last));
    // Adds both frame edges and room for a vertical scroll bar: columns of 300, a frame of 1 and a
    // bar of 16 give 318.
    needed += 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    table->setMinimumWidth(needed);
}

} // namespace tallomir
