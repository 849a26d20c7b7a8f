#include "sessionfiles/exportwriter.h"

#include "core/besideevents.h"
#include "sessionfiles/csvfilehandler.h"
#include "sessionfiles/dlexportdata.h"

namespace tallomir::exporting {

ExportResult writeExportFile(DLExportData &data, unsigned int lmsType, const QString &path,
                             const QMap<int, QStringList> &selected, int entryMode, int pointsType)
{
    // The cells get their texts here; an absence is the LMS type's blank cell.
    DLExportData::GradeTable table;
    const QString blank = data.blankScore();
    enum class Writer { Quoted, Tabs, Commas } writer;
    switch (lmsType) {
    case 0: // no LMS chosen yet: the general table
    case 1:
        data.getExportData(table, selected, true, true, true, true, entryMode, pointsType);
        writer = Writer::Quoted;
        break;
    case 3:
        data.getLmsExportData(table, selected, true, true, true, true, entryMode, pointsType);
        writer = Writer::Quoted;
        break;
    case 6:
        data.getExportData(table, selected, true, true, true, true, entryMode, pointsType);
        writer = Writer::Tabs;
        break;
    case 2:
    case 4:
    case 5:
    case 7:
        data.getLmsExportData(table, selected, true, true, true, true, entryMode, pointsType);
        writer = Writer::Commas;
        break;
    default:
        return ExportResult::UnknownType;
    }
    // The texts and the file come from the table alone: made on a thread of
    // their own while the windows handle their events (no input, so no
    // command starts meanwhile).
    bool written = false;
    tallomir::runBesideEvents(
        [&] {
            const QMap<int, QStringList> texts = table.toText(blank);
            if (writer == Writer::Quoted)
                written = CsvFileHandler::writeOutData(path, texts);
            else
                written = CsvFileHandler::writeOutDataWithoutDoubleQuote(
                    path, texts, writer == Writer::Tabs ? QStringLiteral("\t") : QStringLiteral(","));
        },
        tallomir::UserInput::Held);
    return written ? ExportResult::Written : ExportResult::WriteFailed;
}

} // namespace tallomir::exporting
