// The Gradebook tab of the course settings: its widgets and the course
// settings, the institution against the cloud test peer, the course picked
// from an LMS on the LMS test peer, and its place in the settings window.
#include "gui/cloud/cloudchain.h"
#include "lmsdialogfixture.h"

#include "d2lplugin.h"
#include "gui/lms/lmsregistrationpage.h"
#include "gui/lms/lmsregistrationpageform.h"
#include "gui/lms/lmsselectcourse.h"
#include "gui/registration/instructorregistration.h"
#include "gui/registration/instructorregistrationpage.h"
#include "gui/settingswindow/settingswidget.h"
#include "lmspeer.h"
#include "messageboxanswerer.h"
#include "modaldriver.h"
#include "services/lms/d2lintegrator.h"
#include "services/lms/lmstestsetup.h"
#include "settings/rosters/lmsmanagement.h"
#include "windowinput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace lmsdialogs;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::ModalDriver;
using tallomir::test::TempWorkFolder;

namespace {

// The id is held without braces. The record may carry it as {11111111-...}, so institution()
// strips both braces before comparing.
const QString kInstitutionId = QStringLiteral("11111111-1111-4111-8111-111111111111");

// Builds one page of the LMS's enrolment list from pairs of id and name. HasMoreItems is false, so
// this page is the whole list. The course code is made from the id: {11, "Biology"} gives Id 11,
// Code "C11" and Name "Biology". Each item is marked active and accessible and has the type Course
// Offering, like a course the user can open.
QByteArray enrollments(const QList<QPair<int, QString>> &courses)
{
    QJsonArray items;
    for (const auto &course : courses) {
        items.append(
            QJsonObject{{QStringLiteral("Access"),
                         QJsonObject{{QStringLiteral("CanAccess"), true}, {QStringLiteral("IsActive"), true}}},
                        {QStringLiteral("OrgUnit"),
                         QJsonObject{{QStringLiteral("Id"), course.first},
                                     {QStringLiteral("Code"), QStringLiteral("C%1").arg(course.first)},
                                     {QStringLiteral("Name"), course.second},
                                     {QStringLiteral("Type"),
                                      QJsonObject{{QStringLiteral("Code"), QStringLiteral("Course Offering")}}}}}});
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("PagingInfo"), QJsonObject{{QStringLiteral("Bookmark"), QString()},
                                                                      {QStringLiteral("HasMoreItems"), false}}},
                           {QStringLiteral("Items"), items}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row gets a new CloudChain, and
// with it new settings, while the work folder and the cloud peer are started once and shared. What
// a case leaves in the folder therefore stays there unless init() removes or rewrites it. The LMS
// peers are local to the cases that need one.
class TestLmsRegistrationPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    // The cloud test peer, which stands for the registration service here. It is not the LMS:
    // cases that talk to an LMS start an LmsPeer of their own.
    std::unique_ptr<PeerThread> peer;
    // Owns the settings, variables, manager and controller that the pages and registrations are
    // built on. Those keep plain pointers into it, so they have to be gone before cleanup() resets
    // it; the cases see to that by holding them as locals.
    std::unique_ptr<CloudChain> chain;
    // Replaces the process's credential store while a case runs. It is a member, not a local of
    // init(), because the pointer given to setCredentialStore() has to stay valid until cleanup()
    // puts the previous store back.
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    // The text of global_config.xml as it was before any case ran. setRosterAlert() starts from
    // this copy each time, so its inserted element replaces the one of the previous call and does
    // not pile up in the file.
    QByteArray globalConfig;

    // Builds the page on the chain of the running case. Without a registration the page gets a
    // null pointer, which is enough for every case that leaves the institution alone. The caller
    // owns the page; cases that place it in a settings window release it and make the window its
    // parent.
    std::unique_ptr<LMSRegistrationPage> makePage(InstructorRegistration *registration = nullptr)
    {
        return std::make_unique<LMSRegistrationPage>(&chain->manager, nullptr, &chain->settings, &chain->variables,
                                                     registration, nullptr, nullptr);
    }
    // The Desire2Learn user of the course tests, enrolled in Biology (11) alone.
    static std::unique_ptr<D2lPlugin> biologyUser(LmsPeer &lms)
    {
        // These four values have to match what writeD2lEntry() stores for the entry. The user key
        // is the one a case varies: with UserKey_8 the lists are served, with another key the
        // plugin refuses the request and notes it in refusals.
        auto plugin = std::make_unique<D2lPlugin>(lms, QStringLiteral("App1"), QStringLiteral("AppKey1"),
                                                  QStringLiteral("User_7"), QStringLiteral("UserKey_8"));
        // The 1.4 in the path matches the D2LForceAPIVersion that writeD2lEntry() writes. If one
        // of the two is changed alone, the page asks for a path that has no answer set here.
        plugin->setPages("/d2l/api/lp/1.4/enrollments/myenrollments/",
                         {enrollments({{11, QStringLiteral("Biology")}})});
        return plugin;
    }
    // The constructor starts work of its own in the background, so cases call waitForSenders()
    // before they rely on the registration or count requests.
    std::unique_ptr<InstructorRegistration> makeRegistration()
    {
        return std::make_unique<InstructorRegistration>(&chain->manager, &chain->controller, &chain->settings,
                                                        &chain->variables, nullptr);
    }
    // Three entries; the second has no description.
    static bool writeThreeEntries()
    {
        // The positions in the file are 0, 1 and 2, but the tab's list shows two rows, since the
        // blank description is left out: North is row 0 and position 0, South is row 1 and
        // position 2. widgetsLoadAndSave() relies on this gap to tell row and position apart.
        return writeLmsFiles("<CMS Type=\"MOODLE\" Desc=\"North\" URL=\"https://a.invalid/\"/>"
                             "<CMS Type=\"BB\" Desc=\" \" URL=\"https://b.invalid/\"/>"
                             "<CMS Type=\"SAKAI\" Desc=\"South\" URL=\"https://c.invalid/\"/>",
                             false);
    }
    // A Desire2Learn course of the entry at the peer, signed in before with
    // the App1 keys, user User_7 and the user key given.
    bool writeD2lEntry(const LmsPeer &lms, const QString &userKey)
    {
        // Application id and key go into the file in the form LMSConfig::toBase64() gives them,
        // while the user id and key are set through LMSConfig below. The URL is that of the
        // running peer, so the peer must be started before this is called.
        if (!writeLmsFiles("<CMS Type=\"D2L\" Desc=\"Campus D2L\" URL=\"" + lms.url(QStringLiteral("/")).toUtf8() +
                               "\" D2LUseCustomKeys=\"True\" D2LForceAPIVersion=\"1.4\" D2LApplicationID=\"" +
                               LMSConfig::toBase64(QStringLiteral("App1")).toUtf8() + "\" D2LApplicationKey=\"" +
                               LMSConfig::toBase64(QStringLiteral("AppKey1")).toUtf8() + "\"/>",
                           true))
            return false;
        // Made after the files are written, so that it works on the new entry. The user id and key
        // are stored for entry 0, the single one in the file.
        LMSConfig config;
        // 5 is the type of Desire2Learn. A case that wants another roster source has to set it
        // after this call, as selectCourseOfAGeneralCourse() does.
        chain->settings.setCMS(5);
        return config.setD2LUserid(QStringLiteral("User_7"), 0) && config.setD2LUserkey(userKey, 0);
    }
    // Writes the alert switch into global_config.xml by putting a MessageAlerts element before the
    // closing Settings tag. The function returns void because QVERIFY leaves it with a plain
    // return when the write fails.
    void setRosterAlert(bool on)
    {
        QByteArray text = globalConfig;
        text.replace("</Settings>", "<MessageAlerts><showSettingsRosterNotFoundAlert>" +
                                        QByteArray(on ? "true" : "false") +
                                        "</showSettingsRosterNotFoundAlert></MessageAlerts>\n</Settings>");
        QVERIFY(tallomir::test::writeAll(QStringLiteral("Resources/global_config.xml"), text));
        // The settings file may have been read already in this process. Without the reset a later
        // reader could go on with the earlier value of the alert.
        clsGlobalSettingsXml::resetFirstReadCheck();
    }

private slots:
    void initTestCase()
    {
        // The folder comes first: the peer is started with it, and the relative Resources path
        // read below belongs to it.
        work = std::make_unique<TempWorkFolder>();
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        globalConfig = tallomir::test::readAll(QStringLiteral("Resources/global_config.xml"));
    }
    void cleanupTestCase()
    {
        // The reverse of the order in initTestCase(), so that the peer is stopped before the
        // folder it was started with goes away.
        peer.reset();
        work.reset();
    }
    void init()
    {
        // The credential state and store are set before the chain is made, so that whatever the
        // chain looks up while it is built already goes to this test's store.
        tallomir::resetCredentialStateForTests();
        previousStore = tallomir::setCredentialStore(&store);
        // Both files may be left from the previous row. Without the first, a page loads as if no
        // LMS had been set up, so a case that needs entries writes its own; without the second, no
        // institution is carried over.
        QFile::remove(QStringLiteral("Resources/LMS_Wizard.xml"));
        QFile::remove(QStringLiteral("Resources/instructor_registration.json"));
        // The missing-roster message only where a case asks for it.
        setRosterAlert(false);
        // Made after the files are in their starting state, since the settings it holds are read
        // from them. The peer is reset afterwards, so requests made while the chain was built do
        // not count in a case.
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Bio"));
        peer->reset();
    }
    void cleanup()
    {
        // The chain goes while the test's store is still installed; the previous store is put back
        // after that. In the other order, the chain's last work could reach the store that was
        // there before the test.
        chain.reset();
        tallomir::setCredentialStore(previousStore);
        tallomir::resetCredentialStateForTests();
    }

    // The roster source list: index 1 is the separator, so index and type
    // agree from 2 on and General is index 0, also after a language change.
    void rosterSourceIndex_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("index");
        // General is type 1 but index 0, the one row where the two numbers differ. For the others
        // they are equal, for example Canvas with type 4 at index 4. Sakai, type 7, is the last of
        // the eight items.
        QTest::newRow("General") << 1u << 0;
        QTest::newRow("ANGEL") << 2u << 2;
        QTest::newRow("Canvas") << 4u << 4;
        QTest::newRow("Sakai") << 7u << 7;
    }
    // Checks the mapping in both directions: loadSettings() turns the type into an index and
    // saveSettings() turns the index back into the type. The language change in between makes the
    // page set its texts again, which must not lose the selection.
    void rosterSourceIndex()
    {
        QFETCH(uint, type);
        QFETCH(int, index);
        chain->settings.setCMS(type);
        auto page = makePage();
        QComboBox *lms = page->form()->LMS;
        page->loadSettings();
        QCOMPARE(lms->currentIndex(), index);
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers the event before it returns, so the list can be checked at once
        // without running the event loop.
        QCoreApplication::sendEvent(page.get(), &change);
        // Seven types and the separator. A list filled a second time without being cleared would
        // show up here as a larger count.
        QCOMPARE(lms->count(), 8);
        QCOMPARE(lms->itemText(0), QStringLiteral("General (No LMS)"));
        QCOMPARE(lms->itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
        QCOMPARE(lms->itemText(5), QStringLiteral("Desire2Learn"));
        QCOMPARE(lms->currentIndex(), index);

        // Cleared first, so that a true value after the save comes from that save. No data row
        // starts at index 5, so choosing it is a change in each of them.
        chain->settings.setLmsChanged(false);
        lms->setCurrentIndex(5);
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.getCMS(), 5u);
        QVERIFY(chain->settings.isLmsChanged());
        chain->settings.setLmsChanged(false);
        // Goes back from Desire2Learn to the type of the row. For General this is index 0, which
        // has to be stored as type 1 and not as 0.
        lms->setCurrentIndex(index);
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.getCMS(), type);
        // Toolbar shown: the page follows the course's type again.
        chain->settings.setCMS(6);
        // The type was changed in the settings behind the page's back, so the list still shows the
        // old one until this call reads it again: type 6 gives index 6.
        page->updateLMSModel();
        QCOMPARE(lms->currentIndex(), 6);
    }

    // Loads every widget from a value that was set, then changes each of them and reads the
    // settings back. The starting values are the opposite of the later ones, so a widget that is
    // not wired up in one direction fails one half.
    void widgetsLoadAndSave()
    {
        QVERIFY(writeThreeEntries());
        TallomirSettings &s = chain->settings;
        // The course is read again now that the wizard file is there.
        s.setCurrentCoursePath(s.getCurrentCoursePath());
        s.setWebCode(QStringLiteral("reg.campus.example"));
        // This is the position in the wizard file, not the row in the list. Position 2 is South,
        // which the list shows as its second and last row.
        s.setLMSAdminWizardIndex(2);
        s.setUploadZeroAsZero(true);
        s.setUploadAbsentAsZero(false);
        s.setSkipNationalSync(true);
        s.setUnregisteredShow(false);
        auto page = makePage();
        Ui_LMSRegistrationPage *ui = page->form();
        page->loadSettings();
        // The page is never shown here, so isVisible() would be false for all its children.
        // isVisibleTo() tells whether a box would be visible if the page were.
        QVERIFY(ui->lmsConfigFileBox->isVisibleTo(page.get()));
        QVERIFY(!ui->lmsNoConfigFileBox->isVisibleTo(page.get()));
        QCOMPARE(ui->webAddress->text(), QStringLiteral("reg.campus.example"));
        QCOMPARE(ui->lmsAdminWizardDescription->count(), 2);
        QCOMPARE(ui->lmsAdminWizardDescription->currentText(), QStringLiteral("South"));
        QVERIFY(ui->uploadZeroScoresAsZero->isChecked());
        QVERIFY(!ui->uploadAbsentScoresAsZero->isChecked());
        QVERIFY(ui->syncLms->isChecked());
        // The setting for showing unregistered students was set to false above, which selects the
        // bottom button; choosing the top one below has to store true.
        QVERIFY(ui->bottomOfGradebook->isChecked() && !ui->topOfGradebook->isChecked());

        // The blanks around the address are there to show that Save trims it: " other.example " is
        // stored as "other.example".
        ui->webAddress->setText(QStringLiteral(" other.example "));
        ui->lmsAdminWizardDescription->setCurrentIndex(0);
        ui->uploadZeroScoresAsZero->setChecked(false);
        ui->uploadAbsentScoresAsZero->setChecked(true);
        ui->syncLms->setChecked(false);
        ui->topOfGradebook->setChecked(true);
        QVERIFY(page->saveSettings(false));
        QCOMPARE(s.getWebCode(), QStringLiteral("other.example"));
        QCOMPARE(s.getLMSAdminWizardIndex(), 0u);
        QVERIFY(!s.getUploadZeroAsZero());
        QVERIFY(s.getUploadAbsentAsZero());
        QVERIFY(!s.getSkipNationalSync());
        QVERIFY(s.getUnregisteredShow());

        // The entry after the one without a description keeps its position.
        page->loadSettings();
        // Row 1 is South again. The stored value must be 2, its position in the file; storing the
        // row would give 1, the entry with the blank description.
        ui->lmsAdminWizardDescription->setCurrentIndex(1);
        QVERIFY(page->saveSettings(false));
        QCOMPARE(s.getLMSAdminWizardIndex(), 2u);
    }

    // Without the wizard file only the first box shows and the LMS-only
    // setting is left alone.
    void withoutWizardFile()
    {
        // The setting is true while the check box, which does not apply without an LMS, comes up
        // unchecked. A save that simply copied the box would turn the setting into false, so the
        // stored text is compared afterwards.
        chain->settings.setSkipNationalSync(true);
        auto page = makePage();
        Ui_LMSRegistrationPage *ui = page->form();
        page->loadSettings();
        QVERIFY(!ui->lmsConfigFileBox->isVisibleTo(page.get()));
        QVERIFY(ui->lmsNoConfigFileBox->isVisibleTo(page.get()));
        QVERIFY(!ui->syncLms->isChecked());
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.settingText(TallomirSettings::SkipNationalSync), QStringLiteral("true"));
    }

    // The stored maps have the form id|name. For a section the course map holds both ids, as in
    // "C1 - S2|Biology - Lab", and the section map the section's id alone. The label shows what
    // follows the bar, here "Biology - Lab".
    void courseChoiceShownAndCleared()
    {
        QVERIFY(writeThreeEntries());
        auto page = makePage();
        QLabel *course = page->form()->lblCourseSelected;
        page->loadSettings();
        QCOMPARE(course->text(), QStringLiteral("[No Course Selected]"));

        chain->settings.setSelectedCourseMapForLms(QStringLiteral("C1 - S2|Biology - Lab"));
        chain->settings.setSelectedSectionMapForLms(QStringLiteral("S2|Biology - Lab"));
        page->loadSettings();
        QCOMPARE(course->text(), QStringLiteral("Biology - Lab"));
        // A save without a change keeps both.
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.getSelectedSectionMapForLms(), QStringLiteral("S2|Biology - Lab"));

        // Another LMS entry: no course, and Save forgets course and section.
        page->form()->lmsAdminWizardDescription->setCurrentIndex(1);
        // A course belongs to the LMS it was picked from, so choosing another entry drops it. The
        // label changes at once; the two maps are checked after Save.
        QCOMPARE(course->text(), QStringLiteral("[No Course Selected]"));
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.getSelectedCourseMapForLms(), QString());
        QCOMPARE(chain->settings.getSelectedSectionMapForLms(), QString());
    }

    // Select Course signs in with the saved values, lists the LMS's courses
    // and sections and keeps the one picked; Save stores it.
    void selectCourseAtThePeer_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("shown");
        // Row 0 of the picker is the course itself, so no section is stored. Row 1 is section 3 of
        // course 11, stored as "11 - 3|Biology - Morning" for the course and "3|Biology - Morning"
        // for the section.
        QTest::newRow("course") << 0 << "11|Biology" << QString() << "Biology";
        QTest::newRow("section") << 1 << "11 - 3|Biology - Morning"
                                 << "3|Biology - Morning"
                                 << "Biology - Morning";
    }
    // The handler for the picker has to be in place before the button is clicked: click() returns
    // only after the modal picker has closed, so nothing after it could answer the picker.
    void selectCourseAtThePeer()
    {
        QFETCH(int, row);
        QFETCH(QString, course);
        QFETCH(QString, section);
        QFETCH(QString, shown);
        LmsPeer lms;
        QVERIFY(lms.start());
        QVERIFY(trustPeer(lms));
        const auto plugin = biologyUser(lms);
        plugin->setPages("/d2l/api/lp/1.4/11/sections/", {"[{\"SectionId\":3,\"Name\":\"Morning\"}]"});
        QVERIFY(writeD2lEntry(lms, QStringLiteral("UserKey_8")));
        auto page = makePage();
        page->loadSettings();
        QStringList listed;
        whenModal<LMSSelectCourse>([&](LMSSelectCourse *picker) {
            QListWidget *list = picker->form()->lstCourse;
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // The row is selected before OK is clicked, as the picker takes the current row as the
            // choice. Both rows are listed first, so the order of course and section is checked as
            // well.
            list->setCurrentRow(row);
            picker->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        page->form()->selectCourse->click();
        QCOMPARE(listed, (QStringList{QStringLiteral("Biology"), QStringLiteral("Biology - Morning")}));
        QVERIFY(plugin->refusals.isEmpty());
        QCOMPARE(page->form()->lblCourseSelected->text(), shown);
        // Accepting the picker changes the label but not the settings. Until Save the choice lives
        // in the page, so leaving the tab without saving keeps the stored course.
        QCOMPARE(chain->settings.getSelectedCourseMapForLms(), QString());
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.getSelectedCourseMapForLms(), course);
        QCOMPARE(chain->settings.getSelectedSectionMapForLms(), section);
    }

    // A refused course list is the LMS's refusal with its status, not an
    // empty picker; the course choice stays as it was.
    void selectCourseRefused()
    {
        LmsPeer lms;
        QVERIFY(lms.start());
        QVERIFY(trustPeer(lms));
        const auto plugin = biologyUser(lms);
        // The key differs from the UserKey_8 that biologyUser() accepts, so the very first
        // request, the one for the course list, is refused and no section is asked for.
        QVERIFY(writeD2lEntry(lms, QStringLiteral("UserKey_revoked")));
        auto page = makePage();
        page->loadSettings();
        int pickers = 0;
        ModalDriver driver;
        // Counts pickers and closes them, so that one opened by mistake fails the comparison below
        // instead of holding click() for good. The step returns true just for a picker; the
        // message box is left to the answerer.
        driver.steps << [&pickers](QWidget *w) {
            auto *picker = qobject_cast<LMSSelectCourse *>(w);
            if (picker) {
                ++pickers;
                picker->reject();
            }
            return picker != nullptr;
        };
        MessageBoxAnswerer answerer;
        page->form()->selectCourse->click();
        QCOMPARE(pickers, 0);
        QCOMPARE(plugin->refusals.size(), 1);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].text,
                 QStringLiteral("The server returned the following error: 403 : Invalid token"));
        QCOMPARE(page->form()->lblCourseSelected->text(), QStringLiteral("[No Course Selected]"));
    }

    // A course whose sections could not be read is listed alone, and one box
    // before the picker says so.
    void selectCourseWithSectionsUnread()
    {
        LmsPeer lms;
        QVERIFY(lms.start());
        QVERIFY(trustPeer(lms));
        const auto plugin = biologyUser(lms);
        // A web page where a JSON list is expected. The course list itself comes from the plugin
        // as usual, so just the sections of course 11 cannot be read.
        LmsPeer::Reply page;
        page.path = "/d2l/api/lp/1.4/11/sections/";
        page.body = "<html><body>Busy</body></html>";
        lms.addReply(page);
        QVERIFY(writeD2lEntry(lms, QStringLiteral("UserKey_8")));
        auto settingsPage = makePage();
        settingsPage->loadSettings();
        QStringList listed;
        // Starts at -1 so that a picker that never opens is told apart from one that opens before
        // the box. The expected 1 can only be set from inside the handler.
        int boxesBeforePicker = -1;
        MessageBoxAnswerer answerer;
        whenModal<LMSSelectCourse>([&](LMSSelectCourse *picker) {
            boxesBeforePicker = answerer.count();
            QListWidget *list = picker->form()->lstCourse;
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            picker->reject();
        });
        settingsPage->form()->selectCourse->click();
        QCOMPARE(boxesBeforePicker, 1);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].text, D2LIntegrator::sectionsUnreadText());
        // The box is to show its text as it is, without taking anything in it for markup.
        QCOMPARE(answerer.seen()[0].textFormat, Qt::PlainText);
        QCOMPARE(listed, QStringList{QStringLiteral("Biology")});
    }

    void selectCourseCancelled_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("how");
        // Three ways to close the window times two lists gives six rows. In the section rows the
        // course list is answered at once, so the cancel hits the second request and not the
        // first.
        for (const char *how : {"Cancel", "Escape", "close"}) {
            const QString h = QString::fromLatin1(how);
            QTest::newRow(qPrintable("course list, " + h))
                << QByteArray("/d2l/api/lp/1.4/enrollments/myenrollments/") << h;
            QTest::newRow(qPrintable("section list, " + h)) << QByteArray("/d2l/api/lp/1.4/11/sections/") << h;
        }
    }
    // The LMS trickles the course or section list (a chunk a second) asked
    // from the tab in the settings window: the window's Cancel, Escape or
    // title-bar close, as the window system delivers them, ends the request
    // within a second; no picker, no box, the course choice and the settings
    // files as they were.
    void selectCourseCancelled()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, how);
        LmsPeer lms;
        QVERIFY(lms.start());
        QVERIFY(trustPeer(lms));
        const auto plugin = biologyUser(lms);
        QVERIFY(writeD2lEntry(lms, QStringLiteral("UserKey_8")));
        // An answer that never completes by itself: a chunk comes every 1000 ms without end. The
        // click can therefore return in time just because the request was ended from the window's
        // side.
        LmsPeer::Reply slow;
        slow.path = path;
        slow.keep = true;
        slow.endless = true;
        slow.chunkEveryMs = 1000;
        lms.addReply(slow);
        QTimer watchdog; // ends the trickle should the cancel not, so the failure shows
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, &lms, &PeerServer::endStreams);
        watchdog.start(15000);

        SettingsWidget window(&chain->settings, &chain->variables, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The window becomes the owner through setParent(), so the unique_ptr must let go of the
        // page or it would be deleted twice. The window is a local and takes the page with it
        // before cleanup() resets the chain.
        auto *page = makePage().release();
        page->setParent(&window);
        window.setLmsRegistrationPage(page);
        window.displaySettingsWindow(true, window.gradebookTabIndex());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both files are read after the window is open and before the click, so whatever opening
        // the window writes is not taken for a change made by the cancelled request.
        const QByteArray wizardBefore = tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml"));
        const QString config = chain->settings.getCurrentCoursePath() + QStringLiteral("/SessionData/config.csv");
        const QByteArray configBefore = tallomir::test::readAll(config);

        QElapsedTimer sinceCancel;
        // click() does not return while the request runs, so the cancel has to come from within
        // that wait. It is started by the arrival of the request for the path under test and
        // posted 300 ms later, when the endless answer is certainly still open. The timer starts
        // right before the event is posted.
        connect(&lms, &LmsPeer::requestReceived, this, [&](const LmsPeer::Request &r) {
            if (r.path != path)
                return;
            QTimer::singleShot(300, this, [&] {
                sinceCancel.start();
                if (how == QLatin1String("Cancel"))
                    tallomir::test::postClick(window.cancelButton());
                else if (how == QLatin1String("Escape"))
                    tallomir::test::postKey(&window, Qt::Key_Escape);
                else
                    tallomir::test::postClose(&window);
            });
        });
        int pickers = 0;
        ModalDriver driver;
        driver.steps << [&pickers](QWidget *w) {
            auto *picker = qobject_cast<LMSSelectCourse *>(w);
            if (picker) {
                ++pickers;
                picker->reject();
            }
            return picker != nullptr;
        };
        // Streams may have been closed by the client before this point, so the count is compared
        // with this value and must grow by exactly one.
        const int closedBefore = lms.streamsClosedByClient();
        MessageBoxAnswerer answerer;
        page->form()->selectCourse->click();
        // The connected function refers to locals of this case by reference. Cutting the
        // connection right after the click keeps a late request from running it again.
        disconnect(&lms, &LmsPeer::requestReceived, this, nullptr);

        // The timer is started by the cancel alone, so a valid one proves that the expected
        // request reached the peer and that the window was told to close.
        QVERIFY(sinceCancel.isValid());
        // The peer learns of the closed connection through its own socket, some time after click()
        // has returned, so the check is repeated until it holds. The time limit below includes
        // this wait.
        QTRY_COMPARE(lms.streamsClosedByClient(), closedBefore + 1);
        QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
        // A single-shot timer is inactive once it has fired. Still active means the stream was
        // ended by the cancel and not by the watchdog after 15 seconds.
        QVERIFY(watchdog.isActive());
        QVERIFY(!window.isVisible());
        QCOMPARE(pickers, 0);
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(page->form()->lblCourseSelected->text(), QStringLiteral("[No Course Selected]"));
        QCOMPARE(tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml")), wizardBefore);
        QCOMPARE(tallomir::test::readAll(config), configBefore);
        QCOMPARE(chain->settings.getSelectedCourseMapForLms(), QString());
    }

    void selectCourseMinimized_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("course list") << QByteArray("/d2l/api/lp/1.4/enrollments/myenrollments/");
        QTest::newRow("section list") << QByteArray("/d2l/api/lp/1.4/11/sections/");
    }
    // The settings window is minimized while the LMS takes its time with the
    // course or section list: the request is not cancelled, and the picker
    // comes with the list.
    void selectCourseMinimized()
    {
        QFETCH(QByteArray, path);
        LmsPeer lms;
        QVERIFY(lms.start());
        QVERIFY(trustPeer(lms));
        const auto plugin = biologyUser(lms);
        // The empty list means course 11 has no sections, so the picker is expected to show
        // Biology alone.
        plugin->setPages("/d2l/api/lp/1.4/11/sections/", {"[]"});
        QVERIFY(writeD2lEntry(lms, QStringLiteral("UserKey_8")));
        // The answer is held back for 1500 ms and the window is minimized 300 ms after the request
        // arrives, which leaves about 1200 ms in which the request must survive. This is the
        // counterpart of selectCourseCancelled(), where the window is closed at the same moment.
        lms.changeNextAnswer(QByteArray(), path, [](LmsPeer::Reply *reply) { reply->delayMs = 1500; });

        SettingsWidget window(&chain->settings, &chain->variables, nullptr, nullptr, nullptr, nullptr, nullptr);
        auto *page = makePage().release();
        page->setParent(&window);
        window.setLmsRegistrationPage(page);
        window.displaySettingsWindow(true, window.gradebookTabIndex());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool minimized = false;
        connect(&lms, &LmsPeer::requestReceived, this, [&](const LmsPeer::Request &r) {
            if (r.path != path)
                return;
            QTimer::singleShot(300, this, [&] {
                window.showMinimized();
                // Noted at once and checked at the end. If the window never got minimized, the
                // case would otherwise pass without having tried anything.
                minimized = window.isMinimized();
            });
        });
        QStringList listed;
        ModalDriver driver;
        driver.steps << [&listed](QWidget *w) {
            auto *picker = qobject_cast<LMSSelectCourse *>(w);
            if (picker) {
                const QListWidget *list = picker->form()->lstCourse;
                for (int i = 0; i < list->count(); ++i)
                    listed << list->item(i)->text();
                picker->reject();
            }
            return picker != nullptr;
        };
        const int closedBefore = lms.streamsClosedByClient();
        MessageBoxAnswerer answerer;
        page->form()->selectCourse->click();
        disconnect(&lms, &LmsPeer::requestReceived, this, nullptr);

        QVERIFY(minimized);
        QCOMPARE(listed, QStringList{QStringLiteral("Biology")});
        // An unchanged count shows that the client did not drop the connection and ask again,
        // which the picker's list alone would not reveal.
        QCOMPARE(lms.streamsClosedByClient(), closedBefore);
        QCOMPARE(answerer.count(), 0);
    }

    // A course made before the wizard file came keeps General as its roster
    // source: Select Course still reaches the entry's LMS, and the course
    // picked there makes that LMS the roster source on Save.
    void selectCourseOfAGeneralCourse()
    {
        LmsPeer lms;
        QVERIFY(lms.start());
        QVERIFY(trustPeer(lms));
        const auto plugin = biologyUser(lms);
        plugin->setPages("/d2l/api/lp/1.4/11/sections/", {"[]"});
        QVERIFY(writeD2lEntry(lms, QStringLiteral("UserKey_8")));
        // writeD2lEntry() has just set the type to 5, so General, type 1, has to be set after it
        // and before the page loads.
        chain->settings.setCMS(1);
        auto page = makePage();
        page->loadSettings();
        QComboBox *source = page->form()->LMS;
        QCOMPARE(source->currentIndex(), 0);
        QStringList listed;
        whenModal<LMSSelectCourse>([&](LMSSelectCourse *picker) {
            QListWidget *list = picker->form()->lstCourse;
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            list->setCurrentRow(0);
            picker->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        MessageBoxAnswerer answerer;
        page->form()->selectCourse->click();
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(listed, QStringList{QStringLiteral("Biology")});
        QCOMPARE(page->form()->lblCourseSelected->text(), QStringLiteral("Biology"));
        // Picking the course moves the list from index 0 to Desire2Learn, but the settings still
        // say 1. Save then turns the index into type 5 and stores the course along with it.
        QCOMPARE(source->currentIndex(), LMSRegistrationPage::indexOfType(5));
        QCOMPARE(chain->settings.getCMS(), 1u);
        QVERIFY(page->saveSettings(false));
        QCOMPARE(chain->settings.getCMS(), 5u);
        QCOMPARE(chain->settings.getSelectedCourseMapForLms(), QStringLiteral("11|Biology"));
    }

    // An entry of a type without a connector gets only the message naming
    // that type.
    void selectCourseWithoutConnector()
    {
        QVERIFY(writeLmsFiles("<CMS Type=\"ANGEL\" Desc=\"Old campus\" URL=\"https://a.invalid/\"/>", false));
        chain->settings.setCMS(1);
        auto page = makePage();
        page->loadSettings();
        MessageBoxAnswerer answerer;
        page->form()->selectCourse->click();
        // The box may open after click() has returned, so the count is waited for. The course
        // label and the roster source are expected to stay as they were after loading.
        QTRY_COMPARE(answerer.count(), 1);
        QVERIFY2(answerer.seen()[0].text.contains(QStringLiteral("\"ANGEL\"")), qPrintable(answerer.seen()[0].text));
        QCOMPARE(page->form()->lblCourseSelected->text(), QStringLiteral("[No Course Selected]"));
        QCOMPARE(page->form()->LMS->currentIndex(), 0);
    }

    // A configuration file cut short: the tab names it and keeps saying so,
    // Select Course says so, the error log says it once, and neither file is
    // written.
    void unreadableConfigurationFile_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<int>("entries");
        // With the wizard file cut no entry can be read. With Config.xml cut the wizard file is
        // still whole and gives its two described entries, so the list is filled although the
        // warning shows.
        QTest::newRow("wizard") << QStringLiteral("Resources/LMS_Wizard.xml") << 0;
        QTest::newRow("Config.xml") << QStringLiteral("Resources/Config.xml") << 2;
    }
    void unreadableConfigurationFile()
    {
        QFETCH(QString, cut);
        QFETCH(int, entries);
        QVERIFY(writeThreeEntries());
        // The first 60 bytes are kept, so the file exists and has content but ends in the middle
        // of the XML.
        QVERIFY(tallomir::test::writeAll(cut, tallomir::test::readAll(cut).left(60)));
        // Read after the cut: the damaged bytes are what has to be found again at the end. A page
        // that wrote the file anew, even in good form, would fail.
        const QByteArray wizard = tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml"));
        const QByteArray config = tallomir::test::readAll(QStringLiteral("Resources/Config.xml"));
        const QString path = QFileInfo(cut).absoluteFilePath();
        // The error log is kept over the cases of a run, so earlier entries for the same path are
        // counted first and subtracted later. The log has the path with forward slashes, the
        // message to the user has it with native separators.
        const int logged = tallomir::test::readAll(QStringLiteral("errorlog.txt")).count(path.toUtf8());
        const QString message =
            QDir::toNativeSeparators(path) + QStringLiteral(" cannot be read; it is left as it is.");

        auto page = makePage();
        Ui_LMSRegistrationPage *ui = page->form();
        page->loadSettings();
        QVERIFY(ui->lmsConfigFileBox->isVisibleTo(page.get()));
        QVERIFY(ui->warningLabel->isVisibleTo(page.get()));
        QVERIFY2(ui->warningLabel->text().endsWith(message), qPrintable(ui->warningLabel->text()));
        QCOMPARE(ui->lmsAdminWizardDescription->count(), entries);
        // Another roster source clears other warnings, not this one.
        ui->LMS->setCurrentIndex(6);
        QVERIFY(ui->warningLabel->text().endsWith(message));
        // Select Course says it once, whether the LMS list is empty or not.
        MessageBoxAnswerer answerer;
        ui->selectCourse->click();
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].text, message);
        // Index 6 is selected by now, and a missing roster for that type can bring a box of its
        // own on Save. init() has switched that alert off, so the count of 1 below is about the
        // file alone.
        QVERIFY(page->saveSettings(false));
        page->loadSettings();
        QVERIFY(ui->warningLabel->text().endsWith(message));
        QCOMPARE(answerer.count(), 1);

        const QByteArray log = tallomir::test::readAll(QStringLiteral("errorlog.txt"));
        // The page was loaded twice, saved once and asked for a course in between, and all of that
        // together may add one line to the log.
        QCOMPARE(log.count(path.toUtf8()) - logged, 1);
        QVERIFY2(log.contains("Warning: LMSConfig: " + path.toUtf8() + " cannot be read (line "), log.constData());
        QCOMPARE(tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml")), wizard);
        QCOMPARE(tallomir::test::readAll(QStringLiteral("Resources/Config.xml")), config);
    }

    // A wizard file that reads but holds no usable entry (values written as
    // child elements, as global_config.xml has them): the tab and Select
    // Course say so and the error log names the file once per entry.
    void noUsableWizardEntry_data()
    {
        QTest::addColumn<QByteArray>("cms");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("logLines");
        // The three rows tell warning and log apart. Child elements give no attributes to read, so
        // the tab warns and the log gets a line. A blank description also leaves no usable entry
        // and brings the warning, but no log line. The last row has a good entry and brings
        // neither.
        QTest::newRow("child elements") << QByteArray("<CMS><Type>MOODLE</Type><Desc>North</Desc>"
                                                      "<URL>https://a.invalid/</URL></CMS>")
                                        << 0 << 1;
        QTest::newRow("no description") << QByteArray("<CMS Type=\"BB\" Desc=\" \" URL=\"https://b.invalid/\"/>") << 0
                                        << 0;
        QTest::newRow("usable") << QByteArray("<CMS Type=\"BB\" Desc=\"Campus\" URL=\"https://b.invalid/\"/>") << 1
                                << 0;
    }
    void noUsableWizardEntry()
    {
        QFETCH(QByteArray, cms);
        QFETCH(int, entries);
        QFETCH(int, logLines);
        QVERIFY(writeLmsFiles(cms, false));
        const QString path =
            QDir::toNativeSeparators(QFileInfo(QStringLiteral("Resources/LMS_Wizard.xml")).absoluteFilePath());
        // Counts the log entries about the first CMS element of this very file, so other warnings
        // do not disturb the comparison. It is called before and after, as the log may hold
        // entries of earlier rows.
        const auto warnings = [&path]() {
            return tallomir::test::errorLogEntries().filter(QStringLiteral("LMSConfig: CMS element 1 of ") + path);
        };
        const int logged = warnings().size();
        const QString message = QStringLiteral("No usable LMS entry was found in ") + path +
                                QStringLiteral(": each CMS element needs the attributes Type, Desc and URL.");
        auto page = makePage();
        Ui_LMSRegistrationPage *ui = page->form();
        // Loading twice checks two things: the warning comes back with each load, while the number
        // of log lines at the end is still that of a single one.
        for (int load = 0; load < 2; ++load) {
            page->loadSettings();
            QCOMPARE(ui->lmsAdminWizardDescription->count(), entries);
            QCOMPARE(ui->warningLabel->isVisibleTo(page.get()), entries == 0);
            QCOMPARE(ui->warningLabel->text().endsWith(message), entries == 0);
            // Another roster source clears other warnings, not this one.
            ui->LMS->setCurrentIndex(6);
            QCOMPARE(ui->warningLabel->text().endsWith(message), entries == 0);
        }
        // With no entry to use, Select Course says why.
        if (entries == 0) {
            MessageBoxAnswerer answerer;
            ui->selectCourse->click();
            QTRY_COMPARE(answerer.count(), 1);
            QCOMPARE(answerer.seen()[0].text, message);
        }
        QCOMPARE(warnings().size() - logged, logLines);
    }

    void missingRosterAlert_data()
    {
        QTest::addColumn<bool>("alert");
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("boxes");
        // A box needs both the alert switched on and a type that has a roster file. Type 6 with
        // the alert on gives one box; General, type 1, gives none even with the alert on.
        QTest::newRow("alert on") << true << 6u << 1;
        QTest::newRow("alert off") << false << 6u << 0;
        QTest::newRow("General") << true << 1u << 0;
    }
    void missingRosterAlert()
    {
        QFETCH(bool, alert);
        QFETCH(uint, type);
        QFETCH(int, boxes);
        // Overrides the false that init() wrote. It has to come before the save, where the alert
        // is looked up.
        setRosterAlert(alert);
        chain->settings.setCMS(type);
        auto page = makePage();
        page->loadSettings();
        MessageBoxAnswerer answerer;
        QVERIFY(page->saveSettings(false));
        QCOMPARE(answerer.count(), boxes);
        if (boxes) {
            QCOMPARE(answerer.seen()[0].informativeText,
                     QStringLiteral("Your course roster will not appear in the gradebook until you sync it from "
                                    "your LMS or get the correct file in your course folder."));
        }
        // With the roster in place nothing is said.
        const QString rosterFile = LMSManagement::getFileName(type);
        if (!rosterFile.isEmpty())
            QVERIFY(
                tallomir::test::writeAll(chain->settings.getCurrentCoursePath() + QLatin1Char('/') + rosterFile, "x"));
        // The file holds just an "x", so it is its presence that counts and not what is in it. The
        // total must stay at the number of the first save: still 1 with the alert on for type 6.
        QVERIFY(page->saveSettings(false));
        QCOMPARE(answerer.count(), boxes);
    }

    // A changed institution goes to the registration service unless the
    // Registration tab sent the record; a refused one keeps the tab open
    // with the Registration tab's message.
    void institution()
    {
        peer->on([&] { peer->peer().addInstitution(kInstitutionId, QStringLiteral("North State")); });
        auto registration = makeRegistration();
        QVERIFY(registration->waitForSenders(20000));
        auto page = makePage(registration.get());
        page->loadSettings();
        QLineEdit *field = page->form()->institutionLineEdit;
        QLabel *warning = page->form()->warningLabel;

        // The beginning of a known name is not enough: "No" matches no institution even though
        // North State starts with it, so Save returns false and the warning shows.
        field->setText(QStringLiteral("No"));
        QVERIFY(!page->saveSettings(false));
        QVERIFY2(warning->text().endsWith(QStringLiteral("Please enter a valid institution.")),
                 qPrintable(warning->text()));

        // Drops the requests recorded so far, so that an empty list after the next save means that
        // this save sent nothing.
        peer->reset();
        field->setText(QStringLiteral("north state"));
        // True tells the page that the Registration tab has sent the record already. The page then
        // accepts the field without a request and takes the earlier warning away.
        QVERIFY(page->saveSettings(true));
        QVERIFY(peer->requestsTo("/v1/instructor/registration/").isEmpty());
        QVERIFY(warning->isHidden());

        // The same text is still in the field, and this time the page has to send it. The name
        // typed in lower case ends up in the record as "North State", the spelling the service
        // has, together with its id.
        QVERIFY(page->saveSettings(false));
        QCOMPARE(registration->record().institutionName, QStringLiteral("North State"));
        QCOMPARE(registration->record().institutionId.remove(QLatin1Char('{')).remove(QLatin1Char('}')),
                 kInstitutionId);
        QVERIFY(!peer->requestsTo("/v1/instructor/registration/").isEmpty());
    }

    // In the settings window: after Registration and Mobile, opened from the
    // gradebook's setup question by position; a refusal stops the save there;
    // a new LMS type sends the registration after the save.
    void settingsWindowTab()
    {
        // Declared before the window, so it is destroyed after it. The window and both pages hold
        // plain pointers to it.
        auto registration = makeRegistration();
        QVERIFY(registration->waitForSenders(20000));
        SettingsWidget window(&chain->settings, &chain->variables, nullptr, nullptr, registration.get(), nullptr,
                              nullptr);
        auto *page = makePage(registration.get()).release();
        page->setParent(&window);
        window.setLmsRegistrationPage(page);
        // The Gradebook page is added first and sits at position 1. Adding the Registration page
        // afterwards moves it to 2, so code that opens the tab has to ask gradebookTabIndex() and
        // not keep a fixed number.
        QCOMPARE(window.tabs()->tabText(1), QStringLiteral("Gradebook"));
        window.setInstructorRegistrationPage(new InstructorRegistrationPage(
            &chain->manager, nullptr, &chain->settings, &chain->variables, registration.get(), nullptr, &window));
        QCOMPARE(window.tabs()->tabText(1), QStringLiteral("Registration"));
        QCOMPARE(window.tabs()->tabText(2), QStringLiteral("Gradebook"));
        QCOMPARE(window.gradebookTabIndex(), 2);
        QCOMPARE(window.tabs()->tabText(3), QStringLiteral("Roll Call"));

        window.displaySettingsWindow(true, window.gradebookTabIndex());
        QCOMPARE(window.tabs()->currentWidget(), static_cast<QWidget *>(page));
        // Another tab is brought to the front on purpose. That position 2 is current after the
        // save then shows that the refusal led the user back to the Gradebook tab.
        window.tabs()->setCurrentIndex(0);
        page->form()->institutionLineEdit->setText(QStringLiteral("No"));
        const QString config = chain->settings.getCurrentCoursePath() + QStringLiteral("/SessionData/config.csv");
        // The course's settings file is removed so that its existence tells whether the window
        // went through with the save: it must be missing after the refusal and present after the
        // save that succeeds.
        QFile::remove(config);
        window.saveClicked();
        QCOMPARE(window.tabs()->currentIndex(), 2);
        QVERIFY(window.isVisible());
        QVERIFY(!QFile::exists(config));

        page->form()->institutionLineEdit->setText(QString());
        page->loadSettings();
        peer->reset();
        // Starting from General makes the choice of index 6 a change of type, which is what causes
        // the registration to be sent. The peer was reset just before, so the request found at the
        // end belongs to this save.
        chain->settings.setCMS(1);
        page->loadSettings();
        page->form()->LMS->setCurrentIndex(6);
        window.saveClicked();
        // The registration goes out in the background after the save, so its senders are waited
        // for before the peer's requests are looked at.
        QVERIFY(registration->waitForSenders(30000));
        QVERIFY(!window.isVisible());
        QVERIFY(QFile::exists(config));
        QCOMPARE(chain->settings.getCMS(), 6u);
        QVERIFY(!peer->requestsTo("/v1/instructor/registration/").isEmpty());

        chain->settings.setCMS(3);
        // The window passes the call on to the page, which reads the type again: 3 in the settings
        // gives index 3 in the list.
        window.updateLMSModel();
        QCOMPARE(page->form()->LMS->currentIndex(), 3);
    }
};

// Widgets are used throughout, so the macro's main() has to create a QApplication, which it does
// when QtWidgets is part of the build. The .moc file is included after it because the class with
// Q_OBJECT is declared in a .cpp file and not in a header.
QTEST_MAIN(TestLmsRegistrationPage)
#include "tst_lmsregistrationpage.moc"
