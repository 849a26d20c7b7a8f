/*
 * Maps a question type code to its translated display name, or to a null string for an unlisted
 * code.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tallomir::reportdata {

// The display name of a question type, as the gradebook shows it.
inline QString questionTypeName(const QString &type)
{
    // Codes match case-sensitively, so "mc" yields nothing. The macro only marks the literals for
    // extraction; translate() looks them up at each call, so a newly installed translator takes
    // effect.
    const char *text = type == QLatin1String("MC")        ? QT_TRANSLATE_NOOP("GradebookWindow", "Multiple Choice")
                       : type == QLatin1String("NU")      ? QT_TRANSLATE_NOOP("GradebookWindow", "Numeric")
                       : type == QLatin1String("AN")      ? QT_TRANSLATE_NOOP("GradebookWindow", "Short Answer")
                       : type == QLatin1String("LA")      ? QT_TRANSLATE_NOOP("GradebookWindow", "Long Answer")
                       : type == QLatin1String("AN_QUIZ") ? QT_TRANSLATE_NOOP("GradebookWindow", "Self Paced Polling")
                                                          : nullptr;
    return text ? QCoreApplication::translate("GradebookWindow", text) : QString();
}

} // namespace tallomir::reportdata
