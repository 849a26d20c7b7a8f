#include "control/controller.h"
#include "control/updater/updaterwin.h"
#include "control/updater/winupdatedownloadmanager.h"
#include "driver/sessionsparameters.h"
#include "gui/actions/actionlist.h"
#include "gui/chart/chartwindowbench.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/export/exportsessiondata.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/lmsregistrationpage.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/registration/instructorregistrationpage.h"
#include "gui/reports/reports.h"
#include "gui/settingswindow/settingsfixture.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/spp/sppsettings.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/updater/updatergui.h"
#include "modaldriver.h"
#include "model/basemanagementeventsqt.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "sessionfiles/votetimer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QtTest>

#include <memory>
#include <vector>

using namespace tallomir::test;

namespace {

enum class Window { Main, Toolbar, Settings, Results, Gradebook, Reports, Export, SelfPaced, Updater };

// Names the same in both languages: the product's, the LMS's, file formats'
// and the fixture's own data.
const QStringList kNames{
    QStringLiteral("Tallomir Classic"),
    QStringLiteral("Tallomir GO"),
    QStringLiteral("Tallomir"),
    QStringLiteral("Blackboard Learn"),
    QStringLiteral("ANGEL"),
    QStringLiteral("Canvas"),
    QStringLiteral("Desire2Learn"),
    QStringLiteral("Moodle"),
    QStringLiteral("Sakai"),
    QStringLiteral("Excel"),
    QStringLiteral("HTML"),
    QStringLiteral("Bio"),
    QStringLiteral("Age"),
};
// Whole texts Portuguese writes alike. The language names are the stored
// values of the language setting and stay as they are.
const QStringList kSameInBoth{
    QStringLiteral("OK"),      QStringLiteral("Normal"),     QStringLiteral("Downloads"),
    QStringLiteral("English"), QStringLiteral("Portuguese"), QStringLiteral("[-- MB / -- MB]"),
};

// A text to translate holds a word besides names: numbers, answer letters
// and signs are the same in every language.
bool needsTranslation(QString text)
{
    text = text.trimmed();
    if (kSameInBoth.contains(text))
        return false;
    for (const QString &name : kNames)
        text.remove(name);
    static const QRegularExpression word(QStringLiteral("\\p{L}{2}"));
    return text.contains(word);
}

using Texts = QMap<QString, QString>;

void note(Texts &texts, const QString &key, const QString &text)
{
    if (!text.trimmed().isEmpty())
        texts.insert(key, text);
}

// The widget's place below the window: object names, or class and rank
// among its siblings of that class.
QString pathOf(const QObject *object, const QObject *top)
{
    QStringList parts;
    for (const QObject *o = object; o && o != top; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty()) {
            int rank = 0;
            if (o->parent()) {
                for (const QObject *sibling : o->parent()->children()) {
                    if (sibling == o)
                        break;
                    if (sibling->metaObject() == o->metaObject())
                        ++rank;
                }
            }
            name = QStringLiteral("%1[%2]").arg(QLatin1String(o->metaObject()->className())).arg(rank);
        }
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

// An action shows on every widget it is added to; one with a name is noted
// once. Its tool tip counts where it is more than its text.
void noteActions(Texts &texts, const QString &path, const QWidget *widget)
{
    const QList<QAction *> actions = widget->actions();
    for (int i = 0; i < actions.size(); ++i) {
        const QAction *a = actions.at(i);
        if (a->isSeparator())
            continue;
        const QString key = a->objectName().isEmpty() ? path + QStringLiteral(" action %1").arg(i)
                                                      : QStringLiteral("action ") + a->objectName();
        note(texts, key + QStringLiteral(" text"), a->text());
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            note(texts, key + QStringLiteral(" toolTip"), a->toolTip());
    }
}

void noteWidget(Texts &texts, const QString &path, QWidget *w)
{
    if (w->isWindow())
        note(texts, path + QStringLiteral(" windowTitle"), w->windowTitle());
    note(texts, path + QStringLiteral(" toolTip"), w->toolTip());
    noteActions(texts, path, w);
    if (auto *label = qobject_cast<QLabel *>(w))
        note(texts, path + QStringLiteral(" text"), label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        note(texts, path + QStringLiteral(" text"), button->text());
    if (auto *box = qobject_cast<QGroupBox *>(w))
        note(texts, path + QStringLiteral(" title"), box->title());
    if (auto *menu = qobject_cast<QMenu *>(w))
        note(texts, path + QStringLiteral(" title"), menu->title());
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            note(texts, path + QStringLiteral(" tab %1").arg(i), tabs->tabText(i));
            note(texts, path + QStringLiteral(" tab %1 toolTip").arg(i), tabs->tabToolTip(i));
        }
    }
    if (auto *toolBox = qobject_cast<QToolBox *>(w)) {
        for (int i = 0; i < toolBox->count(); ++i)
            note(texts, path + QStringLiteral(" item %1").arg(i), toolBox->itemText(i));
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            note(texts, path + QStringLiteral(" item %1").arg(i), combo->itemText(i));
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        note(texts, path + QStringLiteral(" placeholder"), edit->placeholderText());
    if (auto *edit = qobject_cast<QTextEdit *>(w)) {
        note(texts, path + QStringLiteral(" placeholder"), edit->placeholderText());
        if (edit->isReadOnly())
            note(texts, path + QStringLiteral(" text"), edit->toPlainText());
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        note(texts, path + QStringLiteral(" placeholder"), edit->placeholderText());
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        note(texts, path + QStringLiteral(" specialValue"), spin->specialValueText());
        // The integer and the decimal boxes, alike.
        note(texts, path + QStringLiteral(" prefix"), spin->property("prefix").toString());
        note(texts, path + QStringLiteral(" suffix"), spin->property("suffix").toString());
    }
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        for (int i = 0; i < list->count(); ++i)
            note(texts, path + QStringLiteral(" item %1").arg(i), list->item(i)->text());
    }
    // A header shows the columns of its view's model.
    auto *view = qobject_cast<QAbstractItemView *>(w);
    if (view && !qobject_cast<QHeaderView *>(w)) {
        if (const QAbstractItemModel *model = view->model()) {
            for (int i = 0; i < model->columnCount(); ++i)
                note(texts, path + QStringLiteral(" column %1").arg(i),
                     model->headerData(i, Qt::Horizontal).toString());
        }
    }
}

Texts widgetTexts(QWidget *window)
{
    Texts texts;
    noteWidget(texts, window->metaObject()->className(), window);
    for (QWidget *w : window->findChildren<QWidget *>())
        noteWidget(texts, pathOf(w, window), w);
    return texts;
}

// The page's own texts, menus and labels; a demographic question's title in
// the menu is the course's data. The menu widget numbers its elements as it
// builds them ("ui-id-N"), so those numbers are left out.
QString pageTextsScript()
{
    return QStringLiteral("(function () {"
                          "var out = {};"
                          "var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null, false);"
                          "for (var node = walker.nextNode(); node; node = walker.nextNode()) {"
                          "var text = node.nodeValue.trim();"
                          "var parent = node.parentNode;"
                          "if (!text || /^(SCRIPT|STYLE)$/.test(parent.nodeName)) continue;"
                          "var path = [];"
                          "for (var e = parent; e && e !== document.body; e = e.parentNode)"
                          "path.unshift(e.id && !/^ui-id-/.test(e.id) ? '#' + e.id : e.nodeName.toLowerCase());"
                          "var key = path.join('/');"
                          "if (/#demographics[0-9]+/.test(key)) continue;"
                          "var n = 0;"
                          "while (out.hasOwnProperty(key + ' ' + n)) ++n;"
                          "out[key + ' ' + n] = text;"
                          "}"
                          "return JSON.stringify(out);"
                          "})()");
}

struct CourseLanguage : ILanguageSettings
{
    QString language;
    QString getLanguage() const override { return language; }
    void setLanguage(const QString &) override {}
    bool getShowLanguageSelection() const override { return false; }
    void setShowLanguageSelection(bool) override {}
};

// The objects start-up hands the windows, on one course, and the windows
// made on them. As at start-up, the windows are made first and the language
// form then puts the course's language in place.
struct Program
{
    GradebookFixture f;
    ActionList actions{f.variables.get()};
    StyleWhite style;
    VoteEventsQt voteEvents;
    modeltest::TestCourseSettings courseSettings;
    std::unique_ptr<VoteSessionStack> stack;
    VoteTimer timer{0, 20};
    FakeDemographics demographics;
    BaseManagementEventsQt baseEvents;
    SessionsParameters parameters;
    charttest::RecordingScreenshot screenshot;
    CourseLanguage course;
    std::unique_ptr<SelectLanguage> language;
    // Owned in order of making, freed in reverse.
    std::vector<std::shared_ptr<void>> owned;
    QList<QUrl> loadedPages;

    explicit Program(const QString &languageName)
    {
        courseSettings.coursePath = f.course;
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, nullptr);
        DemographicsQuestion question;
        question.identifier = QStringLiteral("q1");
        question.title = QStringLiteral("Age");
        demographics.questions << question;
        course.language = languageName;
        language = std::make_unique<SelectLanguage>(qobject_cast<QApplication *>(QCoreApplication::instance()),
                                                    f.userStore.get(), &course, f.variables.get(), nullptr);
    }
    ~Program()
    {
        while (!owned.empty())
            owned.pop_back();
        language.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    template <typename T>
    T *keep(std::shared_ptr<T> object)
    {
        owned.push_back(object);
        return object.get();
    }

    void useLanguage()
    {
        language->setupLocaleFromSettings();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
    }

    GradebookWindow *gradebook()
    {
        GradebookWindow *w = f.makeWindow();
        w->loadTableData();
        return w;
    }

    QWidget *open(Window which, int mode)
    {
        switch (which) {
        case Window::Main: {
            auto *controller = keep(
                std::make_shared<Controller>(f.settings.get(), nullptr, nullptr, nullptr, nullptr, &actions, nullptr));
            auto *model =
                keep(std::make_shared<CourseModel>(qobject_cast<QApplication *>(QCoreApplication::instance())));
            auto *spp = keep(std::make_shared<QWidget>());
            return keep(std::make_shared<MainWindow>(model, controller, nullptr, nullptr, f.settings.get(), nullptr,
                                                     f.userStore.get(), nullptr, &actions, &style, f.variables.get(),
                                                     nullptr, spp));
        }
        case Window::Toolbar:
            return keep(std::make_shared<TallomirLite>(nullptr, stack.get(), &parameters, f.settings.get(),
                                                       &demographics, &actions, &timer, &baseEvents, &style, nullptr));
        case Window::Settings: {
            auto *store = keep(std::make_shared<DemographicsSettings>(f.settings.get()));
            auto *renamer = keep(std::make_shared<FakeRenamer>());
            auto *registration = keep(std::make_shared<FakeRegistration>());
            auto *toolbar = keep(std::make_shared<FakeToolbar>());
            auto *window = keep(std::make_shared<SettingsWidget>(
                f.settings.get(), f.variables.get(), renamer, language.get(), registration, toolbar, nullptr, store));
            // The registration and gradebook pages as start-up adds them, on a
            // cloud manager that is never signed in.
            auto *cloud = keep(std::make_shared<TallomirVornManager>(f.settings.get()));
            window->setInstructorRegistrationPage(new InstructorRegistrationPage(
                cloud, nullptr, f.settings.get(), f.variables.get(), nullptr, nullptr, window));
            window->setLmsRegistrationPage(
                new LMSRegistrationPage(cloud, nullptr, f.settings.get(), f.variables.get(), nullptr, nullptr, window));
            return window;
        }
        case Window::Results: {
            const VoteSessionID id =
                stack->newVoteSession(static_cast<IVoteConstants::VoteMode>(mode), false, false, 0);
            stack->getVoteSession(id)->setStatus(Running);
            auto *factory = keep(
                std::make_shared<ChartFactory>(stack.get(), &voteEvents, f.settings.get(), &demographics, &screenshot));
            auto *chart =
                keep(std::shared_ptr<ChartContainer>(static_cast<ChartContainer *>(factory->createMainChart())));
            QObject::connect(chart->chartView(), &ChartWebKit::readySignal, chart,
                             [this, chart] { loadedPages << chart->chartView()->webView()->url(); });
            chart->showChart();
            return chart;
        }
        case Window::Gradebook:
            return gradebook();
        case Window::Reports:
            return keep(std::make_shared<Reports>(f.settings.get(), f.variables.get(), nullptr, gradebook()));
        case Window::Export:
            // The gradebook window owns its export dialog, which opens on sessions only.
            f.writeCourse();
            return new ExportSessionData(&actions, f.settings.get(), f.variables.get(), nullptr, gradebook());
        case Window::SelfPaced:
            return keep(std::make_shared<SppSettings>(f.settings.get()));
        case Window::Updater: {
            auto *updater = keep(std::make_shared<UpdaterWin>(&actions, f.variables.get(), f.work.filePath(QString()),
                                                              QStringLiteral("ledgrim")));
            auto *downloads = keep(std::make_shared<WinUpdateDownloadManager>(updater, f.variables.get()));
            auto *dialog = keep(std::make_shared<UpdaterGUI>(updater, downloads, f.variables.get()));
            dialog->setUpToDateState();
            return dialog;
        }
        }
        return nullptr;
    }

    // The window's texts once shown and in the course's language; a results
    // window adds those of its chart page, once the page for its poll has
    // loaded. Start-up makes its windows before the language is chosen;
    // others are made when needed, in the language in effect.
    Texts texts(Window which, int mode, bool madeAtStartUp)
    {
        if (!madeAtStartUp)
            useLanguage();
        QWidget *window = open(which, mode);
        if (!window)
            return {};
        auto *exporter = qobject_cast<ExportSessionData *>(window);
        if (!exporter)
            window->show();
        QCoreApplication::processEvents();
        auto *chart = qobject_cast<ChartContainer *>(window);
        if (chart) {
            const QUrl expected = chart->chartView()->requestedPage();
            if (!charttest::waitFor([&] { return loadedPages.contains(expected); }))
                return {};
        }
        if (madeAtStartUp)
            useLanguage();
        Texts texts;
        if (exporter) {
            // Its form is filled in as it opens, modal.
            ModalDriver driver;
            driver.steps << [&texts](QWidget *dialog) {
                texts = widgetTexts(dialog);
                static_cast<QDialog *>(dialog)->reject();
                return true;
            };
            exporter->displayExportSessionDataWindow();
        } else {
            texts = widgetTexts(window);
        }
        if (chart) {
            ChartWebKit *view = chart->chartView();
            const QJsonObject page =
                QJsonDocument::fromJson(
                    view->webView()->page()->currentFrame()->evaluateJavaScript(pageTextsScript()).toString().toUtf8())
                    .object();
            for (auto it = page.begin(); it != page.end(); ++it)
                texts.insert(QStringLiteral("page ") + it.key(), it.value().toString());
        }
        window->hide();
        return texts;
    }
};

} // namespace

// Every text a main window shows differs between English and Portuguese,
// except the few the two languages share.
class TestTranslatedWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void everyTextTranslated_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("madeAtStartUp");
        QTest::newRow("main window") << int(Window::Main) << 0 << true;
        QTest::newRow("polling toolbar") << int(Window::Toolbar) << 0 << true;
        QTest::newRow("settings window") << int(Window::Settings) << 0 << true;
        QTest::newRow("results, multiple choice")
            << int(Window::Results) << int(IVoteConstants::MultipleChoice) << false;
        QTest::newRow("results, numeric") << int(Window::Results) << int(IVoteConstants::Numeric) << false;
        QTest::newRow("results, short answer") << int(Window::Results) << int(IVoteConstants::ShortAnswer) << false;
        QTest::newRow("gradebook window") << int(Window::Gradebook) << 0 << true;
        QTest::newRow("report dialog") << int(Window::Reports) << 0 << true;
        QTest::newRow("export dialog") << int(Window::Export) << 0 << true;
        QTest::newRow("self-paced settings") << int(Window::SelfPaced) << 0 << false;
        QTest::newRow("update dialog") << int(Window::Updater) << 0 << true;
    }
    void everyTextTranslated()
    {
        QFETCH(int, window);
        QFETCH(int, mode);
        QFETCH(bool, madeAtStartUp);
        Texts english;
        {
            Program program(QLocale::languageToString(QLocale::English));
            english = program.texts(Window(window), mode, madeAtStartUp);
        }
        Texts portuguese;
        {
            Program program(QLocale::languageToString(QLocale::Portuguese));
            portuguese = program.texts(Window(window), mode, madeAtStartUp);
        }
        QVERIFY2(!english.isEmpty(), "the window showed no texts");
        // The program is back in English for the rows and tests after.
        QCOMPARE(QCoreApplication::translate("SettingsWidget", "Save"), QStringLiteral("Save"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));

        // Listed one a line before the failure, which QtTest would cut short.
        QStringList untranslated;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            if (portuguese.value(it.key()) == it.value() && needsTranslation(it.value())) {
                untranslated << QStringLiteral("%1: \"%2\"").arg(it.key(), it.value());
                qWarning().noquote() << "untranslated:" << untranslated.last();
            }
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts the same in Portuguese (listed above), first: %2")
                                .arg(untranslated.size())
                                .arg(untranslated.value(0))));
        QCOMPARE(portuguese.keys(), english.keys());
    }
};

QTEST_MAIN(TestTranslatedWindows)
#include "tst_translatedwindows.moc"
