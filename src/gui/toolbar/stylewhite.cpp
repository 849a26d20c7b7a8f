/*
 * Loads the six style sheets from the program's resources when the style is constructed, and puts
 * the matching image folder into each.
 */
#include "gui/toolbar/idesignstyle.h"

#include <QFile>

// Q_INIT_RESOURCE must not be used inside a namespace, so the function in tallomir goes through
// this global one.
static void initToolbarStyleResources()
{
    Q_INIT_RESOURCE(toolbarstyles);
}

void tallomir::initToolbarResources()
{
    initToolbarStyleResources();
}

StyleWhite::StyleWhite()
{
    tallomir::initToolbarResources();
    const QString large = QStringLiteral(":/Styles/White/Large/");
    const QString small = QStringLiteral(":/Styles/White/Small/");
    toolbarStyleSheet = loadSheet(QStringLiteral(":/Styles/White/toolbar-style.qss"), large);
    miniToolbarStyleSheet = loadSheet(QStringLiteral(":/Styles/White/minitoolbar-style.qss"), small);
    sppToolbarStyleSheet = loadSheet(QStringLiteral(":/Styles/White/spp-toolbar-style.qss"), large);
    sppMiniToolbarStyleSheet = loadSheet(QStringLiteral(":/Styles/White/spp-minitoolbar-style.qss"), small);
    mainWindowStyleSheet = loadSheet(QStringLiteral(":/Styles/mainWin-style.qss"), QStringLiteral(":/Styles/"));
    loanClickerStyleSheet = loadSheet(QStringLiteral(":/Styles/loanClicker-style.qss"), QStringLiteral(":/Styles/"));
}

QString StyleWhite::loadSheet(const QString &resource, const QString &imageFolder)
{
    QFile file(resource);
    // A missing resource gives an empty sheet, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    // The text ends at the first zero byte, if there is one; the rest is dropped.
    const int zero = bytes.indexOf('\0');
    QString sheet = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    sheet.replace(QStringLiteral("<StylePath>"), imageFolder);
    return sheet;
}
