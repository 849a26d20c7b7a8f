#pragma once

#include <QString>

class QUrl;
class QWidget;
class TallomirVariables;

namespace tallomir {

// Opens the address with the desktop's program for it; when there is none,
// a message names the address instead of nothing happening.
bool openAddress(const QUrl &url, QWidget *parent);

// The maker's pages the windows' Help menus open; the site comes from the
// identity. openMakerPage passes the address through the main window's
// translation table, so a translation can name another page.
QString helpSiteAddress(const TallomirVariables &variables);
QString supportPageAddress(const TallomirVariables &variables);
QString downloadsPageAddress(const TallomirVariables &variables);
QString videosPageAddress(const TallomirVariables &variables);
bool openMakerPage(const QString &address, QWidget *parent);
// Opens UserGuide.pdf of the program folder when one is given and holds it,
// else that of the working folder when it is there.
bool openUserGuide(QWidget *parent, const QString &programFolder = QString());

} // namespace tallomir
