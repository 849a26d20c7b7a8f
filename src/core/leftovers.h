#pragma once

#include <QString>

namespace tallomir {

// Removes the temporary files that an atomic write interrupted between its
// temporary file and the rename leaves in a folder: "<name>.XXXXXX" (six
// letters or digits) beside an existing file "<name>". Returns how many went.
int removeAtomicWriteLeftovers(const QString &folder);

// Removes the hidden ".newcourse-*" folders that an interrupted course
// creation leaves in the Classes folder. Returns how many went.
int removeCourseCreationLeftovers(const QString &classesFolder);

} // namespace tallomir
