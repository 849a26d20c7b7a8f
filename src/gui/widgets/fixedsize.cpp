#include "gui/widgets/fixedsize.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace tallomir {

void fixSizeForTexts(QWidget *window, const QSize &designed)
{
    if (QLayout *layout = window->layout())
        layout->activate();
    QSize size = designed.expandedTo(window->sizeHint());
    // Wrapped texts are as tall as the width leaves them.
    if (window->hasHeightForWidth())
        size.setHeight(std::max(size.height(), window->heightForWidth(size.width())));
    window->setFixedSize(size);
}

} // namespace tallomir
