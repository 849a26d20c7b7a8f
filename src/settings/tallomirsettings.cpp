/*
 * Holds the settings of the current course as pairs of a typed value and the text that config.csv
 * stores, both found by setting number. Loading runs from readRecords through the key table and
 * the validation patterns to applyLoaded, which turns file texts into setter arguments; saving
 * writes the stored texts back. A course switch must record the path, pick a free session name,
 * reset to defaults and then load, in that order. Keys outside the table are carried along by name
 * so that saving does not lose them. The firmware version lives in separate maps and goes to the
 * global file.
 */
#include "settings/tallomirsettings.h"

#include "core/fatalexit.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/instructorregistrationhook.h"
#include "settings/lmstypes.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// The session and course names live in namedValues beside unrecognised keys from config.csv. Code
// that clears or loads that map has to spare these two.
const QString kSessionNameKey = QStringLiteral("SESSIONNAME");
const QString kCourseNameKey = QStringLiteral("COURSENAME");
// The path is kept in applicationValues, which the export does not write, so it stays out of
// config.csv.
const QString kCoursePathKey = QStringLiteral("tallomir/session/current_course_path");
// Lower case is enough here, because validateWithRetry tries a value such as "TRUE" again as
// "true".
const QString kBoolPattern = QStringLiteral("(true|false)");
// Largest countdown whose "mm:ss" text still matches the Timer pattern.
constexpr unsigned int kTimerCap = 99 * 60 + 59;

// A static inside the function is created on first use and shared by all instances. An empty
// function means that no replacement clock is set.
std::function<QDateTime()> &clockRef()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime now()
{
    return clockRef() ? clockRef()() : QDateTime::currentDateTime();
}

// Pads to the two digits the Timer pattern asks for: 5 gives "05", 42 stays "42".
QString twoDigits(unsigned int value)
{
    return value <= 9 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

// One line of config.csv: both fields quoted, inner quotes doubled.
QString settingsLine(const QString &key, const QString &value)
{
    QString k = key;
    QString v = value;
    // Undone in readRecords. A value a"b is written as "a""b", so a lone quote can still mark the
    // end of the field.
    k.replace(QLatin1Char('"'), QLatin1String("\"\""));
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + k + QStringLiteral("\",\"") + v + QStringLiteral("\"\n");
}

// Matches a whole record: a quoted word, a comma and a quoted value in which a quote may appear
// only doubled. The value part also accepts line breaks, which readRecords relies on when it joins
// lines. With Unicode properties on, \w takes letters beyond ASCII in the key.
const QRegularExpression &quotedRecord()
{
    static const QRegularExpression re(QStringLiteral("\\A\"(\\w+)\",\"((?:[^\"]|\"\")*)\"\\z"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Lines written by earlier versions: quotes around the value optional,
// nothing escaped.
bool olderLine(const QString &line, QString *key, QString *value)
{
    // The key must be quoted and the value needs at least one character, so "NumSig",5 is accepted
    // and a line ending at the comma is not.
    QRegExp pattern(QStringLiteral("\"\\w+\",\"?.+\"?"));
    if (!pattern.exactMatch(line))
        return false;
    // With nothing escaped, a comma is a plain separator: the first piece is the key, the second
    // the value, and later pieces are not used.
    QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (QString &part : parts)
        part.remove(QLatin1Char('"'));
    *key = parts.value(0);
    *value = parts.value(1);
    return true;
}

} // namespace

// Builds a usable object before any course is chosen. The first session name cannot clash, since
// there is no course path yet. The setters called by setDefaults do not consult the key table, so
// the table may follow them. The poll file comes last because its values must win over the
// defaults.
TallomirSettings::TallomirSettings(TallomirVariables *variables, QObject *parent)
    : QObject(parent),
      variables(variables),
      configFileName(QStringLiteral("config.csv")),
      globalConfigFileName(QStringLiteral("global_config.csv")),
      pollConfigFileName(QStringLiteral("poll_config.xml")),
      sessionDataFolderName(QStringLiteral("SessionData")),
      scanTime(3),
      gradebookShown(false),
      defaultCms(1),
      registrationHook(nullptr),
      lmsChanged(false),
      instructorRemoteChanged(false),
      adminWizardPresent(false)
{
    namedValues.insert(kSessionNameKey, createSessionName());
    setDefaults();
    buildKeyTable();
    QFile pollFile(QStringLiteral("./Resources/") + pollConfigFileName);
    loadPollConfig(pollFile);
}

// setDefaults may have handed this object to the global settings. That pointer must not outlive
// it, but a different object registered since then is left in place.
TallomirSettings::~TallomirSettings()
{
    if (clsGlobalSettingsXml::getSettings() == this)
        clsGlobalSettingsXml::setSettings(nullptr);
}

// Keeps three maps in step: number to pattern, number to key for writing, and key to number for
// reading. A repeated number or key would replace the earlier entry.
void TallomirSettings::registerSetting(const int &number, const QString &key, const QRegExp &pattern)
{
    validators.insert(number, pattern);
    keyById.insert(number, key);
    idByKey.insert(key, number);
}

// Defines which keys are recognised and which texts they may hold. Key spelling is matched exactly
// on loading, mixed case included. A pattern describes the file text, not the value in memory, so
// a change here has to agree with both applyLoaded and the setter.
void TallomirSettings::buildKeyTable()
{
    const auto sensitive = [this](int number, const char *key, const QString &pattern) {
        registerSetting(number, QString::fromLatin1(key), QRegExp(pattern, Qt::CaseSensitive));
    };
    // Needed where the listed words hold capitals but any spelling is welcome: "MAX" must match
    // (Max|Sum), and a retry in lower case would not help a case-sensitive pattern.
    const auto insensitive = [this](int number, const char *key, const QString &pattern) {
        registerSetting(number, QString::fromLatin1(key), QRegExp(pattern, Qt::CaseInsensitive));
    };
    // Takes an optional sign and an optional whole part: "1", ".5" and "-1.25" match, "1." does
    // not.
    const QString points = QStringLiteral("^[-+]?[0-9]*\\.?[0-9]+$");
    const QString digits = QStringLiteral("\\d+");
    const QString anyText = QStringLiteral(".+");
    // Escaping turns + and ? into plain characters but leaves hyphens alone, so 0-9 and A-Z remain
    // ranges. The message may be empty and has at most eight characters; lower-case letters do not
    // match.
    const QString welcome =
        QLatin1Char('[') + QRegExp::escape(QStringLiteral("0-9A-Z +=?_-")) + QStringLiteral("]{0,8}");
    const QString lmsMap =
        QLatin1Char('[') + QRegExp::escape(QStringLiteral("0-9A-Z += ?_-|&:()")) + QStringLiteral("]{0,8}");

    sensitive(TimerMode, "TimerMode", QStringLiteral("Up|Down"));
    // Two digits on each side of the colon; kTimerCap keeps setTimer within this form.
    sensitive(Timer, "Timer", QStringLiteral("\\d\\d:\\d\\d"));
    sensitive(InstructorRemote, "InstructorRemote", QStringLiteral("[0-9A-Fa-f]{8,8}"));
    sensitive(Frequency1, "Frequency1", QStringLiteral("[a-dA-D]"));
    sensitive(Frequency2, "Frequency2", QStringLiteral("[a-dA-D]"));
    // Wider than what has a meaning: applyLoaded knows -1 to 3 and ignores other digits.
    sensitive(FrequencyAlert, "FrequencyAlert", QStringLiteral("-?\\d"));
    insensitive(SessionPoints, "SessionPoints", QStringLiteral("(Max|Sum)"));
    sensitive(PerformanceMaxPoints, "PerformanceMaxPoints", points);
    sensitive(ParticipationPoints, "ParticipationPoints", points);
    sensitive(PerformanceAnyChoice, "PerformanceAnyChoice", points);
    sensitive(PerformanceCorrectChoice, "PerformanceCorrectChoice", points);
    insensitive(ResultsMC, "ResultsMC", QStringLiteral("(Color|MonoChrome)"));
    sensitive(ParticipationRequirement, "ParticipationRequirement", QStringLiteral("\\d"));
    sensitive(BaseMc, "basemc", QStringLiteral("(num|perc|numandperc)"));
    // The texts 0, 1 and 2 are list positions, not seconds; applyLoaded turns them into 2, 5 and
    // 10.
    sensitive(BaseMultiple, "BaseMultiple", QStringLiteral("[0-2]"));
    sensitive(BaseNum, "basenum", QStringLiteral("(num|perc)"));
    sensitive(BaseNum2, "BaseNum2", QStringLiteral("[0-2]"));
    // A position again, one less than the count it stands for.
    sensitive(BaseNum1, "BaseNum1", QStringLiteral("[0-4]"));
    sensitive(BaseAlpha, "basealpha", QStringLiteral("(num|perc)"));
    sensitive(BaseAlpha2, "BaseAlpha2", QStringLiteral("[0-2]"));
    sensitive(BaseAlpha1, "BaseAlpha1", QStringLiteral("[0-4]"));
    sensitive(CommandBarTop, "CommandBarTop", digits);
    sensitive(CommandBarLeft, "CommandBarLeft", digits);
    sensitive(GraphWidth, "GraphWidth", digits);
    sensitive(GraphHeight, "GraphHeight", digits);
    sensitive(GraphTop, "GraphTop", digits);
    sensitive(GraphLeft, "GraphLeft", digits);
    sensitive(WelcomeMessage, "WelcomeMessage", welcome);
    insensitive(ResultsNum, "ResultsNum", QStringLiteral("(distributed|categorized)"));
    sensitive(NumSig, "NumSig", QStringLiteral("[0-7]"));
    // The file holds the number of bins less three, so 0 to 7 covers 3 to 10 bins.
    sensitive(NumBins, "NumBins", QStringLiteral("([0-7])"));
    sensitive(ShowStandardDeviation, "ShowStandardDeviation", kBoolPattern);
    sensitive(AlphaSig, "AlphaSig", digits);
    sensitive(Cms, "CMS", QStringLiteral("(General|ANGEL|CANVAS|D2L|MOODLE|SAKAI|BB80|BB73|BB)"));
    sensitive(WebCode, "WebCode", anyText);
    sensitive(OnlyRegistered, "OnlyRegistered", kBoolPattern);
    sensitive(LmsAdminWizardIndex, "LMSAdminWizardIndex", digits);
    sensitive(ClassRegistrationDetails, "CLASSREGISTRATIONDetails", QStringLiteral("(Name|ID|NameAndID)"));
    sensitive(ClassRegistrationSeconds, "CLASSREGISTRATIONSeconds", QStringLiteral("\\d{1,3}"));
    sensitive(ClassRegistrationStudents, "CLASSREGISTRATIONStudents", QStringLiteral("(Hold|Drop)"));
    sensitive(TallomirGo, "TallomirGO", kBoolPattern);
    sensitive(TallomirGoFeedbackCorrect, "TallomirGOFeedbackCorrect", kBoolPattern);
    sensitive(TallomirGoFeedbackChart, "TallomirGOFeedbackChart", kBoolPattern);
    sensitive(CommandBarSize, "CommandBarSize", QStringLiteral("(normal|small)"));
    sensitive(BaseFirmwareVersion, "BaseFirmwareVersion", digits);
    sensitive(Language, "Language", QStringLiteral("(English|Portuguese)"));
    sensitive(ShowLanguageSelection, "ShowLanguageSelection", kBoolPattern);
    sensitive(PreventAppNap, "PreventAppNap", kBoolPattern);
    sensitive(CheckNetworkInPolling, "CheckNetworkInPolling", kBoolPattern);
    sensitive(IgnoreRegSslError, "IgnoreRegSslError", kBoolPattern);
    sensitive(LmsSelectedCourse, "SelectedCourseMapForLMS", lmsMap);
    sensitive(LmsSelectedSection, "SelectedSectionMapForLMS", lmsMap);
    sensitive(LongAnswerPolling, "LongAnswerPolling", kBoolPattern);
    sensitive(CourseId, "CourseId", anyText);
    sensitive(ShowRegisteredRemoteOnly, "ShowRegisteredRemoteOnly", kBoolPattern);
    insensitive(ResultsNumSort, "ResultsNumSort", QStringLiteral("(SortByPopular|SortInNumeric)"));
    sensitive(UploadZeroAsZero, "UploadZeroAsZero", kBoolPattern);
    sensitive(UploadAbsentAsZero, "UploadAbsentAsZero", kBoolPattern);
    sensitive(SelfPacedProgressAlertShow, "SelfPacedProgressAlertShow", kBoolPattern);
    sensitive(SkipNationalSync, "SkipNationalSync", kBoolPattern);
    insensitive(UnregisteredShow, "UnregisteredShow", QStringLiteral("(Top|Bottom)"));
    // Accepts anything, the empty text included.
    insensitive(LmsProgressIdentifier, "LmsProgressIdentifier", QStringLiteral(".*"));
}

// Decides whether a file text may be applied to a setting. An unregistered number is refused. The
// whole text has to match, which is why most patterns carry no anchors.
bool TallomirSettings::validate(int number, const QString &value) const
{
    TMQ7_DEBUG() << "validate setting" << number;
    TMQ7_DEBUG() << "value" << value;
    const auto it = validators.constFind(number);
    if (it == validators.constEnd())
        return false;
    // QRegExp keeps the outcome of a match inside itself, so the match runs on a copy.
    QRegExp pattern = it.value();
    if (pattern.exactMatch(value)) {
        // Points that match the pattern but have too many digits for a number
        // would be stored as "inf"; they are refused like any other bad value.
        if (number == PerformanceMaxPoints || number == ParticipationPoints || number == PerformanceAnyChoice ||
            number == PerformanceCorrectChoice) {
            bool ok = false;
            const float points = value.toFloat(&ok);
            return ok && std::isfinite(points);
        }
        return true;
    }
    // The LMS course and section keep any text the course picker stored.
    return number == LmsSelectedCourse || number == LmsSelectedSection || number == CourseId;
}

// The retry lets "TRUE" pass a lower-case pattern, but the caller still holds the original
// spelling. applyLoaded therefore compares such words in lower case.
bool TallomirSettings::validateWithRetry(int number, const QString &value) const
{
    return validate(number, value) || validate(number, value.toLower());
}

// Gives the settings their starting values through the setters, so value and text agree from the
// start. It runs in the constructor and again at each course switch, before the course file is
// read. Settings without a default here are removed by returnToDefaults instead.
void TallomirSettings::setDefaults()
{
    // Once the global settings report their file as checked, this block is skipped, so a course
    // switch does not reset these three options.
    if (!clsGlobalSettingsXml::isSettingsFileChecked()) {
        setMcOnly(clsGlobalSettingsXml::getDefaultMcOnly());
        setMobileTab(clsGlobalSettingsXml::getDefaultMobileTab());
        setCheckFreqInUse(clsGlobalSettingsXml::getDefaultCheckFreqInUse());
        clsGlobalSettingsXml::setSettings(this);
        clsGlobalSettingsXml::setVariables(variables);
    }
    // Seed data affects the frequency alert, the LMS type and the web code. Without it the plain
    // defaults below apply.
    const bool seed = clsGlobalSettingsXml::useSeedData();
    unsigned int seedCms = 0;
    unsigned int seedAlert = 0;
    QString seedWebCode;
    if (seed) {
        seedCms = clsGlobalSettingsXml::getSeedCMS();
        seedAlert = clsGlobalSettingsXml::getSeedFrequencyAlert();
        seedWebCode = clsGlobalSettingsXml::getSeedWebCode();
    }

    // Zero seconds also selects the "Up" mode.
    setTimer(0);
    setInstructorRemote(QString());
    setCourseId(QString());
    setFrequency1(QLatin1Char('A'));
    setFrequency2(QLatin1Char('A'));
    // This is the mode number of setFreqAlert, not the text found in config.csv.
    setFreqAlert(seed ? seedAlert : 0);
    setLanguage(QString());
    setShowLanguageSelection(false);
    setPreventAppNap(true);
    setGraphWidth(700);
    setGraphHeight(400);
    setCommandBarTop(100);
    setCommandBarLeft(200);
    setCommandBarSize(true);
    setSessionPoints(false);
    setPerformanceMaxPoints(1.0f);
    setParticipationPoints(1.0f);
    setPerformanceCorrectChoice(1.0f);
    setPerformanceAnyChoice(0.0f);
    setParticipationRequirement(1);
    setBaseMc(0);
    setBaseMultiple(2);
    setNumOrPerc(BaseNum, 0);
    // The argument is in seconds and is written as "0"; the count of 2 on the next line is written
    // as "1".
    setCycleSeconds(BaseNum2, 2);
    setCycleCount(BaseNum1, 2);
    setNumOrPerc(BaseAlpha, 0);
    setCycleSeconds(BaseAlpha2, 2);
    setCycleCount(BaseAlpha1, 2);
    setResultsMC(true);
    setResultsNum(true);
    // Given as the value in memory. applyLoaded reaches the same 8 from the text "7", and the 5
    // bins below from "2".
    setNumSig(8);
    setNumBins(5);
    setShowStandardDeviation(false);
    setAlphaSig(16);
    setShowRegisteredRemoteOnly(false);
    setResultsNumSort(0);
    setWelcomeMessage(QString());

    // Later sources win: General first, then the seed, then an administrator's wizard file that
    // names an LMS.
    const unsigned int general = tallomir::lms::computeType(QStringLiteral("General"));
    unsigned int cms = seed ? seedCms : general;
    // Remembered as a member because getSkipNationalSync depends on it too.
    adminWizardPresent = tallomir::lms::adminWizardFileExists(QStringLiteral("./"));
    if (adminWizardPresent) {
        const QString wizardType = tallomir::lms::adminWizardLmsType(QStringLiteral("./"));
        // A wizard that names no known LMS leaves the choice made without it.
        if (!wizardType.isEmpty())
            cms = tallomir::lms::computeType(wizardType);
    }
    setCMS(cms);
    // Kept apart from the Cms setting, which a course file may change. getCourseSettings needs the
    // choice made here for courses that name no LMS.
    defaultCms = qint32(cms);

    setUploadZeroAsZero(false);
    setUploadAbsentAsZero(false);
    setWebCode(seed ? seedWebCode : QString());
    setOnlyRegistered(false);
    setLMSAdminWizardIndex(0);
    setCLASSREGISTRATIONDetails(3);
    setCLASSREGISTRATIONSeconds(30);
    setCLASSREGISTRATIONStudents(false);
    setIgnoreRegSslError(false);
    setSelectedCourseMapForLms(QString());
    setUnregisteredShow(true);
    setTallomirGO(false);
    setTallomirGOFeedbackCorrect(false);
    setTallomirGOFeedbackChart(false);
    setCheckNetworkInPolling(false);
    setLongAnswerPolling(false);
    setSelfPacedProgressAlertShow(true);
    setSkipNationalSync(false);

    inspect();
}

// Clears what the previous course left behind, so nothing of it shows up in the next one or is
// saved into its file.
void TallomirSettings::returnToDefaults()
{
    setDefaults();
    // setDefaults gives these four no value. Without the removal they would keep the previous
    // course's entries, and the export would write them.
    for (const int number : {int(GraphTop), int(GraphLeft), int(LmsSelectedSection), int(LmsProgressIdentifier)}) {
        storeSettings2.remove(number);
        settingTexts.remove(number);
    }
    // Drops unrecognised keys read from the previous course. The two names stay, as
    // setCurrentCoursePath has set them just before. erase returns the next position, so the
    // iterator moves on in just one of the branches.
    for (auto it = namedValues.begin(); it != namedValues.end();) {
        if (it.key() == kSessionNameKey || it.key() == kCourseNameKey)
            ++it;
        else
            it = namedValues.erase(it);
    }
}

void TallomirSettings::inspect() const
{
    // Leaves early so that no dump text is built when nobody would see it.
    if (!tmq7Category().isDebugEnabled())
        return;
    TMQ7_DEBUG() << "****** Settings dump ******************";
    TMQ7_DEBUG() << "#### PUBLIC ####";
    TMQ7_DEBUG() << namedValues.keys();
    for (auto it = namedValues.cbegin(); it != namedValues.cend(); ++it)
        TMQ7_DEBUG().noquote() << it.key() + QStringLiteral(": ") + it.value();
    TMQ7_DEBUG() << "#### PRIVATE ####";
    TMQ7_DEBUG() << applicationValues.keys();
    for (auto it = applicationValues.cbegin(); it != applicationValues.cend(); ++it)
        TMQ7_DEBUG().noquote() << it.key() + QStringLiteral(": ") + it.value().toString();
    TMQ7_DEBUG() << "***************************************";
}

// ---- Session names --------------------------------------------------------

void TallomirSettings::setClock(std::function<QDateTime()> clock)
{
    // Replaces the time source for all instances at once; passing an empty function brings back
    // the system clock.
    clockRef() = std::move(clock);
}

// A name is taken when the current course has a data file or an image under it. Without a course
// there is nothing to clash with.
bool TallomirSettings::sessionNameTaken(const QString &name) const
{
    const QString course = getCurrentCoursePath();
    if (course.isEmpty())
        return false;
    const QDir sessionData(course + QLatin1Char('/') + sessionDataFolderName);
    // One hit is enough, so a session of which a single kind of file remains still blocks its
    // name.
    for (const char *suffix : {".xml", ".xraw", ".csv", ".raw"}) {
        if (sessionData.exists(name + QLatin1String(suffix)))
            return true;
    }
    // Images are named after their session, so files such as L2401150930_1.png keep the name
    // L2401150930 taken even when its data files are gone.
    const QDir images(course + QStringLiteral("/Images"));
    return !images.entryList({name + QStringLiteral("_*")}, QDir::Files | QDir::Hidden).isEmpty();
}

// Tries one minute after another from the given start until a name is free. If L2401150930 is
// taken, the next candidate is L2401150931.
QString TallomirSettings::nextFreeSessionName(QDateTime start) const
{
    // Names go down to the minute, so the seconds are cut off first.
    start.setTime(QTime(start.time().hour(), start.time().minute()));
    QString name;
    // A course cannot hold more sessions than this; the bound only guards the loop.
    for (int minute = 0; minute < 1000000; ++minute) {
        // Stepping the date and time, not the digits, carries over correctly: the minute after
        // 2359 is 0000 of the next day.
        name = QStringLiteral("L") + start.addSecs(60LL * minute).toString(QStringLiteral("yyMMddhhmm"));
        if (!sessionNameTaken(name))
            break;
    }
    return name;
}

QString TallomirSettings::createSessionName() const
{
    return nextFreeSessionName(now());
}

// The flag makes the next nameStartingSession keep this name instead of making a new one.
void TallomirSettings::setSessionName(const QString &name)
{
    namedValues.insert(kSessionNameKey, name);
    sessionNameGiven = true;
}

// Takes a fresh name from the clock and withdraws any given one.
void TallomirSettings::renewSessionName()
{
    namedValues.insert(kSessionNameKey, createSessionName());
    sessionNameGiven = false;
}

// A given name serves for one start. The flag is cleared afterwards, so a second start without
// another setSessionName gets a name from the clock.
void TallomirSettings::nameStartingSession()
{
    if (!sessionNameGiven)
        renewSessionName();
    sessionNameGiven = false;
}

// ---- Course switch and files ----------------------------------------------

void TallomirSettings::setCurrentCoursePath(QString coursePath)
{
    TMQ7_DEBUG() << "course path:" << coursePath;
    // Checked before any member changes. A path that is not a folder is written to the error log
    // and ends in fatalExit.
    if (!QFileInfo(coursePath).isDir()) {
        TMQ7_DEBUG() << "Ops: it seems that the selected folder doesn't exist!";
        writeErrorLog(QtFatalMsg, QStringLiteral("TallomirSettings::setCurrentCoursePath(): Ops: it seems that the "
                                                 "selected folder %1 doesn't exist!")
                                      .arg(coursePath));
        tallomir::fatalExit(-1);
    }
    // Must come before the session name is tested, because sessionNameTaken looks in the folder
    // this entry names.
    applicationValues.insert(kCoursePathKey, coursePath);
    // The path is expected without a trailing slash: "Classes/Bio101" gives "Bio101", whereas a
    // slash at the end would give an empty name. Without a slash the whole text is the name.
    const QString courseName = coursePath.mid(coursePath.lastIndexOf(QLatin1Char('/')) + 1);
    TMQ7_DEBUG() << "course name:" << courseName;
    namedValues.insert(kCourseNameKey, courseName);
    sessionNameGiven = false; // a resumed name belongs to the course it was read from

    // The present name was chosen without regard to this course's files, so it has to be tested
    // against them.
    const QString sessionName = getSessionName();
    if (sessionNameTaken(sessionName)) {
        // Reads the start time back out of the name: L2401150930 loses its letter, and the rest
        // gives 15 January 2024, 09:30. The search then goes on from that minute. A name that
        // yields no valid date falls back to the clock.
        const QString digits = sessionName.mid(1);
        const QDate date(2000 + digits.mid(0, 2).toInt(), digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt());
        const QTime time(digits.mid(6, 2).toInt(), digits.mid(8, 2).toInt());
        const QDateTime start(date, time);
        namedValues.insert(kSessionNameKey, nextFreeSessionName(start.isValid() ? start : now()));
    }

    // Has to precede the load: a setting that the file lacks or holds in a refused form then shows
    // its default, not the previous course's value.
    returnToDefaults();
    QFile config(coursePath + QLatin1Char('/') + sessionDataFolderName + QLatin1Char('/') + configFileName);
    bool loaded = false;
    if (config.exists()) {
        TMQ7_DEBUG() << "Configuration file found!";
        loaded = loadConfig(config);
    }
    // loadConfig sends this same notice when it succeeds, so listeners hear once per load, with or
    // without a readable file.
    if (!loaded)
        notifySettingsUpdated(true, false);

    // Looked up from the working directory, not the course folder. The firmware version it holds
    // is the same for every course.
    QFile global(QStringLiteral("./Resources/") + globalConfigFileName);
    if (global.exists()) {
        TMQ7_DEBUG() << "Global Configuration file found!";
        loadGlobalConfig(global);
    } else {
        setBaseFirmwareVersion(0);
    }
}

// Splits a settings file into key and value pairs for all the loaders here, without checking their
// meaning. Records keep the file order and duplicates stay in, so the later one wins when the
// callers apply them in turn. The opened flag, which must point to a bool, tells an unreadable
// file from an empty one.
QList<TallomirSettings::LineRecord> TallomirSettings::readRecords(QFile &file, bool *opened, bool logLines)
{
    QList<LineRecord> records;
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened)
        return records;
    const QString text = tallomir::decodeText(file.readAll());
    file.close();
    QStringList lines = text.split(QLatin1Char('\n'));
    // Files with CR LF line ends would otherwise fail the pattern, which wants the closing quote
    // at the very end.
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // The line break at the end of the file leaves one empty piece, which is no record.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (logLines)
            TMQ7_DEBUG() << line;
        QRegularExpressionMatch match = quotedRecord().match(line);
        // An odd number of quotes means that a value is still open. The line "WebCode","a has
        // three; a following b" brings the total to four, and the two together form one record.
        if (!match.hasMatch() && line.startsWith(QLatin1Char('"')) && line.count(QLatin1Char('"')) % 2 == 1) {
            // A quoted value may hold line breaks: join until the quotes pair up.
            QString joined = line;
            int quotes = line.count(QLatin1Char('"'));
            for (int j = i + 1; j < lines.size(); ++j) {
                joined += QLatin1Char('\n') + lines.at(j);
                quotes += lines.at(j).count(QLatin1Char('"'));
                // The first point where the quotes pair up settles it. If the joined text is a
                // record, the outer loop skips the lines used; if not, the following lines are
                // still read on their own.
                if (quotes % 2 == 0) {
                    match = quotedRecord().match(joined);
                    if (match.hasMatch())
                        i = j;
                    break;
                }
            }
        }
        LineRecord record;
        if (match.hasMatch()) {
            record.key = match.captured(1);
            // Reverses the doubling done by settingsLine.
            record.value = match.captured(2).replace(QLatin1String("\"\""), QLatin1String("\""));
        } else if (!olderLine(line, &record.key, &record.value)) {
            if (logLines)
                TMQ7_DEBUG() << "line not matched";
            continue;
        }
        if (logLines)
            TMQ7_DEBUG() << "MATCHED!";
        records << record;
    }
    return records;
}

// Finds the language of a course without touching any settings object. The path and pattern are
// spelled out here, so they must stay in step with the constructor's names and the Language entry
// of buildKeyTable. The result is empty when no valid entry exists.
QString TallomirSettings::languageStoredIn(const QString &coursePath)
{
    // Read as loadConfig reads it, without its debug lines: a start refused
    // beside a running program writes nothing into that program's log.
    QFile config(coursePath + QStringLiteral("/SessionData/config.csv"));
    bool opened = false;
    const QList<LineRecord> records = readRecords(config, &opened, false);
    const QRegExp pattern(QStringLiteral("(English|Portuguese)"), Qt::CaseSensitive);
    QString language;
    // Runs to the end so that the last valid entry wins, as it does in loadConfig.
    for (const LineRecord &record : records) {
        if (record.key == QLatin1String("Language") && pattern.exactMatch(record.value))
            language = record.value;
    }
    return language;
}

// Applies a course's config.csv on top of the current values, so the caller resets them first. A
// refused value is skipped and the rest of the file still counts. False means only that the file
// could not be opened; an empty file loads successfully.
bool TallomirSettings::loadConfig(QFile &file)
{
    bool opened = false;
    const QList<LineRecord> records = readRecords(file, &opened);
    if (!opened)
        return false;
    for (const LineRecord &record : records) {
        const int number = idByKey.value(record.key, -1);
        if (number < 0) {
            TMQ7_DEBUG() << "setting not recognized";
            TMQ7_DEBUG() << "setting" << record.key << "not in parse";
            // Unknown keys are kept for exportCSVconfigFile to write back. The stored course and
            // session names are passed over, as the current ones were settled before the load.
            if (record.key != kCourseNameKey && record.key != kSessionNameKey)
                namedValues.insert(record.key, record.value);
            continue;
        }
        if (!validateWithRetry(number, record.value)) {
            TMQ7_DEBUG() << "Validation KO";
            continue;
        }
        applyLoaded(number, record.value);
    }
    TMQ7_DEBUG() << "END PARSING CONFIG.CSV FILE";
    notifySettingsUpdated(true, false);
    return true;
}

// Turns a validated file text into the argument its setter expects; several settings use different
// numbers in the file and in memory. The text must have passed validateWithRetry: taking the first
// character of a frequency, for one, relies on the pattern having refused an empty text.
void TallomirSettings::applyLoaded(int number, const QString &value)
{
    const QString lower = value.toLower();
    const bool isTrue = lower == QLatin1String("true");
    switch (number) {
    case TimerMode:
        // "Down" needs no action, because the Timer record brings the seconds and setTimer derives
        // the mode from them.
        if (value == QLatin1String("Up"))
            setTimer(0);
        break;
    case Timer:
        // "05:30" arrives as 330 seconds.
        setTimerText(value);
        break;
    case InstructorRemote:
        setInstructorRemote(value);
        break;
    case Frequency1:
        setFrequency1(value.at(0));
        break;
    case Frequency2:
        setFrequency2(value.at(0));
        break;
    case FrequencyAlert:
        // The file numbers differ from the modes in memory: -1, 0, 1, 2, 3 become 4, 0, 3, 2, 1.
        // This must remain the reverse of the table in setFreqAlert. Another digit, such as 7,
        // leaves the mode as it was.
        if (value == QLatin1String("-1"))
            setFreqAlert(4);
        else if (value == QLatin1String("0"))
            setFreqAlert(0);
        else if (value == QLatin1String("1"))
            setFreqAlert(3);
        else if (value == QLatin1String("2"))
            setFreqAlert(2);
        else if (value == QLatin1String("3"))
            setFreqAlert(1);
        else
            TMQ7_DEBUG() << "convertion to int not successfully";
        break;
    case SessionPoints:
        setSessionPoints(lower == QLatin1String("max"));
        break;
    case PerformanceMaxPoints:
        setPerformanceMaxPoints(value.toFloat());
        break;
    case ParticipationPoints:
        setParticipationPoints(value.toFloat());
        break;
    case PerformanceAnyChoice:
        setPerformanceAnyChoice(value.toFloat());
        break;
    case PerformanceCorrectChoice:
        setPerformanceCorrectChoice(value.toFloat());
        break;
    case ResultsMC:
        setResultsMC(lower == QLatin1String("color"));
        break;
    case ParticipationRequirement:
        setParticipationRequirement(value.toUInt());
        break;
    case BaseMc:
        // The pattern admits three words, so whatever is neither "num" nor "perc" is "numandperc".
        setBaseMc(lower == QLatin1String("num") ? 0 : lower == QLatin1String("perc") ? 1 : 2);
        break;
    case BaseMultiple:
    case BaseNum2:
    case BaseAlpha2:
        // The file holds a position: 0, 1 and 2 stand for 2, 5 and 10 seconds.
        setCycleSeconds(SettingId(number), value == QLatin1String("1") ? 5 : value == QLatin1String("2") ? 10 : 2);
        break;
    case BaseNum:
    case BaseAlpha:
        setNumOrPercText(SettingId(number), value);
        break;
    case BaseNum1:
    case BaseAlpha1:
        // Position 0 to 4 becomes a count of 1 to 5.
        setCycleCount(SettingId(number), value.toInt() + 1);
        break;
    case CommandBarTop:
        // The pattern sets no limit on the number of digits. toInt gives 0 for a number too large
        // for an int, here and in the position and size settings below.
        setCommandBarTop(value.toInt());
        break;
    case CommandBarLeft:
        setCommandBarLeft(value.toInt());
        break;
    case GraphWidth:
        setGraphWidth(value.toInt());
        break;
    case GraphHeight:
        setGraphHeight(value.toInt());
        break;
    case GraphTop:
        setGraphTop(value.toInt());
        break;
    case GraphLeft:
        setGraphLeft(value.toInt());
        break;
    case WelcomeMessage:
        setWelcomeMessage(value);
        break;
    case ResultsNum:
        setResultsNum(lower == QLatin1String("categorized"));
        break;
    case NumSig:
        // The file counts from 0, so "0" to "7" become 1 to 8.
        setNumSig(value.toUInt() + 1);
        break;
    case NumBins:
        // "0" to "7" become 3 to 10 bins, and the default of 5 is stored as "2".
        setNumBins(value.toUInt() + 3);
        break;
    case ShowStandardDeviation:
        setShowStandardDeviation(isTrue);
        break;
    case AlphaSig: {
        // Texts 0 to 15 become 1 to 16. Larger numbers, including those too big for an unsigned
        // int, give 8.
        bool ok = false;
        const unsigned int stored = value.toUInt(&ok);
        setAlphaSig(ok && stored < 16 ? stored + 1 : 8);
        break;
    }
    case Cms:
        setCMS(tallomir::lms::computeType(value));
        break;
    case WebCode:
        setWebCode(value);
        break;
    case OnlyRegistered:
        setOnlyRegistered(isTrue);
        break;
    case LmsAdminWizardIndex:
        setLMSAdminWizardIndex(value.toUInt());
        break;
    case ClassRegistrationDetails:
        // Name, ID and NameAndID are 1, 2 and 3 in memory.
        setCLASSREGISTRATIONDetails(lower == QLatin1String("name") ? 1 : lower == QLatin1String("id") ? 2 : 3);
        break;
    case ClassRegistrationSeconds:
        setCLASSREGISTRATIONSeconds(value.toInt());
        break;
    case ClassRegistrationStudents:
        // True stands for "Drop", the one other word the pattern allows.
        setCLASSREGISTRATIONStudents(lower != QLatin1String("hold"));
        break;
    case TallomirGo:
        setTallomirGO(isTrue);
        break;
    case TallomirGoFeedbackCorrect:
        setTallomirGOFeedbackCorrect(isTrue);
        break;
    case TallomirGoFeedbackChart:
        setTallomirGOFeedbackChart(isTrue);
        break;
    case CommandBarSize:
        setCommandBarSize(lower != QLatin1String("small"));
        break;
    case BaseFirmwareVersion:
        // A firmware version in a course file is ignored; loadGlobalConfig is where it is read.
        TMQ7_DEBUG() << "Setting 2.0 not in enum";
        break;
    case Language:
        setLanguage(value);
        break;
    case ShowLanguageSelection:
        setShowLanguageSelection(isTrue);
        break;
    case PreventAppNap:
        setPreventAppNap(isTrue);
        break;
    case CheckNetworkInPolling:
        setCheckNetworkInPolling(isTrue);
        break;
    case IgnoreRegSslError:
        setIgnoreRegSslError(isTrue);
        break;
    case LmsSelectedCourse:
        // Course and section maps pass validation with any text, so blanks around them are removed
        // here.
        setSelectedCourseMapForLms(value.trimmed());
        break;
    case LmsSelectedSection:
        setSelectedSectionMapForLms(value.trimmed());
        break;
    case LongAnswerPolling:
        setLongAnswerPolling(isTrue);
        break;
    case CourseId:
        setCourseId(value);
        break;
    case ShowRegisteredRemoteOnly:
        setShowRegisteredRemoteOnly(isTrue);
        break;
    case ResultsNumSort:
        setResultsNumSort(lower == QLatin1String("sortinnumeric") ? 1 : 0);
        break;
    case UploadZeroAsZero:
        setUploadZeroAsZero(isTrue);
        break;
    case UploadAbsentAsZero:
        setUploadAbsentAsZero(isTrue);
        break;
    case SelfPacedProgressAlertShow:
        setSelfPacedProgressAlertShow(isTrue);
        break;
    case SkipNationalSync:
        setSkipNationalSync(isTrue);
        break;
    case UnregisteredShow:
        setUnregisteredShow(lower == QLatin1String("top"));
        break;
    case LmsProgressIdentifier:
        // Stored in lower case whatever the file's spelling, unlike the other free texts.
        setLmsProgressIdentifier(lower);
        break;
    default:
        TMQ7_DEBUG() << "Setting 2.0 not in enum";
        break;
    }
}

// Takes the firmware version from the global file and nothing else; other known settings are
// validated, logged and passed over. Without a valid version record the value already held stays.
bool TallomirSettings::loadGlobalConfig(QFile &file)
{
    bool opened = false;
    const QList<LineRecord> records = readRecords(file, &opened);
    if (!opened)
        return false;
    for (const LineRecord &record : records) {
        const int number = idByKey.value(record.key, -1);
        if (number < 0) {
            TMQ7_DEBUG() << "setting not recognized";
            TMQ7_DEBUG() << "setting" << record.key << "not in parse";
            continue;
        }
        TMQ7_DEBUG() << "there is a setting named" << record.key;
        if (!validateWithRetry(number, record.value)) {
            TMQ7_DEBUG() << "Validation KO";
            continue;
        }
        TMQ7_DEBUG() << "Field validated";
        if (number == BaseFirmwareVersion)
            setBaseFirmwareVersion(record.value.toUInt());
        else
            TMQ7_DEBUG() << "Setting 2.0 not in enum";
    }
    TMQ7_DEBUG() << "END PARSING CONFIG.CSV FILE";
    return true;
}

// Sets two options from the root attributes of the poll file, or from the global settings when the
// file cannot be opened. The third option comes from the global settings in both cases. An
// attribute that is absent leaves its option unchanged, and the result is true on every path.
bool TallomirSettings::loadPollConfig(QFile &file)
{
    const QString function = QStringLiteral("TallomirSettings::loadPollConfig()");
    writeErrorLog(QtDebugMsg, function + QStringLiteral(" configFile=%1").arg(QFileInfo(file).absoluteFilePath()));
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        file.close();
        // Text after a zero byte is cut off so that it does not reach the XML parser.
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        QString text = tallomir::decodeText(bytes);
        // XML accepts only straight quotes around attribute values, so typographic ones, as in
        // mcOnly=“FALSE”, have to be replaced before parsing.
        if (text.contains(QChar(0x201D)) || text.contains(QChar(0x201C))) {
            // Made plain in memory only: the administrator's file stays as it is.
            writeErrorLog(QtDebugMsg, function + QStringLiteral(" fileContent=%1").arg(text));
            text.replace(QChar(0x201D), QLatin1Char('"'));
            text.replace(QChar(0x201C), QLatin1Char('"'));
            writeErrorLog(QtDebugMsg, function + QStringLiteral(" fileContent=%1").arg(text));
        }
        QDomDocument doc;
        const bool parsed = doc.setContent(text);
        writeErrorLog(QtDebugMsg,
                      function + QStringLiteral(" bDocRet=%1, xDoc.toString()=%2")
                                     .arg(parsed ? QStringLiteral("1") : QStringLiteral("0"), doc.toString(1)));
        const QDomElement root = doc.documentElement();
        // Anything but "FALSE", in any case, switches the option on, an empty attribute included.
        if (root.hasAttribute(QStringLiteral("mcOnly")))
            setMcOnly(root.attribute(QStringLiteral("mcOnly")).compare(QLatin1String("FALSE"), Qt::CaseInsensitive) !=
                      0);
        if (root.hasAttribute(QStringLiteral("mobileTab")))
            setMobileTab(
                root.attribute(QStringLiteral("mobileTab")).compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0);
    } else {
        setMcOnly(clsGlobalSettingsXml::isMcOnly());
        setMobileTab(clsGlobalSettingsXml::isMobileTab());
    }
    setCheckFreqInUse(clsGlobalSettingsXml::isCheckFreqInUse());
    return true;
}

// Writes the stored texts, not the typed values, so the result is in the form applyLoaded reads.
// The named values follow, among them the session name, the course name and unrecognised keys.
QString TallomirSettings::exportCSVconfigFile() const
{
    QString out;
    for (auto it = settingTexts.cbegin(); it != settingTexts.cend(); ++it) {
        // The firmware version belongs to the global file, see exportGlobalCSVconfigFile.
        if (it.key() == BaseFirmwareVersion)
            continue;
        out += settingsLine(keyById.value(it.key()), it.value());
    }
    for (auto it = namedValues.cbegin(); it != namedValues.cend(); ++it)
        out += settingsLine(it.key(), it.value());
    return out;
}

// Writes to the given course, which need not be the current one. A failed write is logged with its
// reason and reported as false; the settings in memory are unaffected.
bool TallomirSettings::saveConfigFile(const QString &coursePath)
{
    const QString path = coursePath + QLatin1Char('/') + sessionDataFolderName + QLatin1Char('/') + configFileName;
    QString error;
    if (!tallomir::writeTextFileAtomically(path, exportCSVconfigFile(), &error)) {
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("TallomirSettings::saveConfigFile(): cannot write %1: %2").arg(path, error));
        return false;
    }
    return true;
}

// Without a current course there is no place to save to, which counts as a failure but is not
// logged.
bool TallomirSettings::saveToDisk()
{
    const QString coursePath = getCurrentCoursePath();
    if (coursePath.isEmpty())
        return false;
    return saveConfigFile(coursePath);
}

// Covers the hidden texts alone, the counterpart of the maps that exportCSVconfigFile writes.
QString TallomirSettings::exportGlobalCSVconfigFile() const
{
    QString out;
    for (auto it = hiddenTexts.cbegin(); it != hiddenTexts.cend(); ++it)
        out += settingsLine(keyById.value(it.key()), it.value());
    return out;
}

// The folder must end in a slash, since "Resources/" is joined straight on. With "./" the file is
// the one setCurrentCoursePath reads.
bool TallomirSettings::saveGlobalConfig(const QString &folder)
{
    const QString path = folder + QStringLiteral("Resources/") + globalConfigFileName;
    QString error;
    if (!tallomir::writeTextFileAtomically(path, exportGlobalCSVconfigFile(), &error)) {
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("TallomirSettings::saveGlobalConfig(): cannot write %1: %2").arg(path, error));
        return false;
    }
    return true;
}

// Peeks into another course's file without changing this object. A missing or unreadable file
// gives no records, so the caller gets the default LMS and an empty remote, and the result is
// still true. The remote keeps the file's spelling, whereas getInstructorRemote returns capitals.
bool TallomirSettings::getCourseSettings(QFile &file, QString &cms, QString &instructorRemote) const
{
    cms = getDefaultCmsName();
    instructorRemote.clear();
    bool opened = false;
    const QList<LineRecord> records = readRecords(file, &opened);
    for (const LineRecord &record : records) {
        const int number = idByKey.value(record.key, -1);
        if (number < 0) {
            TMQ7_DEBUG() << "setting not recognized";
            TMQ7_DEBUG() << "setting" << record.key << "not in parse";
            continue;
        }
        if (!validateWithRetry(number, record.value)) {
            TMQ7_DEBUG() << "Validation KO";
            continue;
        }
        if (number == InstructorRemote)
            instructorRemote = record.value;
        else if (number == Cms)
            cms = record.value;
        else
            TMQ7_DEBUG() << "Setting 2.0 not in enum";
    }
    return true;
}

// Collects the distinct LMS names and remotes in the order they are first met. A course that names
// no LMS adds the default one, while a course without a remote adds nothing to that list.
void TallomirSettings::collectCourseNamesAndIds(const QString &folder, const QStringList &courses, QStringList &cmsList,
                                                QStringList &remoteList) const
{
    cmsList.clear();
    remoteList.clear();
    for (const QString &course : courses) {
        QFile file(folder + QLatin1Char('/') + course + QLatin1Char('/') + sessionDataFolderName + QLatin1Char('/') +
                   configFileName);
        QString cms;
        QString remote;
        getCourseSettings(file, cms, remote);
        if (!cmsList.contains(cms))
            cmsList << cms;
        if (!remote.isEmpty() && !remoteList.contains(remote))
            remoteList << remote;
    }
}

void TallomirSettings::collectCourseNames(const QString &folder, const QStringList &courses, QStringList &cmsList) const
{
    QStringList remotes;
    collectCourseNamesAndIds(folder, courses, cmsList, remotes);
}

// ---- Accessors --------------------------------------------------------------

void TallomirSettings::store(int number, const QVariant &value, const QString &text)
{
    // Value and text are replaced together: getters read the first, config.csv receives the
    // second. A text that its pattern refuses would be lost at the next load.
    storeSettings2.insert(number, value);
    settingTexts.insert(number, text);
}

void TallomirSettings::setBool(int number, bool value)
{
    store(number, value, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Both words have to satisfy the setting's pattern in buildKeyTable.
void TallomirSettings::setWords(int number, bool value, const char *whenTrue, const char *whenFalse)
{
    store(number, value, QString::fromLatin1(value ? whenTrue : whenFalse));
}

void TallomirSettings::setFloat(int number, float value)
{
    // The text is rounded to two decimals while memory keeps the full value, so 0.333 comes back
    // as 0.33 after saving and loading. QString::number writes a point in any locale, as the
    // pattern requires.
    store(number, value, QString::number(double(value), 'f', 2));
}

void TallomirSettings::setInt(int number, int value)
{
    store(number, value, QString::number(value));
}

// For settings whose file number differs from the value in memory: 5 seconds, for example, is
// stored with the text "1".
void TallomirSettings::setUInt(int number, unsigned int value, int text)
{
    store(number, value, QString::number(text));
}

void TallomirSettings::setText(int number, const QString &value)
{
    store(number, value, value);
}

void TallomirSettings::setBaseFirmwareVersion(unsigned int v)
{
    // Separate maps keep the version out of the course file and out of reach of returnToDefaults.
    hiddenValues.insert(BaseFirmwareVersion, v);
    hiddenTexts.insert(BaseFirmwareVersion, QString::number(v));
}

bool TallomirSettings::setFrequencyLetter(int number, QChar letter)
{
    // Accepts a to d in either case and stores the capital. Another character gives false and
    // leaves the old letter in place.
    const QChar upper = letter.toUpper();
    if (upper < QLatin1Char('A') || upper > QLatin1Char('D') || letter.unicode() > 0x7F)
        return false;
    store(number, QVariant(upper), QString(upper));
    return true;
}

bool TallomirSettings::setFrequencies(QChar first, QChar second)
{
    setFrequency1(first);
    return setFrequency2(second);
}

void TallomirSettings::setBaseMc(unsigned int mode)
{
    // Modes other than 1 and 2 are written as "num".
    store(BaseMc, mode,
          mode == 1   ? QStringLiteral("perc")
          : mode == 2 ? QStringLiteral("numandperc")
                      : QStringLiteral("num"));
}

void TallomirSettings::setCLASSREGISTRATIONDetails(int details)
{
    store(ClassRegistrationDetails, details,
          details == 1   ? QStringLiteral("Name")
          : details == 2 ? QStringLiteral("ID")
                         : QStringLiteral("NameAndID"));
}

void TallomirSettings::setResultsNumSort(unsigned int sort)
{
    store(ResultsNumSort, sort, sort == 1 ? QStringLiteral("SortInNumeric") : QStringLiteral("SortByPopular"));
}

void TallomirSettings::setFreqAlert(unsigned int mode)
{
    storeSettings2.insert(FrequencyAlert, mode);
    // Indexed by mode, giving the text applyLoaded translates back: mode 1 is written as "3", and
    // "3" is read as mode 1.
    static const char *const texts[] = {"0", "3", "2", "1", "-1"};
    if (mode <= 4)
        settingTexts.insert(FrequencyAlert, QString::fromLatin1(texts[mode]));
    else
        TMQ7_DEBUG() << "Should never go here. TallomirSettings setFreqAlert" << mode;
}

void TallomirSettings::setCMS(unsigned int type)
{
    // Memory holds the type number and the file its name, which must be among those in the Cms
    // pattern.
    store(Cms, type, tallomir::lms::convertToQString(type));
}

void TallomirSettings::setParticipationRequirementIndex(unsigned int position)
{
    // A list position is not the value itself: positions 0 to 4 stand for 3, 0, 1, 2 and 4. A
    // position past the end counts as the first entry. getParticipationRequirementIndex is the
    // reverse and has to change with this table.
    static const unsigned int stored[] = {3, 0, 1, 2, 4};
    const unsigned int value = position <= 4 ? stored[position] : 3;
    setUInt(ParticipationRequirement, value, int(value));
}

unsigned int TallomirSettings::getParticipationRequirementIndex() const
{
    switch (getParticipationRequirement()) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 3;
    case 4:
        return 4;
    // Covers the value 3, which is at position 0, and also digits without a position, such as 7
    // from a file.
    default:
        return 0;
    }
}

// Keeps mode, seconds and text consistent, so callers need not set the mode themselves. 330 gives
// "Down" and "05:30"; 7000 is cut to 5999, "99:59".
void TallomirSettings::setTimer(unsigned int seconds)
{
    seconds = qMin(seconds, kTimerCap);
    if (seconds == 0) {
        store(TimerMode, QStringLiteral("Up"), QStringLiteral("Up"));
        // The empty text does not match the Timer pattern and is skipped on loading; the "Up"
        // record restores the zero.
        settingTexts.insert(Timer, QString());
    } else {
        store(TimerMode, QStringLiteral("Down"), QStringLiteral("Down"));
        settingTexts.insert(Timer, twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60));
    }
    storeSettings2.insert(Timer, seconds);
}

void TallomirSettings::setTimerText(const QString &text)
{
    // A text without ":" reads as whole minutes.
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    // value() gives an empty text for a missing part, which reads as 0, so "12" becomes 720
    // seconds. Seconds above 59 carry over: "05:90" is 390 and is written as "06:30".
    const unsigned int minutes = parts.value(0).toUInt();
    const unsigned int seconds = parts.value(1).toUInt();
    setTimer(minutes * 60 + seconds);
}

void TallomirSettings::setNumOrPerc(SettingId id, unsigned int value)
{
    store(id, value, value == 1 ? QStringLiteral("perc") : QStringLiteral("num"));
}

void TallomirSettings::setNumOrPercText(SettingId id, const QString &text)
{
    // Any word but "perc" counts as "num".
    setNumOrPerc(id, text.toLower() == QLatin1String("perc") ? 1 : 0);
}

// Knows three durations and falls back to 2 seconds for any other number. The last argument is the
// position kept in the file.
void TallomirSettings::setCycleSeconds(SettingId id, int seconds)
{
    if (seconds == 5)
        setUInt(id, 5, 1);
    else if (seconds == 10)
        setUInt(id, 10, 2);
    else
        setUInt(id, 2, 0);
}

// Takes the list position in place of the seconds; positions past 2 also give 2 seconds.
void TallomirSettings::setCycleSecondsIndex(SettingId id, unsigned int position)
{
    setCycleSeconds(id, position == 1 ? 5 : position == 2 ? 10 : 2);
}

// Counts 1 to 5 are stored with a text one lower. A count outside the range becomes 2, with the
// text "1".
void TallomirSettings::setCycleCount(SettingId id, int count)
{
    if (count >= 1 && count <= 5)
        setUInt(id, unsigned(count), count - 1);
    else
        setUInt(id, 2, 1);
}

void TallomirSettings::setCycleCountIndex(SettingId id, unsigned int position)
{
    // The position is unsigned, so the upper bound is the only one to test.
    if (position <= 4)
        setUInt(id, position + 1, int(position));
    else
        setUInt(id, 2, 1);
}

QString TallomirSettings::getInstructorRemote() const
{
    // Capitals are applied on reading, so the comparison form does not depend on how the remote
    // was typed.
    return textOf(InstructorRemote).toUpper();
}

QChar TallomirSettings::getFrequency(int which) const
{
    if (which == 1)
        return valueOf(Frequency1).toChar().toUpper();
    if (which == 2)
        return valueOf(Frequency2).toChar().toUpper();
    // A number other than 1 or 2 gives a null character.
    return QChar();
}

unsigned int TallomirSettings::getBaseFirmwareVersion() const
{
    // Reads as 0 until a version has been set.
    return hiddenValues.value(BaseFirmwareVersion).toUInt();
}

bool TallomirSettings::getSkipNationalSync() const
{
    // The stored option counts only if a wizard file was there when setDefaults last ran.
    return adminWizardPresent && boolOf(SkipNationalSync);
}

// Returns the position held in the file text, not the value: 10 seconds gives 2. A missing text or
// one that is no unsigned number, such as "-1", gives 0.
unsigned int TallomirSettings::textIndex(int number) const
{
    bool ok = false;
    const unsigned int index = settingTexts.value(number).toUInt(&ok);
    return ok ? index : 0;
}

QString TallomirSettings::getSelectedCourseMapForLms() const
{
    const QString value = textOf(LmsSelectedCourse).trimmed();
    // The check spares the cost of printing the whole map when debug output is off.
    if (tmq7Category().isDebugEnabled()) {
        TMQ7_DEBUG() << storeSettings2;
        TMQ7_DEBUG() << value;
    }
    return value;
}

QString TallomirSettings::getSelectedSectionMapForLms() const
{
    const QString value = textOf(LmsSelectedSection).trimmed();
    if (tmq7Category().isDebugEnabled()) {
        TMQ7_DEBUG() << storeSettings2;
        TMQ7_DEBUG() << value;
    }
    return value;
}

void TallomirSettings::forgetCurrentCourse()
{
    // With the path gone, saveToDisk returns false and sessionNameTaken finds no clash. The
    // settings themselves stay until the next reset.
    applicationValues.remove(kCoursePathKey);
    namedValues.insert(kCourseNameKey, QString());
}

QString TallomirSettings::getCurrentCoursePath() const
{
    // Empty when no course is selected, which callers use as the test for that.
    return applicationValues.value(kCoursePathKey).toString();
}

QString TallomirSettings::getDefaultCmsName() const
{
    // Names the choice made by setDefaults, not the LMS of the current course.
    return tallomir::lms::convertToQString(unsigned(defaultCms));
}

// General listeners are told first; the gradebook window gets its own signal, and just while it is
// marked as shown.
void TallomirSettings::notifySettingsUpdated(bool bUpdateWebEnabled, bool bSaveButtonClicked)
{
    emit settingsUpdatedSignal(bUpdateWebEnabled, bSaveButtonClicked);
    if (gradebookShown)
        emit onForceRefreshGradeBookWindow(bSaveButtonClicked);
}

void TallomirSettings::resetLocation()
{
    emit resetLocationSignal();
}

void TallomirSettings::courseNameEdited(const QString &name)
{
    emit onCourseNameEditedSignal(name);
}

void TallomirSettings::updateRegistrationCourseList()
{
    // The hook starts as null and is optional; without one, this and the two calls below do
    // nothing.
    if (registrationHook)
        registrationHook->updateCourseList(true);
}

void TallomirSettings::addRegistrationCourse(const QString &course)
{
    if (registrationHook)
        registrationHook->courseAdded(course);
}

void TallomirSettings::removeRegistrationCourse(const QString &course)
{
    if (registrationHook)
        registrationHook->courseRemoved(course);
}
