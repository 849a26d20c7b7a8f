#pragma once

#include <QString>

// The style sheets of the program's own windows: the four toolbar sheets, the
// main window's and the loan dialog's. Each getter hands out a copy.
class IDesignStyle
{
public:
    virtual ~IDesignStyle() = default;
    virtual QString getToolbarStyleSheet() { return toolbarStyleSheet; }
    virtual QString getMiniToolbarStyleSheet() { return miniToolbarStyleSheet; }
    virtual QString getSppToolbarStyleSheet() { return sppToolbarStyleSheet; }
    virtual QString getSppMiniToolbarStyleSheet() { return sppMiniToolbarStyleSheet; }
    virtual QString getMainWindowStyleSheet() { return mainWindowStyleSheet; }
    virtual QString getLoanClickerStyleSheet() { return loanClickerStyleSheet; }

protected:
    QString toolbarStyleSheet;
    QString miniToolbarStyleSheet;
    QString sppToolbarStyleSheet;
    QString sppMiniToolbarStyleSheet;
    QString mainWindowStyleSheet;
    QString loanClickerStyleSheet;
};

// The one style of the program: the sheets from the resources, each pointed
// at the folder of its images.
class StyleWhite : public IDesignStyle
{
public:
    StyleWhite();

    // Reads one sheet from the resources with "<StylePath>" replaced by
    // imageFolder; empty when the resource cannot be opened.
    static QString loadSheet(const QString &resource, const QString &imageFolder);
};

namespace tallomir {
// Registers the toolbar's style sheets and images (safe to call again).
void initToolbarResources();
} // namespace tallomir
