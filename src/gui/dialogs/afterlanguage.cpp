#include "gui/dialogs/afterlanguage.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace {

bool g_held = false;

QList<std::function<void()>> &waiting()
{
    static QList<std::function<void()>> boxes;
    return boxes;
}

} // namespace

namespace tallomir {

void holdBoxesUntilLanguageChosen()
{
    // A start-up forgets what an earlier one in this process left waiting.
    waiting().clear();
    g_held = true;
}

void whenLanguageChosen(std::function<void()> show)
{
    if (g_held)
        waiting().append(std::move(show));
    else
        show();
}

void languageChosen()
{
    if (!g_held)
        return;
    g_held = false;
    const QList<std::function<void()>> boxes = std::move(waiting());
    waiting().clear();
    // After the language change has reached the windows.
    for (const auto &show : boxes)
        QTimer::singleShot(0, QCoreApplication::instance(), show);
}

} // namespace tallomir
