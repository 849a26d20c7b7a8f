#include "gui/dialogs/selectlanguage.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "gui/dialogs/afterlanguage.h"
#include "settings/tallomirsettings.h"
#include "ui_selectlanguage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QSettings>
#include <QSplashScreen>

static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace {
const QString kLanguageKey = QStringLiteral("language");
bool g_firstSetVisible = true; // once per process
} // namespace

SelectLanguage::SelectLanguage(QApplication *application, QSettings *appSettings, TallomirSettings *settings,
                               TallomirVariables *identity, QSplashScreen *splash, QWidget *parent)
    : SelectLanguage(application, appSettings, static_cast<ILanguageSettings *>(nullptr), identity, splash, parent)
{
    if (settings) {
        m_ownedSettings = std::make_unique<LanguageSettingsOf<TallomirSettings>>(settings);
        m_settings = m_ownedSettings.get();
    }
}

SelectLanguage::SelectLanguage(QApplication *application, QSettings *appSettings, ILanguageSettings *settings,
                               TallomirVariables *identity, QSplashScreen *splash, QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::SelectLanguage>()),
      m_application(application),
      m_appSettings(appSettings),
      m_settings(settings),
      m_identity(identity),
      m_splash(splash),
      m_translationsPath(QStringLiteral(":/translations/"))
{
    initTranslationResources();
    m_ui->setupUi(this);
    fillLanguageChoices(m_ui->selectLanguage);
    fitLabel();
    updateTitle();
    setWindowFlags(windowFlags() ^ (Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    // Closing this form is a step of start-up, never the end of the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_defaultLanguage = defaultLanguageFor(QLocale::system().name());
    m_buildMarker = QStringLiteral("build") + m_identity->getBuildNumber();
    connect(m_ui->OkButton, &QPushButton::clicked, this, &SelectLanguage::clickOkButton);
}

SelectLanguage::~SelectLanguage()
{
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_programTranslator);
}

QString SelectLanguage::defaultLanguageFor(const QString &systemLocaleName)
{
    if (systemLocaleName == QLatin1String("pt_BR"))
        return QLocale::languageToString(QLocale::Portuguese);
    return QLocale::languageToString(QLocale::English);
}

void SelectLanguage::fillLanguageChoices(QComboBox *choices)
{
    choices->addItem(QStringLiteral("English"), QLocale::languageToString(QLocale::English));
    choices->addItem(QStringLiteral("Portugu\u00EAs"), QLocale::languageToString(QLocale::Portuguese));
}

void SelectLanguage::chooseLanguage(QComboBox *choices, const QString &language)
{
    const int at = choices->findData(language);
    if (at >= 0)
        choices->setCurrentIndex(at);
}

QString SelectLanguage::chosenLanguage(const QComboBox *choices)
{
    return choices->currentData().toString();
}

void SelectLanguage::fitLabel()
{
    // The label's designed minimum is narrower than its text in every language.
    m_ui->label->setMinimumWidth(m_ui->label->sizeHint().width());
    adjustSize();
}

void SelectLanguage::updateTitle()
{
    setWindowTitle(m_identity->getEditionName() + QLatin1Char(' ') + m_identity->getDisplayVersion());
}

QString SelectLanguage::storedLanguage() const
{
    return m_settings ? m_settings->getLanguage() : QString();
}

bool SelectLanguage::isNewBuild() const
{
    if (!m_appSettings || !m_appSettings->contains(kLanguageKey))
        return true;
    return m_appSettings->value(kLanguageKey, QString()).toString() != m_buildMarker;
}

void SelectLanguage::setVisible(bool visible)
{
    // The splash waits for this window only when it shows: a splash waiting
    // for a window that stays hidden holds the start for a second.
    QSplashScreen *splash = nullptr;
    if (g_firstSetVisible) {
        g_firstSetVisible = false;
        splash = m_splash;
        writeErrorLog(QtDebugMsg, QStringLiteral("SelectLanguage::showEvent(): first time entered at %1")
                                      .arg(QDateTime::currentDateTime().toString(Qt::TextDate)));
    }
    const bool showSelection = m_settings && m_settings->getShowLanguageSelection();
    if (!visible || (!showSelection && !isNewBuild())) {
        if (splash)
            splash->close();
        if (!visible)
            return;
        setupLocaleFromSettings();
        QWidget::setVisible(false);
        close();
        return;
    }
    const QString language = storedLanguage();
    chooseLanguage(m_ui->selectLanguage, language.isEmpty() ? m_defaultLanguage : language);
    QWidget::setVisible(true);
    if (splash)
        splash->finish(this);
}

bool SelectLanguage::setupLocaleFromUI()
{
    m_selectedLanguage = chosenLanguage(m_ui->selectLanguage);
    m_localeFileName = QStringLiteral("TallomirLite_");
    TMQ7_DEBUG() << "selected language =" << m_selectedLanguage;
    if (m_appSettings)
        m_appSettings->setValue(kLanguageKey, m_buildMarker);
    if (m_settings) {
        if (m_settings->getLanguage().isEmpty())
            m_settings->setShowLanguageSelection(false);
        m_settings->setLanguage(m_selectedLanguage);
    }
    installCatalogues();
    return true;
}

bool SelectLanguage::setupLocaleFromSettings()
{
    m_localeFileName = QStringLiteral("TallomirLite_");
    const QString language = storedLanguage();
    m_selectedLanguage = language.isEmpty() ? m_defaultLanguage : language;
    installCatalogues();
    return true;
}

void SelectLanguage::installCatalogues()
{
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_programTranslator);

    if (m_selectedLanguage == QLocale::languageToString(QLocale::English)) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_localeName = QLocale().name();
        m_localeFileName += m_localeName;
        TMQ7_DEBUG() << "localeFileName =" << m_localeFileName;
        // Falls back to the empty English catalogue: the source texts show.
        m_programTranslator.load(m_localeFileName, m_translationsPath);
        QCoreApplication::installTranslator(&m_programTranslator);
    } else if (m_selectedLanguage == QLocale::languageToString(QLocale::Portuguese)) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_localeName = QLocale().name();
        m_localeFileName += m_localeName;
        TMQ7_DEBUG() << "localeFileName =" << m_localeFileName;
        if (m_qtTranslator.load(QStringLiteral("qt_pt"), m_translationsPath))
            QCoreApplication::installTranslator(&m_qtTranslator);
        if (m_programTranslator.load(m_localeFileName, m_translationsPath))
            QCoreApplication::installTranslator(&m_programTranslator);
    }
    tallomir::languageChosen();
}

bool SelectLanguage::clickOkButton()
{
    setupLocaleFromUI();
    QWidget::setVisible(false);
    return close();
}

void SelectLanguage::closeEvent(QCloseEvent *event)
{
    // Closed without a choice: what waits for the language shows all the same.
    tallomir::languageChosen();
    QWidget::setVisible(false);
    emit closed();
    QWidget::closeEvent(event);
}

void SelectLanguage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void SelectLanguage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        fitLabel();
        updateTitle();
    }
    QWidget::changeEvent(event);
}
