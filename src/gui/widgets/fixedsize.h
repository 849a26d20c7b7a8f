#pragma once

#include <QSize>

class QTableView;
class QWidget;

namespace tallomir {

// A window of fixed size keeps the size it was designed with, or grows to
// what its layout needs for the texts of the language in effect, so that no
// text is cut. Run again after a language change.
void fixSizeForTexts(QWidget *window, const QSize &designed);

// After a language change, the window measures its new texts again: a
// combo box keeps the width of the entries it first measured, and a page
// hidden behind a tab does not tell its window that its texts have grown.
// Run once every widget of the window has its new texts.
void remeasureForNewTexts(QWidget *window);

// The table's cells show whole: each column but the last as wide as its
// widest cell or title, and the table at least as wide as all of them with
// the last. Its window's fixed size is then fitted again.
void showColumnsWhole(QTableView *table);

} // namespace tallomir
