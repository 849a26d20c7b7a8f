/*
 * Shared ground for the D2L connector's tests: writers that put the wizard, display and global
 * settings files into the working folder, a reader that gets the wizard record back through the
 * production class, and a gradebook that keeps what it is given. The files must be written before
 * the code that reads them is made. The writers return false when writing failed, so a test can
 * check them.
 */
#pragma once

#include "d2lplugin.h"
#include "lmstestsetup.h"
#include "services/lms/d2lintegrator.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"
#include "settings/rosters/lmsentry.h"
#include "testsupport.h"

// The D2L connector's tests: the working folder's LMS files, the LMS with
// its keys, and a gradebook that records what the connector hands it.
namespace d2ltest {

// These are the plain values. writeWizard() stores the application's id and key as base64, so a
// reader has to decode them to get these texts back.
const QString kAppId = QStringLiteral("AppId_Test-01");
const QString kAppKey = QStringLiteral("AppKeyTest02");
const QString kUserId = QStringLiteral("UserId_77");
const QString kUserKey = QStringLiteral("UserKey-88_x");

// The wizard record with custom keys (base64 in the file, as the wizard
// writes them); extra attributes added as they come.
inline bool writeWizard(const QByteArray &extra = QByteArray(), bool autoLogin = false)
{
    // The .invalid domain is reserved and never resolves, so a test that keeps this URL reaches no
    // real server. Extra is put in as raw XML and must consist of whole attributes, such as
    // Name="x".
    const QByteArray cms = "<CMS Type=\"D2L\" Desc=\"D2L\" URL=\"https://lms.invalid/\" D2LUseCustomKeys=\"True\" "
                           "D2LApplicationID=\"" +
                           kAppId.toUtf8().toBase64() + "\" D2LApplicationKey=\"" + kAppKey.toUtf8().toBase64() +
                           "\" " + extra + "/>";
    return tallomir::test::writeAll(QStringLiteral("Resources/LMS_Wizard.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"" +
                                        QByteArray(autoLogin ? "True" : "False") + "\"/>\n " + cms +
                                        "\n</LMSWizard>\n");
}

// The value is a flag, a bar and the text that stands between a course's code and its name when
// the flag is on.
inline bool writeConfig(const QByteArray &showCourseId = "false|-")
{
    return tallomir::test::writeAll(QStringLiteral("Resources/Config.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ShowCourseID=\"" +
                                        showCourseId + "\" CourseOfferingCaption=\"Course Offering\"/>\n");
}

// The registration search goes to the peer.
inline bool writeGlobal(const LmsPeer &peer)
{
    // Goes with each rewrite of this file, because the settings class keeps static state about its
    // first read. The peer's address is copied into the file now, so a peer on another port needs
    // a new call.
    clsGlobalSettingsXml::resetFirstReadCheck();
    return tallomir::test::writeAll(
        QStringLiteral("Resources/global_config.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n <Build>124</Build>\n <VORN><registrationSecure>TRUE"
        "</registrationSecure><registrationHost>" +
            peer.hostAndPort().toUtf8() + "</registrationHost></VORN>\n</Settings>\n");
}

inline AdminWizardConfig wizardRecord()
{
    QList<AdminWizardConfig> list;
    LMSConfig().getAdminWizardConfig(list);
    // value(0) gives a default record when the list is empty, where at(0) would assert.
    return list.value(0);
}

// Tests fill the public fields before a call and read the recording ones after it. There are no
// sessions and no registration handler here, so those two getters return null.
class RecordingGradebook : public ILmsGradebook
{
public:
    clsLectures *sessions() const override { return nullptr; }
    const QStringList &unregisteredRemotes() const override { return unregistered; }
    const QStringList &unregisteredLongIds() const override { return unregisteredLong; }
    RemoteIDFileHandler *registrationHandler() override { return nullptr; }
    const QList<LMSEntry> &roster() const override { return rosterEntries; }
    // Handed out by reference, so entries the connector adds show up in remoteIds.
    QMap<QString, QStringList> &getStudentRemoteIdMap() override { return remoteIds; }
    bool isUploadAbsentAsZero() const override { return absentAsZero; }
    bool isUploadZeroAsZero() const override { return zeroAsZero; }
    bool addMissingRemoteIDs(const QMap<QString, QString> &remoteToStudent) override
    {
        added.append(remoteToStudent);
        return true;
    }
    bool loadRosterAndRegistration() override { return true; }
    QString getCurrentCoursePath() const override { return {}; }
    void showStatusMessage(const QString &message, const QString &labelText, int timeoutMs) override
    {
        // Label and time are appended together, so equal indexes in the two lists belong to one
        // message.
        statusLabels.append(labelText);
        statusTimes.append(timeoutMs);
        Q_UNUSED(message)
    }

    QStringList unregistered;
    QStringList unregisteredLong;
    QList<LMSEntry> rosterEntries;
    QMap<QString, QStringList> remoteIds;
    bool absentAsZero = false;
    bool zeroAsZero = false;
    QList<QMap<QString, QString>> added;
    QStringList statusLabels;
    QList<int> statusTimes;
};

} // namespace d2ltest
