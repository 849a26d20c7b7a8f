#include "sessionfiles/exportwriter.h"

#include "sessionfiles/csvfilehandler.h"
#include "sessionfiles/dlexportdata.h"

namespace tallomir::exporting {

ExportResult writeExportFile(DLExportData &data, unsigned int lmsType, const QString &path,
                             const QMap<int, QStringList> &selected, int entryMode, int pointsType)
{
    // The cells get their texts here; an absence is the LMS type's blank cell.
    DLExportData::GradeTable table;
    const QString blank = data.blankScore();
    bool written = false;
    switch (lmsType) {
    case 0: // no LMS chosen yet: the general table
    case 1:
        data.getExportData(table, selected, true, true, true, true, entryMode, pointsType);
        written = CsvFileHandler::writeOutData(path, table.toText(blank));
        break;
    case 3:
        data.getLmsExportData(table, selected, true, true, true, true, entryMode, pointsType);
        written = CsvFileHandler::writeOutData(path, table.toText(blank));
        break;
    case 6:
        data.getExportData(table, selected, true, true, true, true, entryMode, pointsType);
        written = CsvFileHandler::writeOutDataWithoutDoubleQuote(path, table.toText(blank), QStringLiteral("\t"));
        break;
    case 2:
    case 4:
    case 5:
    case 7:
        data.getLmsExportData(table, selected, true, true, true, true, entryMode, pointsType);
        written = CsvFileHandler::writeOutDataWithoutDoubleQuote(path, table.toText(blank), QStringLiteral(","));
        break;
    default:
        return ExportResult::UnknownType;
    }
    return written ? ExportResult::Written : ExportResult::WriteFailed;
}

} // namespace tallomir::exporting
