#include "settings/rosters/lmsmanagement.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/rosters/rostergeneral.h"

#include <memory>

namespace {

QList<LMSEntry> &studentList()
{
    static QList<LMSEntry> list;
    return list;
}

} // namespace

QString LMSManagement::getFileName(unsigned int type)
{
    static const char *const names[] = {"roster.txt",        "gradebook.csv",    "gb_export.csv",
                                        "roster_canvas.csv", "gradesexport.csv", "MoodleRoster.txt",
                                        "sakaigradebook.csv"};
    const QString name = type >= 1 && type <= 7 ? QString::fromLatin1(names[type - 1]) : QString();
    TMQ7_DEBUG() << "LMSManagement::getFileName" << type << name;
    return name;
}

IRoster *LMSManagement::createRoster(unsigned int lmsType, QObject *parent)
{
    // The other types' parsers come with the roster import.
    if (lmsType == 1)
        return new RosterGeneral(parent);
    return nullptr;
}

void LMSManagement::updateLoanClickerStudentList(const QString &coursePath, unsigned int lmsType)
{
    QList<LMSEntry> &list = studentList();
    list.clear();
    const QString fileName = getFileName(lmsType);
    std::unique_ptr<IRoster> roster(createRoster(lmsType));
    if (fileName.isEmpty() || !roster) {
        TMQ7_DEBUG() << "LMSManagement::updateLoanClickerStudentList: no roster reader for type" << lmsType;
        return;
    }
    QString text;
    if (!tallomir::readTextFile(coursePath + QLatin1Char('/') + fileName, &text))
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList parts = roster->parseLine(line);
        if (parts.size() >= 3)
            list.append(LMSEntry(parts.at(0), parts.at(1), parts.at(2)));
    }
}

QList<LMSEntry> LMSManagement::getLoanClickerStudentList()
{
    return studentList();
}
