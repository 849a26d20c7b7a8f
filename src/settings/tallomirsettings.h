/*
 * Holds a course's settings in memory and moves them between the GUI and text files. A setter
 * hands a private helper the typed value and, where the two differ, the text for the file; a
 * getter reads the typed value back from storeSettings2 and converts it. Setters stay silent, so a
 * caller changes what it needs, calls saveToDisk to write the file and notifySettingsUpdated to
 * announce the change. The code addresses a setting by number and the files address it by key;
 * keyById and idByKey link the two. Session names, change marks and the registration hook live in
 * the same object, outside the numbered table.
 */
#pragma once

#include <QChar>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Forward declarations are enough because this header only uses pointers to these types. Code that
// calls through getRegistrationHook must include the hook's own header.
class TallomirVariables;
class IInstructorRegistrationHook;

// The one store of the current course's settings: 65 numbered settings, each
// with a typed value and the text written to the course's config.csv, plus a
// few named values and the current course folder. GUI thread only.
class TallomirSettings : public QObject
{
    Q_OBJECT
public:
    // The numbers are the keys of the int-keyed maps below, so renumbering one changes which
    // value, text and pattern it meets. The enum is unscoped on purpose of use: its names convert
    // to int for helpers such as boolOf(int). Watch the order of the pairs: BaseNum2 is 16 and
    // BaseNum1 is 17, BaseAlpha2 is 19 and BaseAlpha1 is 20.
    enum SettingId {
        TimerMode = 0,
        Timer = 1,
        InstructorRemote = 2,
        Frequency1 = 3,
        Frequency2 = 4,
        FrequencyAlert = 5,
        SessionPoints = 6,
        PerformanceMaxPoints = 7,
        ParticipationPoints = 8,
        PerformanceAnyChoice = 9,
        PerformanceCorrectChoice = 10,
        ResultsMC = 11,
        ParticipationRequirement = 12,
        BaseMc = 13,
        BaseMultiple = 14,
        BaseNum = 15,
        BaseNum2 = 16,
        BaseNum1 = 17,
        BaseAlpha = 18,
        BaseAlpha2 = 19,
        BaseAlpha1 = 20,
        CommandBarTop = 21,
        CommandBarLeft = 22,
        GraphWidth = 23,
        GraphHeight = 24,
        GraphTop = 25,
        GraphLeft = 26,
        WelcomeMessage = 27,
        ResultsNum = 28,
        NumSig = 29,
        NumBins = 30,
        ShowStandardDeviation = 31,
        AlphaSig = 32,
        Cms = 33,
        WebCode = 34,
        OnlyRegistered = 35,
        LmsAdminWizardIndex = 36,
        ClassRegistrationDetails = 37,
        ClassRegistrationSeconds = 38,
        ClassRegistrationStudents = 39,
        TallomirGo = 40,
        TallomirGoFeedbackCorrect = 41,
        TallomirGoFeedbackChart = 42,
        CommandBarSize = 43,
        BaseFirmwareVersion = 44,
        Language = 45,
        ShowLanguageSelection = 46,
        PreventAppNap = 47,
        CheckNetworkInPolling = 48,
        IgnoreRegSslError = 49,
        LmsSelectedCourse = 50,
        LmsSelectedSection = 51,
        LongAnswerPolling = 52,
        McOnly = 53,
        MobileTab = 54,
        CourseId = 55,
        CheckFreqInUse = 56,
        ShowRegisteredRemoteOnly = 57,
        ResultsNumSort = 58,
        UploadZeroAsZero = 59,
        UploadAbsentAsZero = 60,
        SelfPacedProgressAlertShow = 61,
        SkipNationalSync = 62,
        UnregisteredShow = 63,
        LmsProgressIdentifier = 64,
    };

    // With a parent, Qt deletes this object when the parent is destroyed, so nothing else may own
    // it as well.
    TallomirSettings(TallomirVariables *variables, QObject *parent = nullptr);
    ~TallomirSettings() override;

    // Table, validation, defaults.
    bool validate(int number, const QString &value) const;
    void setDefaults();
    void inspect() const;
    // Ties a number to its file key and its pattern. Both must be unique: registering a number or
    // a key again would replace the earlier entry in a QMap and leave keyById and idByKey
    // disagreeing.
    void registerSetting(const int &number, const QString &key, const QRegExp &pattern);
    // An unregistered number gives an empty string, because QMap::value returns a default and
    // inserts nothing.
    QString keyOf(int number) const { return keyById.value(number); }

    // Session names ("L" + yyMMddhhmm, unique in the current course).
    QString createSessionName() const;
    // createSessionName is const and just returns a name; pass the name here to make it the
    // current one. The stamp stops at the minute: a name made at 14:07 ends in 1407, so a second
    // name for that minute must carry a different stamp to stay unique.
    void setSessionName(const QString &name);
    void renewSessionName();
    // A class session is named when it starts; a name given by resume is kept.
    void nameStartingSession();
    // Clock used for session names (tests fix it; empty restores local time).
    static void setClock(std::function<QDateTime()> clock);
    // The setting "Language" stored in the course folder's config.csv
    // ("English" or "Portuguese"), read without making a settings object;
    // empty when the file holds none.
    static QString languageStoredIn(const QString &coursePath);

    // Files.
    bool loadConfig(QFile &file);
    // The caller owns the QFile given to the load methods and must keep it alive during the call.
    bool loadGlobalConfig(QFile &file);
    bool loadPollConfig(QFile &file);
    QString exportCSVconfigFile() const;
    bool saveConfigFile(const QString &coursePath);
    QString exportGlobalCSVconfigFile() const;
    bool saveGlobalConfig(const QString &folder);
    // Const, with the results going to the two reference arguments, so another course's file can
    // be looked at without replacing the settings held here.
    bool getCourseSettings(QFile &file, QString &cms, QString &instructorRemote) const;
    void collectCourseNamesAndIds(const QString &folder, const QStringList &courses, QStringList &cmsList,
                                  QStringList &remoteList) const;
    void collectCourseNames(const QString &folder, const QStringList &courses, QStringList &cmsList) const;

    // Plain getters.
    bool getSessionPoints() const { return boolOf(SessionPoints); }
    // A setting with no stored value reads as false here, just like one stored as false; hasValue
    // tells the two apart.
    bool getResultsMC() const { return boolOf(ResultsMC); }
    // Gives a bool although setBaseNum takes an unsigned value: a stored number counts as true
    // when it is not zero. Use settingValue to see the stored value itself. The same goes for
    // getBaseAlpha.
    bool getBaseNum() const { return boolOf(BaseNum); }
    bool getBaseAlpha() const { return boolOf(BaseAlpha); }
    bool getResultsNum() const { return boolOf(ResultsNum); }
    bool getShowStandardDeviation() const { return boolOf(ShowStandardDeviation); }
    bool getOnlyRegistered() const { return boolOf(OnlyRegistered); }
    bool getCLASSREGISTRATIONStudents() const { return boolOf(ClassRegistrationStudents); }
    bool getTallomirGO() const { return boolOf(TallomirGo); }
    bool getTallomirGOFeedbackCorrect() const { return boolOf(TallomirGoFeedbackCorrect); }
    bool getTallomirGOFeedbackChart() const { return boolOf(TallomirGoFeedbackChart); }
    bool getCommandBarSize() const { return boolOf(CommandBarSize); }
    bool getShowLanguageSelection() const { return boolOf(ShowLanguageSelection); }
    bool getPreventAppNap() const { return boolOf(PreventAppNap); }
    bool getCheckNetworkInPolling() const { return boolOf(CheckNetworkInPolling); }
    // Kept for older files only: certificates are always verified.
    bool getIgnoreRegSslError() const { return boolOf(IgnoreRegSslError); }
    bool getLongAnswerPolling() const { return boolOf(LongAnswerPolling); }
    bool getMcOnly() const { return boolOf(McOnly); }
    bool getMobileTab() const { return boolOf(MobileTab); }
    bool getCheckFreqInUse() const { return boolOf(CheckFreqInUse); }
    bool getShowRegisteredRemoteOnly() const { return boolOf(ShowRegisteredRemoteOnly); }
    bool getUploadZeroAsZero() const { return boolOf(UploadZeroAsZero); }
    bool getUploadAbsentAsZero() const { return boolOf(UploadAbsentAsZero); }
    bool getSelfPacedProgressAlertShow() const { return boolOf(SelfPacedProgressAlertShow); }
    bool getUnregisteredShow() const { return boolOf(UnregisteredShow); }

    // The unsigned getters give 0 for a value that is absent or cannot be converted, so 0 alone
    // does not prove that a 0 was set.
    unsigned int getTimer() const { return uintOf(Timer); }
    unsigned int getFreqAlert() const { return uintOf(FrequencyAlert); }
    unsigned int getParticipationRequirement() const { return uintOf(ParticipationRequirement); }
    unsigned int getBaseMc() const { return uintOf(BaseMc); }
    unsigned int getBaseMultiple() const { return uintOf(BaseMultiple); }
    unsigned int getBaseNum2() const { return uintOf(BaseNum2); }
    unsigned int getBaseNum1() const { return uintOf(BaseNum1); }
    unsigned int getBaseAlpha2() const { return uintOf(BaseAlpha2); }
    unsigned int getBaseAlpha1() const { return uintOf(BaseAlpha1); }
    unsigned int getNumSig() const { return uintOf(NumSig); }
    unsigned int getNumBins() const { return uintOf(NumBins); }
    unsigned int getAlphaSig() const { return uintOf(AlphaSig); }
    unsigned int getCMS() const { return uintOf(Cms); }
    unsigned int getLMSAdminWizardIndex() const { return uintOf(LmsAdminWizardIndex); }
    unsigned int getResultsNumSort() const { return uintOf(ResultsNumSort); }

    // Positions are signed, unlike the group above, so a coordinate left of or above the origin
    // survives. An absent value gives 0, which is also a valid coordinate.
    int getCommandBarTop() const { return intOf(CommandBarTop); }
    int getCommandBarLeft() const { return intOf(CommandBarLeft); }
    int getGraphWidth() const { return intOf(GraphWidth); }
    int getGraphHeight() const { return intOf(GraphHeight); }
    int getGraphTop() const { return intOf(GraphTop); }
    int getGraphLeft() const { return intOf(GraphLeft); }
    int getCLASSREGISTRATIONDetails() const { return intOf(ClassRegistrationDetails); }
    int getCLASSREGISTRATIONSeconds() const { return intOf(ClassRegistrationSeconds); }

    float getPerformanceMaxPoints() const { return floatOf(PerformanceMaxPoints); }
    float getParticipationPoints() const { return floatOf(ParticipationPoints); }
    float getPerformanceAnyChoice() const { return floatOf(PerformanceAnyChoice); }
    float getPerformanceCorrectChoice() const { return floatOf(PerformanceCorrectChoice); }

    QString getWelcomeMessage() const { return textOf(WelcomeMessage); }
    QString getWebCode() const { return textOf(WebCode); }
    QString getLanguage() const { return textOf(Language); }
    QString getCourseId() const { return textOf(CourseId); }
    QString getLmsProgressIdentifier() const { return textOf(LmsProgressIdentifier); }

    // Getters with a conversion of their own.
    QString getInstructorRemote() const;
    QChar getFrequency(int which) const;
    unsigned int getBaseFirmwareVersion() const;
    // Not a plain boolOf getter, though setSkipNationalSync is a plain setBool; do not assume that
    // it merely returns the stored flag.
    bool getSkipNationalSync() const;
    // Also true while the setting has no value, since an absent value reads as 0. With a stored 2
    // or more, both this and getResultsSortInNumeric are false, so one is not the negation of the
    // other.
    bool getResultsSortByPopular() const { return getResultsNumSort() == 0; }
    bool getResultsSortInNumeric() const { return getResultsNumSort() == 1; }
    unsigned int getParticipationRequirementIndex() const;
    // The index getters go through textIndex, while getBaseNum2 and its like go through uintOf.
    // Index and value are different numbers: pass an index back to the matching Index setter, not
    // to the setter that takes seconds or a count.
    unsigned int getBaseNum2Index() const { return textIndex(BaseNum2); }
    unsigned int getBaseNum1Index() const { return textIndex(BaseNum1); }
    unsigned int getBaseAlpha2Index() const { return textIndex(BaseAlpha2); }
    unsigned int getBaseAlpha1Index() const { return textIndex(BaseAlpha1); }
    QString getSelectedCourseMapForLms() const;
    QString getSelectedSectionMapForLms() const;

    // Setters: memory only; they never validate, save or signal.
    void setShowStandardDeviation(bool v) { setBool(ShowStandardDeviation, v); }
    void setOnlyRegistered(bool v) { setBool(OnlyRegistered, v); }
    void setTallomirGO(bool v) { setBool(TallomirGo, v); }
    void setTallomirGOFeedbackCorrect(bool v) { setBool(TallomirGoFeedbackCorrect, v); }
    void setTallomirGOFeedbackChart(bool v) { setBool(TallomirGoFeedbackChart, v); }
    void setShowLanguageSelection(bool v) { setBool(ShowLanguageSelection, v); }
    void setPreventAppNap(bool v) { setBool(PreventAppNap, v); }
    void setCheckNetworkInPolling(bool v) { setBool(CheckNetworkInPolling, v); }
    void setIgnoreRegSslError(bool v) { setBool(IgnoreRegSslError, v); }
    void setLongAnswerPolling(bool v) { setBool(LongAnswerPolling, v); }
    void setMcOnly(const bool &v) { setBool(McOnly, v); }
    void setMobileTab(const bool &v) { setBool(MobileTab, v); }
    void setCheckFreqInUse(bool v) { setBool(CheckFreqInUse, v); }
    void setShowRegisteredRemoteOnly(bool v) { setBool(ShowRegisteredRemoteOnly, v); }
    void setUploadZeroAsZero(bool v) { setBool(UploadZeroAsZero, v); }
    void setUploadAbsentAsZero(bool v) { setBool(UploadAbsentAsZero, v); }
    void setSelfPacedProgressAlertShow(bool v) { setBool(SelfPacedProgressAlertShow, v); }
    void setSkipNationalSync(bool v) { setBool(SkipNationalSync, v); }

    // The first word belongs to true and the second to false: setSessionPoints(true) passes "Max",
    // setSessionPoints(false) passes "Sum". These words are what the file holds, so changing one
    // affects files already written and must agree with the setting's pattern.
    void setSessionPoints(bool v) { setWords(SessionPoints, v, "Max", "Sum"); }
    void setResultsMC(bool v) { setWords(ResultsMC, v, "Color", "MonoChrome"); }
    void setResultsNum(const bool &v) { setWords(ResultsNum, v, "categorized", "distributed"); }
    void setCLASSREGISTRATIONStudents(bool v) { setWords(ClassRegistrationStudents, v, "Drop", "Hold"); }
    void setCommandBarSize(const bool &v) { setWords(CommandBarSize, v, "normal", "small"); }
    void setUnregisteredShow(bool v) { setWords(UnregisteredShow, v, "Top", "Bottom"); }

    void setPerformanceMaxPoints(float v) { setFloat(PerformanceMaxPoints, v); }
    void setParticipationPoints(float v) { setFloat(ParticipationPoints, v); }
    void setPerformanceAnyChoice(float v) { setFloat(PerformanceAnyChoice, v); }
    void setPerformanceCorrectChoice(float v) { setFloat(PerformanceCorrectChoice, v); }

    void setCommandBarTop(int v) { setInt(CommandBarTop, v); }
    void setCommandBarLeft(int v) { setInt(CommandBarLeft, v); }
    void setGraphWidth(int v) { setInt(GraphWidth, v); }
    void setGraphHeight(int v) { setInt(GraphHeight, v); }
    void setGraphTop(int v) { setInt(GraphTop, v); }
    void setGraphLeft(int v) { setInt(GraphLeft, v); }
    void setCLASSREGISTRATIONSeconds(int v) { setInt(ClassRegistrationSeconds, v); }

    // Here the number and the file text are the same, hence v twice: 75 is stored as 75 and passed
    // on as text 75.
    void setParticipationRequirement(unsigned int v) { setUInt(ParticipationRequirement, v, v); }
    void setLMSAdminWizardIndex(unsigned int v) { setUInt(LmsAdminWizardIndex, v, v); }
    void setBaseFirmwareVersion(unsigned int v);
    // The file text is one less than the value: setNumSig(3) stores 3 and passes 2 as text.
    // Loading has to add the 1 back, so the offset here and the one used for loading must change
    // together.
    void setNumSig(unsigned int v) { setUInt(NumSig, v, int(v) - 1); }
    // The offset is 3 for this setting: 3 gives text 0 and 10 gives text 7, while getNumBins still
    // returns 3 or 10.
    void setNumBins(unsigned int v) { setUInt(NumBins, v, int(v) - 3); }
    void setAlphaSig(unsigned int v) { setUInt(AlphaSig, v, int(v) - 1); }

    void setWelcomeMessage(const QString &v) { setText(WelcomeMessage, v); }
    void setWebCode(const QString &v) { setText(WebCode, v); }
    void setLanguage(const QString &v) { setText(Language, v); }
    void setSelectedCourseMapForLms(const QString &v) { setText(LmsSelectedCourse, v); }
    void setSelectedSectionMapForLms(const QString &v) { setText(LmsSelectedSection, v); }
    void setCourseId(const QString &v) { setText(CourseId, v); }
    void setLmsProgressIdentifier(const QString &v) { setText(LmsProgressIdentifier, v); }
    // Upper-cased before it is stored, so "a1b2" becomes "A1B2". Compare against upper-case text
    // when checking for a change.
    void setInstructorRemote(const QString &v) { setText(InstructorRemote, v.toUpper()); }

    void setBaseMc(unsigned int mode);
    void setCLASSREGISTRATIONDetails(int details);
    void setResultsNumSort(unsigned int sort);
    void setFreqAlert(unsigned int mode);
    void setCMS(unsigned int type);
    void setParticipationRequirementIndex(unsigned int position);
    // Countdowns of 100 minutes or more are capped at 99:59, so the text
    // written to the course file always loads again.
    void setTimer(unsigned int seconds);
    // Takes the countdown as text instead of seconds. For comparison, the cap of 99:59 is 99 * 60
    // + 59 = 5999 seconds, so setTimer(6000) ends at 5999.
    void setTimerText(const QString &text);
    // Passes on the result of setFrequencyLetter; check it, since the other setters return nothing
    // and a refused letter shows up only here.
    bool setFrequency1(QChar letter) { return setFrequencyLetter(Frequency1, letter); }
    bool setFrequency2(QChar letter) { return setFrequencyLetter(Frequency2, letter); }
    bool setFrequencies(QChar first, QChar second);

    // Base-display settings 14 to 20.
    void setBaseMultiple(int seconds) { setCycleSeconds(BaseMultiple, seconds); }
    // Takes a position in a list of choices, not seconds. Both versions accept plain integers, so
    // the compiler will not catch a mix-up.
    void setBaseMultipleIndex(unsigned int position) { setCycleSecondsIndex(BaseMultiple, position); }
    // Shared by BaseNum and BaseAlpha. The parameter accepts any SettingId, so it is up to the
    // caller to pass one of these two.
    void setNumOrPerc(SettingId id, unsigned int value);
    void setNumOrPercText(SettingId id, const QString &text);
    void setBaseNum(unsigned int value) { setNumOrPerc(BaseNum, value); }
    void setBaseAlpha(unsigned int value) { setNumOrPerc(BaseAlpha, value); }
    // Meant for the settings held in seconds: BaseMultiple, BaseNum2 and BaseAlpha2 reach this
    // method or its Index version through the wrappers here.
    void setCycleSeconds(SettingId id, int seconds);
    void setCycleSecondsIndex(SettingId id, unsigned int position);
    void setBaseNum2Index(unsigned int position) { setCycleSecondsIndex(BaseNum2, position); }
    void setBaseAlpha2Index(unsigned int position) { setCycleSecondsIndex(BaseAlpha2, position); }
    // The counterpart for repeat counts, reached for BaseNum1 and BaseAlpha1. The digit at the end
    // of the name decides: 2 goes with seconds, 1 with a count.
    void setCycleCount(SettingId id, int count);
    void setCycleCountIndex(SettingId id, unsigned int position);
    void setBaseNum1Index(unsigned int position) { setCycleCountIndex(BaseNum1, position); }
    void setBaseAlpha1Index(unsigned int position) { setCycleCountIndex(BaseAlpha1, position); }

    // Other operations.
    int getScanTime() const { return scanTime; }
    QString getCurrentCoursePath() const;
    // Empty when no session name has been stored. The key is case-sensitive and must match the
    // spelling used when the value is written.
    QString getSessionName() const { return namedValues.value(QStringLiteral("SESSIONNAME")); }
    QString getCourseName() const { return namedValues.value(QStringLiteral("COURSENAME")); }
    QString getDefaultCmsName() const;
    void notifySettingsUpdated(bool bUpdateWebEnabled, bool bSaveButtonClicked);
    void resetLocation();
    void courseNameEdited(const QString &name);
    // A second name for courseNameEdited, kept identical by forwarding; put any change in
    // courseNameEdited so both callers get it. updateRegistrationCourses does the same for
    // updateRegistrationCourseList.
    void emitCourseNameEdited(const QString &name) { courseNameEdited(name); }
    void updateRegistrationCourseList();
    void updateRegistrationCourses() { updateRegistrationCourseList(); }
    void addRegistrationCourse(const QString &course);
    void removeRegistrationCourse(const QString &course);

    // Registration hook, change marks and the gradebook flag.
    void setRegistrationHook(IInstructorRegistrationHook *hook) { registrationHook = hook; }
    // There is one hook at a time and it may be null if none was set, so test the pointer before
    // calling it. Setting a new hook replaces the old pointer without deleting the old object.
    IInstructorRegistrationHook *getRegistrationHook() const { return registrationHook; }
    // Plain flag: setting it neither saves nor signals. Whoever acts on the change has to clear it
    // again with false, or it keeps reporting the change.
    void setLmsChanged(bool changed) { lmsChanged = changed; }
    bool isLmsChanged() const { return lmsChanged; }
    void setInstructorRemoteChanged(bool changed) { instructorRemoteChanged = changed; }
    bool isInstructorRemoteChanged() const { return instructorRemoteChanged; }
    void setGradebookShown(bool shown) { gradebookShown = shown; }
    bool isGradebookShown() const { return gradebookShown; }
    bool isAdminWizardPresent() const { return adminWizardPresent; }

    // Read-only views for the course-settings pages and tests.
    bool hasValue(int number) const { return storeSettings2.contains(number); }
    // An unknown number gives an invalid QVariant, and reading this way adds no entry to the map.
    QVariant settingValue(int number) const { return storeSettings2.value(number); }
    // Empty both for a missing text and for a stored empty one; hasSettingText separates the
    // cases.
    QString settingText(int number) const { return settingTexts.value(number); }
    bool hasSettingText(int number) const { return settingTexts.contains(number); }
    QString namedValue(const QString &key) const { return namedValues.value(key); }
    // QMap keeps its keys sorted, so the list comes in ascending key order, not in the order of
    // insertion.
    QStringList namedValueKeys() const { return namedValues.keys(); }

public slots:
    // The path is taken by value, so the slot keeps working on its own copy even if the caller's
    // string changes as a result of the switch.
    void setCurrentCoursePath(QString coursePath);
    // No course is current any more (the last one was deleted): path and
    // course name empty; nothing is read or signalled, and saveToDisk writes
    // nothing until a course becomes current again.
    void forgetCurrentCourse();
    // Writes the current course's config.csv; false when there is no current
    // course or the file could not be written.
    bool saveToDisk();

signals:
    // Carries the same two flags, in the same order, as notifySettingsUpdated. Both are bool, so
    // swapping them compiles without a warning.
    void settingsUpdatedSignal(bool bUpdateWebEnabled, bool bSaveButtonClicked);
    void resetLocationSignal();
    void onCourseNameEditedSignal(QString name);
    void onForceRefreshGradeBookWindow(bool pVarSaveButtonClicked);

private:
    // One key and value as read from a file, both still text; the key has not yet been matched to
    // a setting number.
    struct LineRecord
    {
        QString key;
        QString value;
    };

    void buildKeyTable();
    void returnToDefaults();
    // Returns just a yes or no: value is a const reference, so no altered form of it can come back
    // to the caller this way.
    bool validateWithRetry(int number, const QString &value) const;
    // Takes the file's text for a setting, not its typed value. For settings with offsets or words
    // the two differ: text 2 for NumSig stands for the value 3.
    void applyLoaded(int number, const QString &value);
    // Static, so it can be used without a settings object, as languageStoredIn requires. The
    // opened argument reports apart from the list, because an empty list alone cannot tell an
    // empty file from one that did not open.
    static QList<LineRecord> readRecords(QFile &file, bool *opened, bool logLines = true);
    bool sessionNameTaken(const QString &name) const;
    // start is a copy, so moving it on while looking for a free name does not affect the caller's
    // time.
    QString nextFreeSessionName(QDateTime start) const;
    bool sessionNameGiven = false;

    // Uses value() and not operator[]: on a non-const map, operator[] would insert an empty entry
    // and make hasValue true for a setting that was never stored.
    QVariant valueOf(int number) const { return storeSettings2.value(number); }
    // QVariant turns a string into true unless it is empty, "0" or "false". A word such as "Sum"
    // would therefore read as true, so settings read through here need a real bool or number as
    // their value, with the word kept as text.
    bool boolOf(int number) const { return valueOf(number).toBool(); }
    unsigned int uintOf(int number) const { return valueOf(number).toUInt(); }
    int intOf(int number) const { return valueOf(number).toInt(); }
    float floatOf(int number) const { return valueOf(number).toFloat(); }
    QString textOf(int number) const { return valueOf(number).toString(); }
    unsigned int textIndex(int number) const;

    // Takes value and text together so that storeSettings2 and settingTexts stay in step. Writing
    // to one map alone would make the getters and the saved file disagree.
    void store(int number, const QVariant &value, const QString &text);
    void setBool(int number, bool value);
    void setWords(int number, bool value, const char *whenTrue, const char *whenFalse);
    void setFloat(int number, float value);
    void setInt(int number, int value);
    // text is a separate int because the file may hold a position instead of the value, as
    // setNumSig and setNumBins show.
    void setUInt(int number, unsigned int value, int text);
    void setText(int number, const QString &value);
    bool setFrequencyLetter(int number, QChar letter);

    TallomirVariables *variables;
    QMap<QString, QString> namedValues;
    // Typed values behind the getters; settingTexts holds the file form under the same numbers.
    QMap<int, QVariant> storeSettings2;
    QMap<int, QRegExp> validators;
    QMap<int, QString> settingTexts;
    QMap<int, QString> keyById;
    // The reverse of keyById. Look up file keys with contains() or an explicit default: value()
    // gives 0 for an unknown key, and 0 is TimerMode, so a stray line would land in that setting.
    QMap<QString, int> idByKey;
    // The getters above read storeSettings2 and settingTexts only, so what is kept in the two
    // hidden maps does not show through them.
    QMap<int, QVariant> hiddenValues;
    QMap<int, QString> hiddenTexts;
    QMap<QString, QVariant> applicationValues;
    QString configFileName;
    QString globalConfigFileName;
    QString pollConfigFileName;
    QString sessionDataFolderName;
    // This and the plain flags, number and pointer below have no initial value here, so the
    // constructor must set each one before it is read.
    qint32 scanTime;
    bool gradebookShown;
    qint32 defaultCms;
    // A bare pointer that does not notice when its object dies; call setRegistrationHook(nullptr)
    // before destroying the hook.
    IInstructorRegistrationHook *registrationHook;
    bool lmsChanged;
    bool instructorRemoteChanged;
    bool adminWizardPresent;
};
