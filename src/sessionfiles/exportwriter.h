#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class DLExportData;

namespace tallomir::exporting {

enum class ExportResult { Written, UnknownType, WriteFailed };

// Builds the export table that an LMS type's grade import takes and writes it
// with that type's writer: General (and 0) and Blackboard quoted, Moodle the
// general table without unregistered remotes, tab-separated, the others bare
// with commas. A type above 7 writes nothing. Called on the GUI thread, the
// thread handles its events (user input held) while the file is written.
ExportResult writeExportFile(DLExportData &data, unsigned int lmsType, const QString &path,
                             const QMap<int, QStringList> &selected, int entryMode, int pointsType);

} // namespace tallomir::exporting
