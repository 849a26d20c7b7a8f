#pragma once

#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"
#include "settings/lmsconfig.h"
#include "testsupport.h"
#include "whenmodal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The LMS dialogs' tests: a working folder with the LMS files and an
// in-memory protected store.
namespace lmsdialogs {

struct Fixture
{
    Fixture()
    {
        tallomir::resetCredentialStateForTests();
        previous = tallomir::setCredentialStore(&store);
        clsGlobalSettingsXml::resetFirstReadCheck();
    }
    ~Fixture()
    {
        tallomir::setCredentialStore(previous);
        tallomir::resetCredentialStateForTests();
        clsGlobalSettingsXml::resetFirstReadCheck();
    }

    tallomir::test::TempWorkFolder work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previous = nullptr;
};

// LMS_Wizard.xml with the given CMS elements, and Config.xml.
inline bool writeLmsFiles(const QByteArray &cms, bool autoLogin, bool hideSavePassword = false)
{
    const QByteArray wizard = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"" +
                              QByteArray(autoLogin ? "True" : "False") + "\" HideShowSavePasswordOption=\"" +
                              QByteArray(hideSavePassword ? "True" : "False") + "\"/>\n " + cms + "\n</LMSWizard>\n";
    return tallomir::test::writeAll(QStringLiteral("Resources/LMS_Wizard.xml"), wizard) &&
           tallomir::test::writeAll(QStringLiteral("Resources/Config.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ShowCourseID=\"false|-\" "
                                    "ShowSavePasswordOption=\"True\"/>\n");
}

inline AdminWizardConfig record(int index = 0)
{
    QList<AdminWizardConfig> list;
    LMSConfig().getAdminWizardConfig(list);
    return list.value(index);
}

using tallomir::test::whenModal;

} // namespace lmsdialogs
