#pragma once

#include <QString>
#include <QTranslator>
#include <QWidget>
#include <memory>

class QApplication;
class QCloseEvent;
class QComboBox;
class QSettings;
class QShowEvent;
class QSplashScreen;
class TallomirSettings;
class TallomirVariables;

namespace Ui {
class SelectLanguage;
}

// What the language form reads and writes of the course settings: the
// settings "Language" ("English" or "Portuguese") and "ShowLanguageSelection".
class ILanguageSettings
{
public:
    virtual ~ILanguageSettings() = default;
    virtual QString getLanguage() const = 0;
    virtual void setLanguage(const QString &language) = 0;
    virtual bool getShowLanguageSelection() const = 0;
    virtual void setShowLanguageSelection(bool show) = 0;
};

// Adapts any settings object with those four operations (the course
// settings store) without this layer depending on it.
template <class Settings>
class LanguageSettingsOf final : public ILanguageSettings
{
public:
    explicit LanguageSettingsOf(Settings *settings) : m_settings(settings) {}
    QString getLanguage() const override { return m_settings->getLanguage(); }
    void setLanguage(const QString &language) override { m_settings->setLanguage(language); }
    bool getShowLanguageSelection() const override { return m_settings->getShowLanguageSelection(); }
    void setShowLanguageSelection(bool show) override { m_settings->setShowLanguageSelection(show); }

private:
    Settings *m_settings;
};

// The language form: asks for English or Portuguese at the first start of a
// build (or whenever the course asks for it), and installs the matching
// translation catalogues and default locale. Emits closed() once per close.
class SelectLanguage : public QWidget
{
    Q_OBJECT
public:
    // The course settings store of the program (null: no course settings).
    SelectLanguage(QApplication *application, QSettings *appSettings, TallomirSettings *settings,
                   TallomirVariables *identity, QSplashScreen *splash, QWidget *parent = nullptr);
    // Any other source of the two settings (not owned); identity must not be null.
    SelectLanguage(QApplication *application, QSettings *appSettings, ILanguageSettings *settings,
                   TallomirVariables *identity, QSplashScreen *splash, QWidget *parent = nullptr);
    ~SelectLanguage() override;

    // Showing is decided here; a call with false is ignored.
    void setVisible(bool visible) override;

    // Applies the language chosen in the combo box and records the choice.
    bool setupLocaleFromUI();
    // Applies the language of the course settings (or the default language).
    bool setupLocaleFromSettings();

    // "English" or "Portuguese" from the system locale ("pt_BR" gives Portuguese).
    static QString defaultLanguageFor(const QString &systemLocaleName);

    // A choice of the languages, each shown in its own language ("English",
    // "Português") and holding the stored value ("English", "Portuguese").
    static void fillLanguageChoices(QComboBox *choices);
    static void chooseLanguage(QComboBox *choices, const QString &language);
    static QString chosenLanguage(const QComboBox *choices);

    QString selectedLanguage() const { return m_selectedLanguage; }
    QString defaultLanguage() const { return m_defaultLanguage; }
    QString buildMarker() const { return m_buildMarker; }

public slots:
    bool clickOkButton();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool isNewBuild() const;
    QString storedLanguage() const;
    void installCatalogues();
    void updateTitle();
    void fitLabel();

    std::unique_ptr<ILanguageSettings> m_ownedSettings;
    std::unique_ptr<Ui::SelectLanguage> m_ui;
    QApplication *m_application;
    QSettings *m_appSettings;
    ILanguageSettings *m_settings;
    TallomirVariables *m_identity;
    QSplashScreen *m_splash;
    QTranslator m_qtTranslator;
    QTranslator m_programTranslator;
    QString m_selectedLanguage;
    QString m_translationsPath;
    QString m_localeName;
    QString m_localeFileName;
    QString m_defaultLanguage;
    QString m_buildMarker;
};
