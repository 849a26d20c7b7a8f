/*
 * Tests the pages of the settings window one at a time, without the window around them. The usual
 * path is to put values into the store, load the page, compare its controls, change them, save,
 * and read the store back. Several tests change the store or the controls in between, so that a
 * load or save that does nothing is noticed. The language change tests expect a page to renew its
 * texts and then load again, which drops edits that were not saved.
 */
#include "gui/settingswindow/pages/basedisplaypage.h"
#include "gui/settingswindow/pages/beepregexpvalidator.h"
#include "gui/settingswindow/pages/pollingpage.h"
#include "gui/settingswindow/pages/resultspage.h"
#include "gui/settingswindow/pages/rollcallregistrationpage.h"
#include "gui/settingswindow/pages/scoringpage.h"
#include "messageboxanswerer.h"
#include "settingsfixture.h"
#include "ui_basedisplaypage.h"
#include "ui_pollingpage.h"
#include "ui_resultspage.h"
#include "ui_rollcallregistrationpage.h"
#include "ui_scoringpage.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

using namespace tallomir::test;
using S = TallomirSettings;

// The toolbar, scoring, results and base display pages load with retrieveSettings, the roll call
// page with loadSettings; all of them save with saveSettings.
class TestSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void beepRefusesAndClearsMarks();
    void beepWithoutLabel();
    void beepValidates_data();
    void beepValidates();

    void pollingLoadsTimer_data();
    void pollingLoadsTimer();
    void pollingSavesTimer_data();
    void pollingSavesTimer();
    void pollingCountUpSavesUp();
    void pollingTimeValidator_data();
    void pollingTimeValidator();
    void pollingSizeRestylesAtOnce();
    void pollingResetActsAtOnce();
    void pollingRadioSwitchesField();
    void pollingLanguageChangeReloads();

    void scoringRequirement_data();
    void scoringRequirement();
    void scoringLocaleNumbers_data();
    void scoringLocaleNumbers();
    void scoringEmptyPointsSaveZero();
    void scoringMaximum_data();
    void scoringMaximum();
    void scoringLimitSwitch();
    void scoringLanguageChangeReloads();

    void resultsDefaults();
    void resultsHistogramsLoaded();
    void resultsSaves();
    void resultsOddSortLoadsPopular();
    void resultsNoteAfterLanguageChange();

    void baseLoadsModes();
    void baseSaves_data();
    void baseSaves();
    void baseMcOnlyHidesButSaves();
    void baseWithoutSettings();

    void rollCallForm();
    void rollCallNeverLoaded();
    void rollCallRoundTrip_data();
    void rollCallRoundTrip();
    void rollCallOddDetailsShowBoth_data();
    void rollCallOddDetailsShowBoth();
    void rollCallSecondsField_data();
    void rollCallSecondsField();
    void rollCallLanguageChangeReloads();

private:
    // New for every test row. The pages are local to the tests and hold a plain pointer to its
    // settings, so they are gone before cleanup() resets it.
    std::unique_ptr<SettingsFixture> f;
};

void TestSettingsPages::init()
{
    // Some tests switch the default locale, and numbers are formatted by it, so every row starts
    // from the same one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    f = std::make_unique<SettingsFixture>();
}

void TestSettingsPages::cleanup()
{
    f.reset();
}

// ---- Beeping validator ----

void TestSettingsPages::beepRefusesAndClearsMarks()
{
    QWidget host;
    auto *field = new QLineEdit(&host);
    auto *label = new QWidget(&host);
    // Up to three capitals are allowed, so the fourth key below is the first one refused.
    auto *validator = new BeepRegExpValidator(QRegExp(QStringLiteral("[A-Z]{0,3}")), field, label);
    field->setValidator(validator);
    // The field owns the validator, which is why nothing here deletes it.
    QCOMPARE(validator->parent(), field);

    QTest::keyClicks(field, QStringLiteral("ABC"));
    QCOMPARE(field->styleSheet(), QString());
    // Accepting input also paints the label, so black here is set by the validator and is not just
    // the initial state.
    QCOMPARE(label->styleSheet(), QStringLiteral("color: black"));
    // -1 means that no reset is pending.
    QCOMPARE(validator->resetRemainingMs(), -1);

    QTest::keyClicks(field, QStringLiteral("D"));
    // The line edit drops input its validator calls invalid, so the text stays as it was while the
    // marks appear.
    QCOMPARE(field->text(), QStringLiteral("ABC"));
    QCOMPARE(field->styleSheet(), QStringLiteral("border: 2px solid red"));
    QCOMPARE(label->styleSheet(), QStringLiteral("color: red"));
    QVERIFY(validator->resetRemainingMs() > 0);

    // Calls the reset directly instead of waiting for the timer to run out.
    validator->cb();
    QCOMPARE(field->styleSheet(), QString());
    QCOMPARE(label->styleSheet(), QStringLiteral("color: black"));
}

// The label is optional: without one only the field is marked.
void TestSettingsPages::beepWithoutLabel()
{
    QLineEdit field;
    auto *validator = new BeepRegExpValidator(QRegExp(QStringLiteral("[^/]+")), &field, nullptr);
    QString empty;
    int pos = 0;
    // The pattern needs at least one character, so empty text is unfinished rather than wrong and
    // must not raise the marks.
    QCOMPARE(validator->validate(empty, pos), QValidator::Intermediate);
    QCOMPARE(validator->resetRemainingMs(), -1);
    QString bad = QStringLiteral("a/");
    QCOMPARE(validator->validate(bad, pos), QValidator::Invalid);
    QCOMPARE(field.styleSheet(), QStringLiteral("border: 2px solid red"));
}

void TestSettingsPages::beepValidates_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // escape() puts a backslash before + and ? but leaves the hyphens, so 0-9, a-z and A-Z still
    // work as ranges and the last hyphen stands for itself.
    const QString welcome =
        QLatin1Char('[') + QRegExp::escape(QStringLiteral("0-9a-zA-Z +=?_-")) + QStringLiteral("]{0,8}");
    QTest::newRow("welcome HI=1?") << welcome << "HI=1?" << int(QValidator::Acceptable);
    QTest::newRow("welcome lower case") << welcome << "hello" << int(QValidator::Acceptable);
    // Exactly eight characters, the longest text allowed, made mostly of the special ones.
    QTest::newRow("welcome 8 chars") << welcome << "AB_-+ ?1" << int(QValidator::Acceptable);
    QTest::newRow("welcome 9 chars") << welcome << "ABCDEFGHI" << int(QValidator::Invalid);
    QTest::newRow("welcome slash") << welcome << "A/B" << int(QValidator::Invalid);
    // The backslashes added by escape() must not make the backslash itself an allowed character.
    QTest::newRow("welcome backslash") << welcome << "A\\B" << int(QValidator::Invalid);
}

void TestSettingsPages::beepValidates()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(int, state);
    // Works with neither field nor label, as a plain pattern check.
    BeepRegExpValidator validator(QRegExp(pattern, Qt::CaseSensitive), nullptr, nullptr);
    int pos = 0;
    QCOMPARE(int(validator.validate(text, pos)), state);
}

// ---- Toolbar page ----

void TestSettingsPages::pollingLoadsTimer_data()
{
    // Each row loads twice, first with before and then with seconds, to show what the second load
    // changes and what it leaves.
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<bool>("countDown");
    QTest::addColumn<QString>("shown");
    // A timer of 0 means counting up. The field is then disabled but keeps the 00:45 of the load
    // before.
    QTest::newRow("no timer") << 45u << 0u << false << "00:45";
    QTest::newRow("45 s") << 0u << 45u << true << "00:45";
    QTest::newRow("90 s after no timer") << 0u << 90u << true << "01:30";
    // 725 seconds are 12 minutes (720) and 5 seconds.
    QTest::newRow("725 s") << 0u << 725u << true << "12:05";
    // Minutes run past 59; there is no hour part.
    QTest::newRow("one hour") << 0u << 3600u << true << "60:00";
}

void TestSettingsPages::pollingLoadsTimer()
{
    QFETCH(uint, before);
    QFETCH(uint, seconds);
    QFETCH(bool, countDown);
    QFETCH(QString, shown);
    PollingPage page(f->settings.get(), nullptr);
    Ui_PollingPage *ui = page.form();
    f->settings->setTimer(before);
    page.retrieveSettings();
    f->settings->setTimer(seconds);
    page.retrieveSettings();
    QCOMPARE(ui->countDown->isChecked(), countDown);
    QCOMPARE(ui->countUp->isChecked(), !countDown);
    QCOMPARE(ui->timerComboBox->isEnabled(), countDown);
    QCOMPARE(ui->timerComboBox->currentText(), shown);
}

// Pairs text as a user might leave it with the seconds and the padded form that must be stored.
void TestSettingsPages::pollingSavesTimer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("stored");
    // Each part is read as a number, not as digits to be filled up: 5 * 60 + 7 = 307.
    QTest::newRow("5:7") << "5:7" << 307u << "05:07";
    QTest::newRow("2:5") << "2:5" << 125u << "02:05";
    // Zero would mean no timer, so a countdown is stored with at least one second.
    QTest::newRow("00:00") << "00:00" << 1u << "00:01";
    // A number without a colon counts as minutes: 7 * 60 = 420.
    QTest::newRow("7") << "7" << 420u << "07:00";
    QTest::newRow("12:") << "12:" << 720u << "12:00";
    QTest::newRow("empty") << "" << 1u << "00:01";
    QTest::newRow("item 01:30") << "01:30" << 90u << "01:30";
}

void TestSettingsPages::pollingSavesTimer()
{
    QFETCH(QString, text);
    QFETCH(uint, seconds);
    QFETCH(QString, stored);
    PollingPage page(f->settings.get(), nullptr);
    // Starts from counting up, so the countdown found at the end can only come from the save.
    f->settings->setTimer(0);
    page.retrieveSettings();
    page.form()->countDown->setChecked(true);
    // Set from code, which also lets in text that the validator does not accept, such as "7" or
    // "12:".
    page.form()->timerComboBox->setEditText(text);
    page.saveSettings();
    QCOMPARE(f->settings->getTimer(), seconds);
    // The mode and the time are stored as two texts, and both have to agree with the number of
    // seconds.
    QCOMPARE(f->settings->settingText(S::TimerMode), QStringLiteral("Down"));
    QCOMPARE(f->settings->settingText(S::Timer), stored);
}

// Choosing to count up must clear the stored time, although the disabled field still shows 02:30.
void TestSettingsPages::pollingCountUpSavesUp()
{
    PollingPage page(f->settings.get(), nullptr);
    f->settings->setTimer(150);
    page.retrieveSettings();
    QCOMPARE(page.form()->timerComboBox->currentText(), QStringLiteral("02:30"));
    page.form()->countUp->setChecked(true);
    page.saveSettings();
    QCOMPARE(f->settings->getTimer(), 0u);
    QCOMPARE(f->settings->settingText(S::TimerMode), QStringLiteral("Up"));
    QCOMPARE(f->settings->settingText(S::Timer), QString());
}

void TestSettingsPages::pollingTimeValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    // One digit is enough on either side of the colon, and 99:59 is the highest value listed.
    for (const char *ok : {"9:00", "10:00", "09:05", "0:30", "00:05", "3:00", "15:00", "99:59", "1:5"})
        QTest::newRow(ok) << QString::fromLatin1(ok) << true;
    // With a leading zero on the minutes, 09:05 is acceptable but 09:00 is not, while 9:00 is. A
    // zero time, seconds above 59, three-digit minutes and a missing part are not acceptable
    // either.
    for (const char *bad : {"09:00", "00:00", "0:0", "05:00", "99:60", "100:00", "5", "5:", "a:10"})
        QTest::newRow(bad) << QString::fromLatin1(bad) << false;
}

void TestSettingsPages::pollingTimeValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    PollingPage page(f->settings.get(), nullptr);
    // Makes sure that the validator tested here is the one the field really uses.
    QCOMPARE(page.form()->timerComboBox->validator(), page.timeValidator());
    int pos = 0;
    // Text that could still be completed, which a validator reports as intermediate, counts as not
    // acceptable here.
    QCOMPARE(page.timeValidator()->validate(text, pos) == QValidator::Acceptable, acceptable);
}

// Saving a changed size restyles the toolbar through the interface given to the page, in the same
// call that stores it.
void TestSettingsPages::pollingSizeRestylesAtOnce()
{
    // Created before the page, so it outlives the pointer the page holds.
    FakeToolbar toolbar;
    PollingPage page(f->settings.get(), &toolbar);
    page.retrieveSettings();
    QCOMPARE(page.form()->toolbar->currentText(), QStringLiteral("Normal"));
    // Index 0 is Small and index 1 is Normal.
    page.form()->toolbar->setCurrentIndex(0);
    page.saveSettings();
    QCOMPARE(toolbar.calls, QStringList{QStringLiteral("small")});
    // The stored word is lower case and is independent of the text on display.
    QCOMPARE(f->settings->settingText(S::CommandBarSize), QStringLiteral("small"));

    page.retrieveSettings();
    QCOMPARE(page.form()->toolbar->currentText(), QStringLiteral("Small"));
    page.form()->toolbar->setCurrentIndex(1);
    page.saveSettings();
    QCOMPARE(toolbar.calls.last(), QStringLiteral("normal"));
    QCOMPARE(f->settings->settingText(S::CommandBarSize), QStringLiteral("normal"));
}

// The button works immediately, with no save needed to send the signal.
void TestSettingsPages::pollingResetActsAtOnce()
{
    PollingPage page(f->settings.get(), nullptr);
    QSignalSpy reset(f->settings.get(), &TallomirSettings::resetLocationSignal);
    QTest::mouseClick(page.form()->reset, Qt::LeftButton);
    QCOMPARE(reset.count(), 1);
}

// The field follows the radio buttons directly, before anything is saved.
void TestSettingsPages::pollingRadioSwitchesField()
{
    PollingPage page(f->settings.get(), nullptr);
    page.retrieveSettings(); // defaults: count up
    QVERIFY(!page.form()->timerComboBox->isEnabled());
    page.form()->countDown->setChecked(true);
    QVERIFY(page.form()->timerComboBox->isEnabled());
    page.form()->countUp->setChecked(true);
    QVERIFY(!page.form()->timerComboBox->isEnabled());
}

// A language change fills the lists again, so the page has to load afterwards or the selections
// would be lost.
void TestSettingsPages::pollingLanguageChangeReloads()
{
    PollingPage page(f->settings.get(), nullptr);
    f->settings->setTimer(75);
    // False selects the small toolbar.
    f->settings->setCommandBarSize(false);
    page.retrieveSettings();
    // These edits are not saved, and the reload below must replace them.
    page.form()->timerComboBox->setEditText(QStringLiteral("03:00"));
    page.form()->toolbar->setCurrentIndex(1);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page, &change);
    // 75 seconds from the store, not the 03:00 typed before.
    QCOMPARE(page.form()->timerComboBox->currentText(), QStringLiteral("01:15"));
    QCOMPARE(page.form()->toolbar->currentText(), QStringLiteral("Small"));
    // The list is filled anew and not added to, so the number of entries stays the same after a
    // language change.
    QCOMPARE(page.form()->timerComboBox->count(), 16);

    f->settings->setTimer(0);
    QApplication::sendEvent(&page, &change);
    QVERIFY(page.form()->countUp->isChecked());
    QVERIFY(!page.form()->timerComboBox->isEnabled());
    // With no timer stored the load sets no time. A plain load would keep the earlier text, but
    // after the language change the field shows 00:15.
    QCOMPARE(page.form()->timerComboBox->currentText(), QStringLiteral("00:15"));
}

// ---- Scoring page ----

void TestSettingsPages::scoringRequirement_data()
{
    // The order in the list differs from the stored codes: positions 0 to 4 stand for 3, 0, 1, 2
    // and 4.
    QTest::addColumn<uint>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("3 is all questions") << 3u << 0 << 0 << "3";
    QTest::newRow("0 all but one") << 0u << 1 << 1 << "0";
    QTest::newRow("1 at least 75%") << 1u << 2 << 2 << "1";
    QTest::newRow("2 at least 50%") << 2u << 3 << 3 << "2";
    QTest::newRow("4 at least one") << 4u << 4 << 4 << "4";
    // An unknown code shows the first entry, and saving replaces it with that entry's code.
    QTest::newRow("7 shows all, saves 3") << 7u << 0 << 0 << "3";
    // The one row that changes the selection, which shows that the save reads the control and not
    // the value loaded earlier.
    QTest::newRow("all to all-but-one") << 3u << 0 << 1 << "0";
}

void TestSettingsPages::scoringRequirement()
{
    QFETCH(uint, stored);
    QFETCH(int, index);
    QFETCH(int, chosen);
    QFETCH(QString, saved);
    ScoringPage page(f->settings.get());
    f->settings->setParticipationRequirement(stored);
    page.retrieveSettings();
    QCOMPARE(page.form()->MinAnswer->currentIndex(), index);
    page.form()->MinAnswer->setCurrentIndex(chosen);
    page.saveSettings();
    QCOMPARE(f->settings->settingText(S::ParticipationRequirement), saved);
}

// Shown and typed numbers follow the locale, while the stored text uses a point, two decimals and
// no group separator.
void TestSettingsPages::scoringLocaleNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("pt_BR 2.5") << "pt_BR" << 2.5f << "2,50"
                               << "2,5"
                               << "2.50";
    // The point separates groups here and the comma the decimals, so reading this text by English
    // rules would give a different number.
    QTest::newRow("pt_BR 1000") << "pt_BR" << 1000.0f << "1.000,00"
                                << "1.000,00"
                                << "1000.00";
    QTest::newRow("en_US 1000") << "en_US" << 1000.0f << "1,000.00"
                                << "1,000.00"
                                << "1000.00";
    QTest::newRow("en_US 0.25") << "en_US" << 0.25f << "0.25"
                                << "12.75"
                                << "12.75";
}

void TestSettingsPages::scoringLocaleNumbers()
{
    QFETCH(QString, locale);
    // The sample values have exact binary forms, so comparing their texts is not disturbed by
    // rounding.
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // Set before the page is built, so its validators start with this locale.
    QLocale::setDefault(QLocale(locale));
    ScoringPage page(f->settings.get());
    Ui_ScoringPage *ui = page.form();
    f->settings->setParticipationPoints(stored);
    f->settings->setPerformanceCorrectChoice(stored);
    page.retrieveSettings();
    QCOMPARE(ui->ParticipationPoints->text(), shown);
    QCOMPARE(ui->PerformanceScore->text(), shown);

    // Typed through the field, so its validator must let the text in.
    ui->ParticipationPoints->clear();
    QTest::keyClicks(ui->ParticipationPoints, typed);
    QCOMPARE(ui->ParticipationPoints->text(), typed);
    QVERIFY(ui->ParticipationPoints->hasAcceptableInput());
    page.saveSettings();
    QCOMPARE(f->settings->settingText(S::ParticipationPoints), saved);
    // This field was not edited, so its value has gone from the store to the locale's text and
    // back, and must be unchanged.
    QCOMPARE(f->settings->settingText(S::PerformanceCorrectChoice), QString::number(double(stored), 'f', 2));
}

// Empty and unreadable points are both saved as zero rather than keeping the old value.
void TestSettingsPages::scoringEmptyPointsSaveZero()
{
    ScoringPage page(f->settings.get());
    page.retrieveSettings();
    page.form()->ParticipationPoints->clear();
    // setText passes by the validator, which would stop these letters at the keyboard.
    page.form()->PerformanceParticipation->setText(QStringLiteral("abc"));
    page.saveSettings();
    QCOMPARE(f->settings->settingText(S::ParticipationPoints), QStringLiteral("0.00"));
    QCOMPARE(f->settings->settingText(S::PerformanceAnyChoice), QStringLiteral("0.00"));
}

// A maximum below 1 or an empty one is refused, and the 7.50 stored before stays.
void TestSettingsPages::scoringMaximum_data()
{
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("3 with limit") << true << "3"
                                  << "3.00";
    // The maximum is saved even when the limit is off, so it is still there when the limit is
    // switched on again.
    QTest::newRow("3 without limit still stored") << false << "3"
                                                  << "3.00";
    QTest::newRow("1 is the lowest") << true << "1"
                                     << "1.00";
    QTest::newRow("empty keeps previous") << true << ""
                                          << "7.50";
    QTest::newRow("0 keeps previous") << true << "0"
                                      << "7.50";
    // Just under the limit, so the check has to be made on the value itself and not on a rounded
    // one.
    QTest::newRow("0.99 keeps previous") << true << "0.99"
                                         << "7.50";
}

void TestSettingsPages::scoringMaximum()
{
    QFETCH(bool, limit);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ScoringPage page(f->settings.get());
    f->settings->setPerformanceMaxPoints(7.5f);
    page.retrieveSettings();
    page.form()->SessionPoints->setChecked(limit);
    page.form()->MaxPoints->setText(typed);
    page.saveSettings();
    QCOMPARE(f->settings->settingText(S::PerformanceMaxPoints), saved);
    // The switch is stored separately from the number: Max with the limit, Sum without it.
    QCOMPARE(f->settings->settingText(S::SessionPoints), limit ? QStringLiteral("Max") : QStringLiteral("Sum"));
}

void TestSettingsPages::scoringLimitSwitch()
{
    ScoringPage page(f->settings.get());
    Ui_ScoringPage *ui = page.form();
    // The field starts disabled, before anything has been loaded.
    QVERIFY(!ui->MaxPoints->isEnabled());
    f->settings->setSessionPoints(true);
    page.retrieveSettings();
    QVERIFY(ui->SessionPoints->isChecked());
    QVERIFY(ui->MaxPoints->isEnabled());
    // The colour is set together with the enabled state, so the two have to change as a pair.
    QCOMPARE(ui->MaxPoints->styleSheet(), QStringLiteral("color: black"));
    // Aims near the left edge, where a check box has its indicator. A click goes to the centre by
    // default, and there a wide box may have nothing that reacts.
    QTest::mouseClick(ui->SessionPoints, Qt::LeftButton, {}, QPoint(5, ui->SessionPoints->height() / 2));
    QVERIFY(!ui->SessionPoints->isChecked());
    QVERIFY(!ui->MaxPoints->isEnabled());
    QCOMPARE(ui->MaxPoints->styleSheet(), QStringLiteral("color: grey"));
}

void TestSettingsPages::scoringLanguageChangeReloads()
{
    ScoringPage page(f->settings.get());
    f->settings->setParticipationPoints(4.0f);
    // Code 4 is also position 4 in the list, as checked after the event.
    f->settings->setParticipationRequirement(4);
    page.retrieveSettings();
    // Not saved, so it must give way to the stored 4.
    page.form()->ParticipationPoints->setText(QStringLiteral("9"));
    QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page, &change);
    QCOMPARE(page.form()->MinAnswer->currentIndex(), 4);
    // The validators have to follow the locale along with the text; one left in English would
    // judge 4,00 by English rules.
    QCOMPARE(page.pointsValidator()->locale(), QLocale(QStringLiteral("pt_BR")));
    QCOMPARE(page.maximumValidator()->locale(), QLocale(QStringLiteral("pt_BR")));
    QCOMPARE(page.form()->ParticipationPoints->text(), QStringLiteral("4,00"));

    // Back to English with no event: a load shows and accepts English numbers.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    page.retrieveSettings();
    QCOMPARE(page.form()->ParticipationPoints->text(), QStringLiteral("4.00"));
    // Proves that loading renews the validators as well, not just the displayed text.
    QVERIFY(page.form()->ParticipationPoints->hasAcceptableInput());
}

// ---- Results page ----

void TestSettingsPages::resultsDefaults()
{
    // A store with nothing changed in it, so the checks below fix the default values.
    ResultsPage page(f->settings.get());
    Ui_ResultsPage *ui = page.form();
    page.retrieveSettings();
    QVERIFY(ui->color->isChecked());
    QVERIFY(ui->barChart->isChecked());
    QVERIFY(ui->numSortByPopular->isChecked());
    QCOMPARE(ui->barDetail->currentText(), QStringLiteral("8"));
    QCOMPARE(ui->histoDetail->currentText(), QStringLiteral("5"));
    QCOMPARE(ui->alphaPrecision->currentText(), QStringLiteral("16"));
    QVERIFY(!ui->meanStd->isChecked());
    QVERIFY(!ui->showRegisteredRemoteOnlyCheckBox->isChecked());
    // The detail controls of the chart type that is not selected are disabled, here those of the
    // histogram.
    QVERIFY(ui->barDetail->isEnabled());
    QVERIFY(!ui->histoDetail->isEnabled());
    QVERIFY(!ui->nBinsLabel->isEnabled());
    QVERIFY(!ui->meanStd->isEnabled());

    // Switching the radio button swaps the two groups without a load or a save.
    ui->histo->setChecked(true);
    QVERIFY(!ui->barDetail->isEnabled());
    QVERIFY(ui->histoDetail->isEnabled());
    QVERIFY(ui->meanStd->isEnabled());
}

void TestSettingsPages::resultsHistogramsLoaded()
{
    ResultsPage page(f->settings.get());
    Ui_ResultsPage *ui = page.form();
    // False selects the histogram here, and monochrome on the next line.
    f->settings->setResultsNum(false);
    f->settings->setResultsMC(false);
    page.retrieveSettings();
    QVERIFY(ui->histo->isChecked());
    QVERIFY(ui->monochrome->isChecked());
    // The labels are disabled along with their lists.
    QVERIFY(!ui->nSignificantFigLabel->isEnabled());
    QVERIFY(!ui->barDetail->isEnabled());
    QVERIFY(ui->nBinsLabel->isEnabled());
    QVERIFY(ui->histoDetail->isEnabled());
    QVERIFY(ui->meanStd->isEnabled());
}

// Sets each control away from its default and compares the stored texts, which for the lists are
// positions and not the numbers on display.
void TestSettingsPages::resultsSaves()
{
    ResultsPage page(f->settings.get());
    Ui_ResultsPage *ui = page.form();
    page.retrieveSettings();
    ui->histo->setChecked(true);
    ui->monochrome->setChecked(true);
    ui->barDetail->setCurrentIndex(2);      // "3", disabled but saved
    ui->histoDetail->setCurrentIndex(7);    // "10"
    ui->alphaPrecision->setCurrentIndex(0); // "1"
    ui->numSortInNumeric->setChecked(true);
    ui->meanStd->setChecked(true);
    ui->showRegisteredRemoteOnlyCheckBox->setChecked(true);
    page.saveSettings();
    // Position 2 shows "3" and is stored as "2"; position 7 of the other list shows "10" and is
    // stored as "7".
    const QList<QPair<int, QString>> expected = {{S::ResultsMC, "MonoChrome"},
                                                 {S::ResultsNumSort, "SortInNumeric"},
                                                 {S::NumSig, "2"},
                                                 {S::NumBins, "7"},
                                                 {S::ShowStandardDeviation, "true"},
                                                 {S::AlphaSig, "0"},
                                                 {S::ResultsNum, "distributed"},
                                                 {S::ShowRegisteredRemoteOnly, "true"}};
    for (const auto &e : expected)
        QCOMPARE(f->settings->settingText(e.first), e.second);
    // The getters translate the stored positions back into the numbers the user chose.
    QCOMPARE(f->settings->getNumSig(), 3u);
    QCOMPARE(f->settings->getNumBins(), 10u);
}

void TestSettingsPages::resultsOddSortLoadsPopular()
{
    ResultsPage page(f->settings.get());
    page.retrieveSettings();
    // Selects the other button first; a load that ignored the odd value would leave it checked.
    page.form()->numSortInNumeric->setChecked(true);
    // A stored value the page has no button for.
    f->settings->setResultsNumSort(5);
    page.retrieveSettings();
    QVERIFY(page.form()->numSortByPopular->isChecked());
    page.saveSettings();
    // Saving replaces the unknown 5 with the value that belongs to the selected button.
    QCOMPARE(f->settings->getResultsNumSort(), 0u);
    QCOMPARE(f->settings->settingText(S::ResultsNumSort), QStringLiteral("SortByPopular"));
}

void TestSettingsPages::resultsNoteAfterLanguageChange()
{
    ResultsPage page(f->settings.get());
    // The note has no leading spaces at first but gets two after a language change; both forms are
    // fixed here.
    QCOMPARE(page.form()->affectResultsLabel->text(), QStringLiteral("(affects results chart only)"));
    f->settings->setNumSig(4);
    page.retrieveSettings();
    // An unsaved choice, replaced by the stored 4 when the page loads again.
    page.form()->barDetail->setCurrentIndex(0);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page, &change);
    QCOMPARE(page.form()->affectResultsLabel->text(), QStringLiteral("  (affects results chart only)"));
    QCOMPARE(page.form()->barDetail->currentText(), QStringLiteral("4"));
}

// ---- Base display page ----

void TestSettingsPages::baseLoadsModes()
{
    BaseDisplayPage page(f->settings.get());
    Ui_BaseDisplayPage *ui = page.form();
    // Set before the load to see whether a mode without a period touches this list.
    ui->mc_detail->setCurrentIndex(2);
    // Mode 1 is percent only. The period does not apply, so the list is disabled and its selection
    // is left as it was.
    f->settings->setBaseMc(1);
    page.retrieveSettings();
    QVERIFY(ui->mc_perc->isChecked());
    QVERIFY(!ui->mc_detail->isEnabled());
    QCOMPARE(ui->mc_detail->styleSheet(), QStringLiteral("color: grey"));
    QCOMPARE(ui->mc_detail->currentIndex(), 2);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page, &change);
    QVERIFY(ui->mc_perc->isChecked());
    // The language change fills the list again and in this mode no stored period is loaded, so the
    // earlier position 2 is gone and the list shows "2".
    QCOMPARE(ui->mc_detail->currentText(), QStringLiteral("2"));

    // Mode 2 shows both numbers and percentages, and only now is the stored period loaded into the
    // list.
    f->settings->setBaseMc(2);
    f->settings->setBaseMultiple(10);
    page.retrieveSettings();
    QVERIFY(ui->mc_both->isChecked());
    QCOMPARE(ui->mc_detail->currentText(), QStringLiteral("10"));
    QVERIFY(ui->mc_detail->isEnabled());
    QCOMPARE(ui->mc_detail->styleSheet(), QStringLiteral("color: black"));

    f->settings->setBaseNum(1);
    // The numeric and alpha lists are set by position: position 2 shows "10" here, and position 3
    // on the next line shows "4".
    f->settings->setBaseNum2Index(2);
    f->settings->setBaseAlpha1Index(3);
    page.retrieveSettings();
    QVERIFY(ui->num_perc->isChecked());
    QCOMPARE(ui->num_sec->currentText(), QStringLiteral("10"));
    QCOMPARE(ui->alpha_top->currentText(), QStringLiteral("4"));
}

void TestSettingsPages::baseSaves_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("detail");
    QTest::addColumn<QString>("basemc");
    QTest::addColumn<QString>("multiple");
    // The period is saved only when both are shown. Positions 2 and 0 are tried with the other
    // modes, and the store keeps its 1 in either case.
    QTest::newRow("num ignores period") << "mc_num" << 2 << "num"
                                        << "1";
    QTest::newRow("perc ignores period") << "mc_perc" << 0 << "perc"
                                         << "1";
    QTest::newRow("both 10") << "mc_both" << 2 << "numandperc"
                             << "2";
    QTest::newRow("both 2") << "mc_both" << 0 << "numandperc"
                            << "0";
}

void TestSettingsPages::baseSaves()
{
    QFETCH(QString, mode);
    QFETCH(int, detail);
    QFETCH(QString, basemc);
    QFETCH(QString, multiple);
    BaseDisplayPage page(f->settings.get());
    Ui_BaseDisplayPage *ui = page.form();
    page.retrieveSettings();
    // The period is chosen while it applies; the row's own mode is selected afterwards.
    ui->mc_both->setChecked(true);
    ui->mc_detail->setCurrentIndex(detail);
    // The row names the radio button by its object name in the form.
    page.findChild<QRadioButton *>(mode)->setChecked(true);
    ui->num_top->setCurrentIndex(4);
    ui->num_num->setChecked(true);
    ui->alpha_perc->setChecked(true);
    ui->alpha_sec->setCurrentIndex(0);
    page.saveSettings();
    QCOMPARE(f->settings->settingText(S::BaseMc), basemc);
    QCOMPARE(f->settings->settingText(S::BaseMultiple), multiple);
    QCOMPARE(f->settings->settingText(S::BaseNum1), QStringLiteral("4"));
    // Position 4 is stored and the getter returns 5, since the numbers of this list start at 1.
    QCOMPARE(f->settings->getBaseNum1(), 5u);
    QCOMPARE(f->settings->settingText(S::BaseNum), QStringLiteral("num"));
    QCOMPARE(f->settings->settingText(S::BaseAlpha), QStringLiteral("perc"));
    QCOMPARE(f->settings->settingText(S::BaseAlpha2), QStringLiteral("0"));
}

void TestSettingsPages::baseMcOnlyHidesButSaves()
{
    // A widget is visible only if its parents are, so without a shown host the first two checks
    // would pass for the wrong reason.
    QWidget host;
    // Owned by the host, which deletes it.
    auto *page = new BaseDisplayPage(f->settings.get(), &host);
    host.show();
    // Only the multiple choice settings stay on display.
    f->settings->setMcOnly(true);
    f->settings->setBaseAlpha2Index(2);
    page->retrieveSettings();
    QVERIFY(!page->form()->NumGroupBox->isVisible());
    QVERIFY(!page->form()->AlphaGroupBox->isVisible());
    // Changes the store behind the page, so that finding 2 again proves that the save included the
    // hidden group.
    f->settings->setBaseAlpha2Index(0);
    page->saveSettings();
    QCOMPARE(f->settings->settingText(S::BaseAlpha2), QStringLiteral("2"));

    f->settings->setMcOnly(false);
    page->retrieveSettings();
    QVERIFY(page->form()->NumGroupBox->isVisible());
}

// The page can be built without a store; loading then selects fixed defaults instead of reading
// through the null pointer.
void TestSettingsPages::baseWithoutSettings()
{
    BaseDisplayPage page(nullptr);
    Ui_BaseDisplayPage *ui = page.form();
    page.retrieveSettings();
    QVERIFY(ui->mc_perc->isChecked());
    QCOMPARE(ui->mc_detail->currentText(), QStringLiteral("2"));
    QVERIFY(!ui->mc_detail->isEnabled());
    QVERIFY(ui->num_num->isChecked());
    QVERIFY(ui->alpha_num->isChecked());
    QCOMPARE(ui->num_top->currentText(), QStringLiteral("2"));
    QCOMPARE(ui->num_sec->currentText(), QStringLiteral("5"));
    QCOMPARE(ui->alpha_top->currentText(), QStringLiteral("2"));
    QCOMPARE(ui->alpha_sec->currentText(), QStringLiteral("5"));
    page.saveSettings(); // without a store: nothing to write, and no crash
}

// ---- Roll Call page ----

namespace {
// Marks every text of the roll-call page's context, so a retranslation shows.
class RollCallMarker : public QTranslator
{
public:
    // A translator without a loaded file counts as empty, and installing an empty one announces no
    // language change.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means no translation, so texts from other contexts keep their usual form.
        if (qstrcmp(context, "RollCallRegistrationPage") != 0)
            return QString();
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(sourceText));
    }
};
} // namespace

// Fixes the form as built, before any load: texts, sizes, button groups and positions in the
// layouts.
void TestSettingsPages::rollCallForm()
{
    QWidget parent;
    RollCallRegistrationPage page(f->settings.get(), &parent);
    Ui_RollCallRegistrationPage *ui = page.form();
    QCOMPARE(page.objectName(), QStringLiteral("RollCallRegistrationPage"));
    QCOMPARE(page.parentWidget(), &parent);
    QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(page.size(), QSize(737, 495));
    QCOMPARE(ui->groupBox_2->title(), QStringLiteral("In-class (roll call) registration"));
    // The title must not inherit or set bold type.
    QVERIFY(!ui->groupBox_2->font().bold());
    const QList<QPair<QAbstractButton *, QString>> texts = {
        {ui->name, QStringLiteral("Name (Last name, First name)")},
        {ui->studentID, QStringLiteral("Student ID")},
        {ui->nameAndID, QStringLiteral("Both Name and Student ID")},
        {ui->holdStudent, QStringLiteral("Student continues to be displayed")},
        {ui->dropStudent, QStringLiteral("Student is no longer displayed")}};
    for (const auto &t : texts) {
        QCOMPARE(t.first->text(), t.second);
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE
        // requires.
        QCOMPARE(t.first->parentWidget(), static_cast<QWidget *>(ui->groupBox_2));
    }
    QCOMPARE(ui->label_3->text(), QStringLiteral("Display student:"));
    QCOMPARE(ui->label_4->text(), QStringLiteral("Display next group of students every:"));
    QCOMPARE(ui->secondsLabel->text(), QStringLiteral("seconds"));
    QCOMPARE(ui->label_6->text(), QStringLiteral("Once a student registers in roll call:"));
    QCOMPARE(ui->seconds->maximumWidth(), 50);
    QCOMPARE(ui->label_6->maximumWidth(), 300);
    // Compared with the page's own font, so the check does not depend on the system's font size.
    QCOMPARE(ui->secondsLabel->font().pointSize(), page.font().pointSize() - 1);
    // The ids 1, 2 and 3 are the same codes that the store uses for name, student ID and both.
    QCOMPARE(ui->infoDisplayed->id(ui->name), 1);
    QCOMPARE(ui->infoDisplayed->id(ui->studentID), 2);
    QCOMPARE(ui->infoDisplayed->id(ui->nameAndID), 3);
    // The two groups are separate, so a choice of what to display does not clear the choice of
    // what happens after registration.
    QVERIFY(ui->infoDisplayed->exclusive());
    QVERIFY(ui->visualizationStudents->exclusive());
    QCOMPARE(ui->visualizationStudents->buttons().size(), 2);
    QVERIFY(ui->visualizationStudents->buttons().contains(ui->holdStudent));
    QVERIFY(ui->visualizationStudents->buttons().contains(ui->dropStudent));
    QCOMPARE(ui->gridLayout_2->itemAtPosition(2, 1)->widget(), static_cast<QWidget *>(ui->nameAndID));
    QCOMPARE(ui->gridLayout_3->itemAtPosition(1, 1)->widget(), static_cast<QWidget *>(ui->dropStudent));
    QCOMPARE(ui->verticalLayout_2->itemAt(2)->layout(), static_cast<QLayout *>(ui->gridLayout_3));
}

// Constructing the page must not read the store: the values set here differ from the form's own,
// and the form's own are the ones shown.
void TestSettingsPages::rollCallNeverLoaded()
{
    f->settings->setCLASSREGISTRATIONDetails(2);
    f->settings->setCLASSREGISTRATIONSeconds(45);
    f->settings->setCLASSREGISTRATIONStudents(true);
    RollCallRegistrationPage page(f->settings.get());
    QVERIFY(page.form()->name->isChecked());
    QCOMPARE(page.form()->seconds->text(), QStringLiteral("30"));
    QVERIFY(page.form()->holdStudent->isChecked());
}

void TestSettingsPages::rollCallRoundTrip_data()
{
    // The radio column holds the object name of the button that belongs to the details code.
    QTest::addColumn<int>("details");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("radio");
    QTest::newRow("name, hold") << 1 << 0 << false << "name";
    // 999 is the largest value that fits the three digits of the field.
    QTest::newRow("id, drop") << 2 << 999 << true << "studentID";
    QTest::newRow("both, drop") << 3 << 45 << true << "nameAndID";
}

void TestSettingsPages::rollCallRoundTrip()
{
    QFETCH(int, details);
    QFETCH(int, seconds);
    QFETCH(bool, drop);
    QFETCH(QString, radio);
    RollCallRegistrationPage page(f->settings.get());
    // Start the controls away from every row's values.
    f->settings->setCLASSREGISTRATIONDetails(details == 1 ? 2 : 1);
    // Always different from the row's value, so the second load has to change each control.
    f->settings->setCLASSREGISTRATIONSeconds(seconds + 1);
    f->settings->setCLASSREGISTRATIONStudents(!drop);
    page.loadSettings();
    f->settings->setCLASSREGISTRATIONDetails(details);
    f->settings->setCLASSREGISTRATIONSeconds(seconds);
    f->settings->setCLASSREGISTRATIONStudents(drop);
    page.loadSettings();
    QVERIFY(page.findChild<QRadioButton *>(radio)->isChecked());
    QCOMPARE(page.form()->seconds->text(), QString::number(seconds));
    QCOMPARE(page.form()->dropStudent->isChecked(), drop);
    QCOMPARE(page.form()->holdStudent->isChecked(), !drop);

    // Moves the store away again; otherwise the checks after the save would pass even if it wrote
    // nothing.
    f->settings->setCLASSREGISTRATIONDetails(details == 1 ? 2 : 1);
    f->settings->setCLASSREGISTRATIONSeconds(seconds + 1);
    f->settings->setCLASSREGISTRATIONStudents(!drop);
    QVERIFY(page.saveSettings());
    QCOMPARE(f->settings->getCLASSREGISTRATIONDetails(), details);
    QCOMPARE(f->settings->getCLASSREGISTRATIONSeconds(), seconds);
    QCOMPARE(f->settings->getCLASSREGISTRATIONStudents(), drop);
}

// Codes just outside the valid 1 to 3, and a negative one.
void TestSettingsPages::rollCallOddDetailsShowBoth_data()
{
    QTest::addColumn<int>("details");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
}

void TestSettingsPages::rollCallOddDetailsShowBoth()
{
    QFETCH(int, details);
    RollCallRegistrationPage page(f->settings.get());
    // Selects a different button first, so that the load has to make the choice.
    page.form()->studentID->setChecked(true);
    f->settings->setCLASSREGISTRATIONDetails(details);
    page.loadSettings();
    QVERIFY(page.form()->nameAndID->isChecked());
    page.saveSettings();
    // Saving turns the unknown code into 3, the code of the button that was shown.
    QCOMPARE(f->settings->getCLASSREGISTRATIONDetails(), 3);
}

// Separates what the field lets in from what is stored: refused keys are dropped one by one and
// the remaining digits are kept.
void TestSettingsPages::rollCallSecondsField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("fourth digit refused") << "1234"
                                          << "123" << 123;
    QTest::newRow("letters refused") << "a1b"
                                     << "1" << 1;
    QTest::newRow("signs refused") << "-5+"
                                   << "5" << 5;
    // The field keeps the zeros as typed; they vanish only when the value is stored as a number.
    QTest::newRow("leading zeros") << "007"
                                   << "007" << 7;
    // An empty field is saved as 0 and not refused.
    QTest::newRow("cleared") << ""
                             << "" << 0;
}

void TestSettingsPages::rollCallSecondsField()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    RollCallRegistrationPage page(f->settings.get());
    QLineEdit *field = page.form()->seconds;
    field->clear();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
    // One more than the expected value, so a save that does nothing is noticed.
    f->settings->setCLASSREGISTRATIONSeconds(stored + 1);
    page.saveSettings();
    QCOMPARE(f->settings->getCLASSREGISTRATIONSeconds(), stored);
    page.loadSettings();
    // After a load the field shows the number in its plain form: "007" has become "7", and a
    // cleared field shows "0".
    QCOMPARE(field->text(), QString::number(stored));
}

void TestSettingsPages::rollCallLanguageChangeReloads()
{
    RollCallRegistrationPage page(f->settings.get());
    f->settings->setCLASSREGISTRATIONDetails(2);
    f->settings->setCLASSREGISTRATIONSeconds(12);
    f->settings->setCLASSREGISTRATIONStudents(true);
    page.loadSettings();
    // Three edits that are not saved and differ from the store, so each check below can tell a
    // reload from controls left alone.
    page.form()->name->setChecked(true);
    page.form()->seconds->setText(QStringLiteral("99"));
    page.form()->holdStudent->setChecked(true);

    RollCallMarker marker;
    QCoreApplication::installTranslator(&marker);
    QEvent change(QEvent::LanguageChange);
    // Goes straight to the page, so its texts are renewed and its values loaded before the next
    // line.
    QApplication::sendEvent(&page, &change);
    // The marked texts remain for the checks, since the application only posts its own language
    // change and no event loop runs before the end.
    QCoreApplication::removeTranslator(&marker);

    QVERIFY(page.form()->studentID->isChecked());
    QCOMPARE(page.form()->seconds->text(), QStringLiteral("12"));
    QVERIFY(page.form()->dropStudent->isChecked());
    // The markers show that the texts went through the translator under the page's own context
    // name.
    QCOMPARE(page.windowTitle(), QStringLiteral("<<Form>>"));
    QCOMPARE(page.form()->groupBox_2->title(), QStringLiteral("<<In-class (roll call) registration>>"));
    QCOMPARE(page.form()->nameAndID->text(), QStringLiteral("<<Both Name and Student ID>>"));
    QCOMPARE(page.form()->label_6->text(), QStringLiteral("<<Once a student registers in roll call:>>"));
    QCOMPARE(page.form()->secondsLabel->text(), QStringLiteral("<<seconds>>"));
}

QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
