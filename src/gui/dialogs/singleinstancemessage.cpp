#include "gui/dialogs/singleinstancemessage.h"

#include "settings/tallomirsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QSplashScreen>
#include <QTranslator>

static void initRefusalTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace {

// The program's and Qt's Portuguese catalogues while it lives; nothing for
// English, whose texts are the sources.
class RefusalCatalogues
{
public:
    explicit RefusalCatalogues(const QString &language)
    {
        if (language != QLocale::languageToString(QLocale::Portuguese))
            return;
        initRefusalTranslationResources();
        const QString folder = QStringLiteral(":/translations/");
        if (qt.load(QStringLiteral("qt_pt"), folder))
            QCoreApplication::installTranslator(&qt);
        if (program.load(QStringLiteral("TallomirLite_pt_BR"), folder))
            QCoreApplication::installTranslator(&program);
    }
    ~RefusalCatalogues()
    {
        QCoreApplication::removeTranslator(&program);
        QCoreApplication::removeTranslator(&qt);
    }
    RefusalCatalogues(const RefusalCatalogues &) = delete;
    RefusalCatalogues &operator=(const RefusalCatalogues &) = delete;

private:
    QTranslator qt;
    QTranslator program;
};

} // namespace

namespace tallomir {

QString languageOfLastRun(const QSettings &userStore, const QString &classesFolder)
{
    // The course the main window selects at start-up, whose settings put
    // the language in place there.
    const QDir classes(classesFolder);
    const QStringList courses = classes.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    const QString last = userStore.value(QStringLiteral("lastCourseUsed")).toString();
    const QString course = courses.contains(last) ? last : courses.value(0);
    const QString language =
        course.isEmpty() ? QString() : TallomirSettings::languageStoredIn(classes.filePath(course));
    return language.isEmpty() ? QLocale::languageToString(QLocale::English) : language;
}

void showSingleInstanceMessage(QSplashScreen *splash, SingleInstanceRefusal refusal, const QSettings &userStore,
                               const QString &classesFolder)
{
    if (splash)
        splash->close();
    const RefusalCatalogues catalogues(languageOfLastRun(userStore, classesFolder));
    const QString text =
        refusal == SingleInstanceRefusal::AlreadyRunning
            ? QObject::tr("Tallomir is already running. \nOnly one instance of Tallomir can run at a time.")
            : QObject::tr("An Internal error has occurred. \nNot able to check if multiple instance are used");
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::NoButton);
    box.exec();
}

} // namespace tallomir
