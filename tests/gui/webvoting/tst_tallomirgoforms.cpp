/*
 * Builds three Qt forms on plain top-level widgets and checks what setupUi and retranslateUi leave
 * behind: texts, sizes, fonts, layouts, focus order and default state. The broad checks are table
 * driven, with a _data slot listing expected values per form, widget or layout and the slot of the
 * same name looking each one up by object name. The other tests reach widgets through the Ui
 * members directly. Tests build their own widgets, so no form state passes from one to the next.
 * Translation checks install a marking translator, call retranslateUi by hand, and expect wrapped
 * texts.
 */
#include "markingtranslator.h"
#include "ui_allcoursestallomirgosettings.h"
#include "ui_tallomirgopage.h"
#include "ui_tallomirgosettings.h"

#include <QMetaEnum>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

namespace {

// The values index the contexts array, so both must keep the same order. Data rows store them as
// int because the "form" column is declared with that type.
enum Form { Page, Settings, AllCourses };

// Indexed by Form. The strings serve as translation contexts for Marker and as prefixes of the row
// names in widgets_data, and their spelling differs in case: "GOSettings" in one, "GoSettings" in
// another.
const char *const contexts[] = {"TallomirGoPage", "TallomirGOSettings", "AllCoursesTallomirGoSettings"};

using Marker = tallomir::test::MarkingTranslator;

// The three forms, each on its own top-level widget, as their owners build them.
struct Forms
{
    // By the time the body runs, all six members exist, so setupUi may safely store child pointers
    // in the Ui members and parent the children to the widgets.
    Forms()
    {
        pageUi.setupUi(&page);
        settingsUi.setupUi(&settings);
        allUi.setupUi(&all);
    }
    // Anything other than Page or Settings yields the all-courses dialog. The pointer refers to a
    // member and is valid only while this Forms object lives.
    QWidget *top(int form)
    {
        switch (form) {
        case Page:
            return &page;
        case Settings:
            return &settings;
        default:
            return &all;
        }
    }
    // Only the chosen form is refreshed. Tests must call this after installing or removing a
    // translator, because these plain widgets have no handler of their own that would run
    // retranslateUi on a language change.
    void retranslate(int form)
    {
        switch (form) {
        case Page:
            pageUi.retranslateUi(&page);
            break;
        case Settings:
            settingsUi.retranslateUi(&settings);
            break;
        default:
            allUi.retranslateUi(&all);
            break;
        }
    }
    // The widgets are held by value and own their children; the Ui members only point at those
    // children. The page is a bare QWidget, while the other two forms are set up on dialogs.
    QWidget page;
    Ui_TallomirGoPage pageUi;
    QDialog settings;
    Ui_TallomirGOSettings settingsUi;
    QDialog all;
    Ui_AllCoursesTallomirGoSettings allUi;
};

// Returns a null string for widgets of other kinds, such as line edits, lists and plain frames.
// That compares equal to the "" given for them in widgets_data, so a line edit's own content is
// not examined here.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    return QString();
}

QString policyName(QSizePolicy::Policy p)
{
    // The enumerator is found by name through the meta-object, so a mismatch prints "Expanding"
    // rather than a bare number.
    const QMetaEnum e =
        QSizePolicy::staticMetaObject.enumerator(QSizePolicy::staticMetaObject.indexOfEnumerator("Policy"));
    return QString::fromLatin1(e.valueToKey(p));
}

// The items of a layout: object names, spacers as "spacer WxH H/V", grid
// places as "@row,column" (with "+rows x columns" when spanning). A grid's
// items are sorted, their order of creation being free.
QStringList describe(QLayout *layout)
{
    // For example, a widget email in row 0, column 1, one row high and two columns wide becomes
    // "email@0,1+1x2", and a box layout's item is just its name. Nested layouts contribute a
    // single entry and are not descended into.
    QStringList items;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString text;
        // An item is exactly one of widget, layout or spacer, and the accessors for the other
        // kinds return null, so this chain picks the matching one.
        if (item->widget()) {
            text = item->widget()->objectName();
        } else if (item->layout()) {
            text = item->layout()->objectName();
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            // Spacers have no object name, so size and policies stand in for it. A 20 by 10 spacer
            // that grows only vertically reads "spacer 20x10 Minimum/Expanding".
            const QSizePolicy policy = spacer->sizePolicy();
            text = QStringLiteral("spacer %1x%2 %3/%4")
                       .arg(spacer->sizeHint().width())
                       .arg(spacer->sizeHint().height())
                       .arg(policyName(policy.horizontalPolicy()), policyName(policy.verticalPolicy()));
        }
        if (grid) {
            // getItemPosition fills all four values for a valid index; i stays below count(), so
            // none is read uninitialised.
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            text += QStringLiteral("@%1,%2").arg(row).arg(column);
            // The span is left out for single cells, which keeps the expected strings short:
            // "middleName@5,1", but "lastName@6,1+1x2".
            if (rows != 1 || columns != 1)
                text += QStringLiteral("+%1x%2").arg(rows).arg(columns);
        }
        items << text;
    }
    // Box layouts are left unsorted because their item order is the order on screen. Expected
    // lists for grids must be in this same string order.
    if (grid)
        std::sort(items.begin(), items.end());
    return items;
}

// Qt's default maximum extent, so a dimension set to it is unlimited.
const int big = QWIDGETSIZE_MAX;

} // namespace

// Qt Test runs the private slots in declaration order. A slot with a _data partner runs once per
// row, and the partner must be named exactly like it with the suffix added.
class TestTallomirGoForms : public QObject
{
    Q_OBJECT
private slots:
    void topLevels_data();
    void topLevels();
    void givenNameKept_data();
    void givenNameKept();
    void widgets_data();
    void widgets();
    void layouts_data();
    void layouts();
    void mainLayoutsUseStyleDefaults();
    void separatorLines();
    void ownersFillTheRest();
    void radiosExclusive();
    void settingsTabOrder();
    void tabKeyFollowsTheOrder_data();
    void tabKeyFollowsTheOrder();
    void pageFocusOnlyOnEdit();
    void retranslateRestoresValueLabels();
    void zipCaptionKeepsBothWidths();
};

// The sizes are those set by setupUi, before anything is shown. The last row has an empty title,
// which takes the separate branch in the translated comparison.
void TestTallomirGoForms::topLevels_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::newRow("page") << int(Page) << "QWidget"
                          << "TallomirGoPage" << QSize(704, 518) << "Form";
    QTest::newRow("settings") << int(Settings) << "QDialog"
                              << "TallomirGOSettings" << QSize(520, 567) << "Dialog";
    QTest::newRow("all courses") << int(AllCourses) << "QDialog"
                                 << "AllCoursesTallomirGoSettings" << QSize(400, 300) << "";
}

// The class name comes from the meta-object, which shows that the widget is a plain QWidget or
// QDialog as the row says.
void TestTallomirGoForms::topLevels()
{
    QFETCH(int, form);
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    Forms f;
    QWidget *top = f.top(form);
    QCOMPARE(QString::fromLatin1(top->metaObject()->className()), className);
    QCOMPARE(top->objectName(), name);
    QCOMPARE(top->size(), size);
    QCOMPARE(top->windowTitle(), title);

    // Marker is limited to the form's own context. If a comparison below fails and returns early,
    // the QTranslator destructor still uninstalls it.
    Marker marker(contexts[form]);
    QVERIFY(QCoreApplication::installTranslator(&marker));
    f.retranslate(form);
    // "Form" must become "<<Form>>", proving that the title passes through the translator. An
    // empty title has to stay empty and not turn into "<<>>".
    QCOMPARE(top->windowTitle(), title.isEmpty() ? QString() : QStringLiteral("<<%1>>").arg(title));
    QVERIFY(QCoreApplication::removeTranslator(&marker));
}

void TestTallomirGoForms::givenNameKept_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("page") << int(Page);
    QTest::newRow("settings") << int(Settings);
    QTest::newRow("all courses") << int(AllCourses);
}

// An owner may name its widget before calling setupUi, and that name must survive. Forms is no use
// here, since its constructor runs setupUi before a test could set a name.
void TestTallomirGoForms::givenNameKept()
{
    QFETCH(int, form);
    QWidget page;
    QDialog dialog;
    Ui_TallomirGoPage pageUi;
    Ui_TallomirGOSettings settingsUi;
    Ui_AllCoursesTallomirGoSettings allUi;
    // The two dialog forms share one QDialog, because each row sets up a single form only.
    QWidget *top = form == Page ? &page : &dialog;
    top->setObjectName(QStringLiteral("ownersName"));
    if (form == Page)
        pageUi.setupUi(&page);
    else if (form == Settings)
        settingsUi.setupUi(&dialog);
    else
        allUi.setupUi(&dialog);
    QCOMPARE(top->objectName(), QStringLiteral("ownersName"));
    // A layout exists only if setupUi really ran, so the name check above cannot pass by nothing
    // having happened.
    QVERIFY(top->layout());
}

// One row per named widget. The parent column is the parent widget, not the enclosing layout:
// labels in the page's grid list groupBox, the widget that the grid's outer layout is installed
// on.
void TestTallomirGoForms::widgets_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("wordWrap");

    // Qt's defaults: a minimum of 0 by 0 and the largest possible maximum. Rows using both expect
    // that the form sets no size limit on the widget.
    const QSize none(0, 0);
    const QSize open(big, big);
    // Row names combine context and widget, as in "TallomirGoPage infoLabel". The context keeps
    // them distinct where two forms reuse a name, as with label and buttonBox.
    auto row = [](int form, const char *name, const char *cls, const char *parent, const char *text, QSize min,
                  QSize max, bool bold, bool wrap) {
        QTest::addRow("%s %s", contexts[form], name)
            << form << QString::fromLatin1(name) << QString::fromLatin1(cls) << QString::fromLatin1(parent)
            << QString::fromLatin1(text) << min << max << bold << wrap;
    };

    const char *page = "TallomirGoPage";
    row(Page, "infoLabel", "QLabel", page,
        "Tallomir GO is the mobile clicker solution that lets students vote using their laptop or smart phone. Check "
        "with your IT administrator to be sure that your classroom meets the Wi-Fi requirements to support Tallomir "
        "GO.",
        none, open, false, true);
    row(Page, "warningLabel", "QLabel", page, "Warning label", none, open, false, false);
    row(Page, "groupBox", "QGroupBox", page, "Course registration", none, open, false, false);
    row(Page, "LabelInfoRegistration", "QLabel", "groupBox",
        "When Tallomir GO is allowed, students use this registration information to find and join your session with "
        "their mobile device.",
        none, open, false, true);
    // Only the width is capped, at 200; the height stays unlimited. The other captions in the
    // grid's first column have the same cap.
    row(Page, "enabledLabel", "QLabel", "groupBox", "Tallomir GO:", none, QSize(200, big), false, false);
    row(Page, "tallomirGOEnabled", "QLabel", "groupBox", "Not Allowed", none, open, true, false);
    row(Page, "LabelInstrName", "QLabel", "groupBox", "Instructor Name:", none, QSize(200, big), false, false);
    row(Page, "InstrName", "QLabel", "groupBox", "[Not Yet Registered]", none, open, true, false);
    row(Page, "LabelZIP", "QLabel", "groupBox", "School ZIP/Postal Code:", none, QSize(200, big), false, false);
    row(Page, "ZIP", "QLabel", "groupBox", "[Not Yet Registered]", none, open, true, false);
    row(Page, "LabelSchoolName", "QLabel", "groupBox", "School Name:", none, QSize(200, big), false, false);
    row(Page, "SchoolName", "QLabel", "groupBox", "[Not Yet Registered]", none, open, true, false);
    row(Page, "Edit", "QToolButton", "groupBox", "Edit Tallomir GO Settings", QSize(200, 0), open, false, false);
    row(Page, "editInfoLabel", "QLabel", "groupBox",
        "Editing requires an Internet connection to sync with the Tallomir GO server.", none, open, false, true);

    const char *dlg = "TallomirGOSettings";
    row(Settings, "label", "QLabel", dlg, "Tallomir GO Registration", none, open, true, false);
    row(Settings, "label_2", "QLabel", dlg, "Your Email Address", none, open, false, false);
    // The text is "" because textOf has no case for line edits. The same holds for the frames, the
    // combo box, the list and the button boxes.
    row(Settings, "email", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "label_3", "QLabel", dlg, "Confirm Email Address", none, open, false, false);
    row(Settings, "confirmEmail", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "label_4", "QLabel", dlg, "Create Password", none, open, false, false);
    row(Settings, "psw", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "label_5", "QLabel", dlg, "Confirm Password", none, open, false, false);
    row(Settings, "confirmPsw", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "label_6", "QLabel", dlg, "First Name", none, open, false, false);
    row(Settings, "firstName", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "label_7", "QLabel", dlg, "Middle Initial", none, open, false, false);
    // Capped at 50 pixels wide. In the grid it sits in one column with an expanding spacer beside
    // it, while the other fields span two.
    row(Settings, "middleName", "QLineEdit", dlg, "", none, QSize(50, big), false, false);
    row(Settings, "label_8", "QLabel", dlg, "Last Name", none, open, false, false);
    row(Settings, "lastName", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "line", "QFrame", dlg, "", none, open, false, false);
    row(Settings, "label_9", "QLabel", dlg, "School ZIP/Postal Code", QSize(180, 0), QSize(150, big), false, false);
    row(Settings, "zipCode", "QLineEdit", dlg, "", none, open, false, false);
    row(Settings, "lookUp", "QToolButton", dlg, "Lookup", none, open, false, false);
    row(Settings, "label_10", "QLabel", dlg, "University Name", none, QSize(180, big), false, false);
    row(Settings, "univList", "QComboBox", dlg, "", none, open, false, false);
    row(Settings, "line_2", "QFrame", dlg, "", none, open, false, false);
    row(Settings, "label_11", "QLabel", dlg, "Tallomir GO participation in this course", none, open, true, false);
    row(Settings, "allowed", "QRadioButton", dlg, "Allowed", none, open, false, false);
    row(Settings, "notAllowed", "QRadioButton", dlg, "Not Allowed", none, open, false, false);
    row(Settings, "allowedInfo", "QLabel", dlg, "Verify that your classroom meets the Wi-Fi requirements", none, open,
        false, true);
    row(Settings, "notAllowedInfo", "QLabel", dlg,
        "Students using Tallomir GO will not see this course in their list of available courses.", none, open, false,
        true);
    row(Settings, "manageLabel", "QLabel", dlg, "Tallomir GO participation in your other courses", none, open, true,
        false);
    row(Settings, "manage", "QToolButton", dlg, "View and Manage", none, open, false, false);
    row(Settings, "line_3", "QFrame", dlg, "", none, open, false, false);
    row(Settings, "buttonBox", "QDialogButtonBox", dlg, "", none, open, false, false);

    const char *all = "AllCoursesTallomirGoSettings";
    row(AllCourses, "detailLabel", "QLabel", all,
        "You can disable your other Tallomir GO courses from this list. Other changes, including enabling Tallomir "
        "GO, must be done from the Course Settings window for that course.",
        none, open, false, true);
    row(AllCourses, "label", "QLabel", all, "Other Tallomir GO courses", none, open, true, false);
    row(AllCourses, "listCourses", "QListWidget", all, "", none, open, false, false);
    row(AllCourses, "buttonBox", "QDialogButtonBox", all, "", none, open, false, false);
}

// Takes one widget through its static properties first, then through three translator states: a
// foreign context, its own context, and none.
void TestTallomirGoForms::widgets()
{
    QFETCH(int, form);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(bool, bold);
    QFETCH(bool, wordWrap);
    Forms f;
    QWidget *top = f.top(form);
    // findChild searches the whole tree below the form, so widgets inside groupBox are found from
    // the top as well.
    auto *w = top->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(textOf(w), text);
    QCOMPARE(w->minimumSize(), minimum);
    QCOMPARE(w->maximumSize(), maximum);
    QCOMPARE(w->font().bold(), bold);
    // bold() is true for any weight above medium, so the exact number is compared too. On Qt 5's
    // scale, 75 is bold and 50 is normal.
    QCOMPARE(w->font().weight(), bold ? 75 : 50);
    // The wordWrap column counts for labels only; other widgets pass false and are not checked.
    // Captions must also have no buddy, so none of them hands focus to a field.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        QCOMPARE(label->wordWrap(), wordWrap);
        QVERIFY(!label->buddy());
    }
    QVERIFY(w->isEnabled());
    QVERIFY(w->toolTip().isEmpty());

    // Texts come from the form's own context, and come back without a translator.
    Marker stranger("SomeOtherForm");
    Marker own(contexts[form]);
    // With only the foreign context installed, the text must not change. A wrapped text at this
    // point would mean the form looks its strings up under the wrong context.
    QVERIFY(QCoreApplication::installTranslator(&stranger));
    f.retranslate(form);
    QCOMPARE(textOf(w), text);
    // The translator installed last is asked first, so own takes effect although stranger is still
    // present. "Lookup" then reads "<<Lookup>>".
    QVERIFY(QCoreApplication::installTranslator(&own));
    f.retranslate(form);
    QCOMPARE(textOf(w), text.isEmpty() ? text : QStringLiteral("<<%1>>").arg(text));
    QVERIFY(QCoreApplication::removeTranslator(&own));
    QVERIFY(QCoreApplication::removeTranslator(&stranger));
    // Removing a translator does not change texts already set, so the form must be refreshed once
    // more before the source text returns.
    f.retranslate(form);
    QCOMPARE(textOf(w), text);
}

// Expected strings follow the format of describe exactly. Nested layouts appear by name in their
// parent's row and have a row of their own for their contents.
void TestTallomirGoForms::layouts_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("owner"); // the widget it is installed on; empty when nested
    QTest::addColumn<QStringList>("items");

    // These three spacers recur in several rows. In grid rows a place is appended, so gap + "@1,0"
    // is the one in row 1, column 0.
    const QString gap = QStringLiteral("spacer 20x10 Minimum/Expanding");
    const QString indent = QStringLiteral("spacer 10x20 Fixed/Minimum");
    const QString filler = QStringLiteral("spacer 40x20 Expanding/Minimum");
    QTest::newRow("page main") << int(Page) << "verticalLayout_2"
                               << "TallomirGoPage" << QStringList{"horizontalLayout", "warningLabel", "groupBox", gap};
    QTest::newRow("page intro") << int(Page) << "horizontalLayout"
                                << "" << QStringList{indent, "infoLabel", indent};
    QTest::newRow("page group box") << int(Page) << "verticalLayout"
                                    << "groupBox" << QStringList{"LabelInfoRegistration", "gridLayout"};
    // Written in reading order and then sorted to match describe. Row 1 holds a gap in both
    // columns, row 5 only in column 1, and the last row adds a third column for editInfoLabel.
    QStringList pageGrid{"enabledLabel@0,0",    "tallomirGOEnabled@0,1", gap + "@1,0",   gap + "@1,1",
                         "LabelInstrName@2,0",  "InstrName@2,1",         "LabelZIP@3,0", "ZIP@3,1",
                         "LabelSchoolName@4,0", "SchoolName@4,1",        gap + "@5,1",   "Edit@6,1",
                         "editInfoLabel@6,2"};
    std::sort(pageGrid.begin(), pageGrid.end());
    QTest::newRow("page grid") << int(Page) << "gridLayout"
                               << "" << pageGrid;

    // A vertical box, so the list is the order from top to bottom, and moving an entry is a real
    // change of the form.
    QTest::newRow("settings main") << int(Settings) << "verticalLayout"
                                   << "TallomirGOSettings" << QStringList{"label",
                                                                          "gridLayout",
                                                                          "line",
                                                                          "horizontalLayout",
                                                                          "gridLayout_2",
                                                                          "line_2",
                                                                          "label_11",
                                                                          "gridLayout_3",
                                                                          "horizontalLayout_2",
                                                                          "line_3",
                                                                          "spacer 20x22 Minimum/Fixed",
                                                                          "buttonBox"};
    // Fields span columns 1 and 2, except in row 5, where middleName takes column 1 and the filler
    // column 2. Like the page's grid, the list is sorted before use.
    QStringList registration{"label_2@0,0",   "email@0,1+1x2",     "label_3@1,0",     "confirmEmail@1,1+1x2",
                             "label_4@2,0",   "psw@2,1+1x2",       "label_5@3,0",     "confirmPsw@3,1+1x2",
                             "label_6@4,0",   "firstName@4,1+1x2", "label_7@5,0",     "middleName@5,1",
                             filler + "@5,2", "label_8@6,0",       "lastName@6,1+1x2"};
    std::sort(registration.begin(), registration.end());
    QTest::newRow("settings registration") << int(Settings) << "gridLayout"
                                           << "" << registration;
    QTest::newRow("settings zip") << int(Settings) << "horizontalLayout"
                                  << "" << QStringList{"label_9", "zipCode", "lookUp", filler};
    QTest::newRow("settings university") << int(Settings) << "gridLayout_2"
                                         << "" << QStringList{"label_10@0,0", "univList@0,1"};
    // This grid list is not sorted in code, so it must be written in sorted order. "allowed@0,0"
    // precedes "allowedInfo@1,0" because '@' sorts before 'I'.
    QTest::newRow("settings participation")
        << int(Settings) << "gridLayout_3"
        << "" << QStringList{"allowed@0,0", "allowedInfo@1,0", "notAllowed@0,1", "notAllowedInfo@1,1"};
    QTest::newRow("settings other courses") << int(Settings) << "horizontalLayout_2"
                                            << "" << QStringList{"manageLabel", "manage"};

    QTest::newRow("all courses main") << int(AllCourses) << "verticalLayout"
                                      << "AllCoursesTallomirGoSettings"
                                      << QStringList{"detailLabel", "label", "listCourses",
                                                     "spacer 20x3 Minimum/Expanding", "buttonBox"};
}

// Finds the layout by name, checks whether it is installed on a widget or nested in another
// layout, then compares its items.
void TestTallomirGoForms::layouts()
{
    QFETCH(int, form);
    QFETCH(QString, layout);
    QFETCH(QString, owner);
    QFETCH(QStringList, items);
    Forms f;
    QWidget *top = f.top(form);
    auto *l = top->findChild<QLayout *>(layout);
    QVERIFY(l);
    // For a nested layout, parentWidget() gives the widget of the outermost layout. That widget's
    // own layout must be a different one, and the direct parent must itself be a layout.
    if (owner.isEmpty()) {
        QVERIFY(!l->parentWidget() || l->parentWidget()->layout() != l);
        QVERIFY(qobject_cast<QLayout *>(l->parent()));
    } else {
        // findChild looks only at descendants, never at the object it is called on, so the
        // top-level widget has to be matched by name first.
        QWidget *ownerWidget = top->objectName() == owner ? top : top->findChild<QWidget *>(owner);
        QVERIFY(ownerWidget);
        QCOMPARE(ownerWidget->layout(), l);
    }
    QCOMPARE(describe(l), items);
}

void TestTallomirGoForms::mainLayoutsUseStyleDefaults()
{
    // Layouts left alone, on a window and on a child widget, for the style's margins and spacing.
    QWidget window;
    auto *onWindow = new QVBoxLayout(&window);
    // Styles may give windows and child widgets different margins, so the group box layout needs
    // its own reference inside a group box. The other three layouts are compared with the window
    // one.
    auto *onChild = new QVBoxLayout(new QGroupBox(&window));
    Forms f;
    // Comparing with live references instead of fixed numbers lets the test hold under whichever
    // style is active.
    const QList<QPair<QLayout *, QLayout *>> mains{{f.page.layout(), onWindow},
                                                   {f.pageUi.groupBox->layout(), onChild},
                                                   {f.settings.layout(), onWindow},
                                                   {f.all.layout(), onWindow}};
    for (const auto &pair : mains) {
        QCOMPARE(pair.first->contentsMargins(), pair.second->contentsMargins());
        QCOMPARE(pair.first->spacing(), pair.second->spacing());
    }
    // The page's grid only moves its top edge.
    QCOMPARE(f.pageUi.gridLayout->contentsMargins(), QMargins(0, 10, 0, 0));
    // A nested layout has zero margins unless told otherwise, so this grid is expected to be
    // untouched.
    QCOMPARE(f.settingsUi.gridLayout->contentsMargins(), QMargins());
}

void TestTallomirGoForms::separatorLines()
{
    Forms f;
    for (QFrame *line : {f.settingsUi.line, f.settingsUi.line_2, f.settingsUi.line_3}) {
        QCOMPARE(line->frameShape(), QFrame::HLine);
        QCOMPARE(line->frameShadow(), QFrame::Raised);
        // QFrame's default line width is 1, so 3 shows that the form sets it explicitly.
        QCOMPARE(line->lineWidth(), 3);
    }
}

// Pins what setupUi leaves empty or at its default: no buttons, no choice made, no list entries
// and no input limits. Code using these forms has to supply all of that itself.
void TestTallomirGoForms::ownersFillTheRest()
{
    Forms f;
    for (QDialogButtonBox *box : {f.settingsUi.buttonBox, f.allUi.buttonBox}) {
        QVERIFY(box->buttons().isEmpty());
        QCOMPARE(box->standardButtons(), QDialogButtonBox::NoButton);
    }
    QVERIFY(!f.settingsUi.allowed->isChecked());
    QVERIFY(!f.settingsUi.notAllowed->isChecked());
    QCOMPARE(f.settingsUi.univList->count(), 0);
    QCOMPARE(f.allUi.listCourses->count(), 0);
    const QList<QLineEdit *> edits = f.settings.findChildren<QLineEdit *>();
    // Seven registration fields plus zipCode. An editable univList would add an inner line edit
    // and make this nine, so the count also shows that the combo box is not editable.
    QCOMPARE(edits.size(), 8);
    for (QLineEdit *edit : edits) {
        QVERIFY(edit->placeholderText().isEmpty());
        QVERIFY(edit->inputMask().isEmpty());
        QVERIFY(!edit->validator());
        // QLineEdit's built-in default, meaning that the form sets no length limit.
        QCOMPARE(edit->maxLength(), 32767);
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    }
}

// Covers the group's make-up first, then its behaviour under clicks and under setChecked.
void TestTallomirGoForms::radiosExclusive()
{
    Forms f;
    QButtonGroup *group = f.settingsUi.AllowButtonGroup;
    QRadioButton *allowed = f.settingsUi.allowed;
    QRadioButton *notAllowed = f.settingsUi.notAllowed;
    QCOMPARE(group->objectName(), QStringLiteral("AllowButtonGroup"));
    // Being a child of the dialog, the group is destroyed together with it.
    QCOMPARE(group->parent(), &f.settings);
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons(), (QList<QAbstractButton *>{allowed, notAllowed}));
    // QButtonGroup hands out automatic ids from -2 downwards and uses -1 for "not in this group".
    // Values below -1 thus show that both buttons belong and that neither has a fixed id; code
    // must not rely on particular numbers.
    QVERIFY(group->id(allowed) < -1);
    QVERIFY(group->id(notAllowed) < -1);
    QVERIFY(group->id(allowed) != group->id(notAllowed));

    QTest::mouseClick(allowed, Qt::LeftButton);
    QVERIFY(allowed->isChecked());
    QVERIFY(!notAllowed->isChecked());
    QTest::mouseClick(notAllowed, Qt::LeftButton);
    QVERIFY(!allowed->isChecked());
    QVERIFY(notAllowed->isChecked());
    // Exclusivity has to hold for changes made by code as well as for clicks.
    allowed->setChecked(true);
    QVERIFY(!notAllowed->isChecked());
    // Clicking the checked one again leaves it checked.
    QTest::mouseClick(allowed, Qt::LeftButton);
    QVERIFY(allowed->isChecked());
    QCOMPARE(group->checkedButton(), allowed);
}

// Checks the order on the focus chain itself, without showing the window or sending keys.
void TestTallomirGoForms::settingsTabOrder()
{
    Forms f;
    const Ui_TallomirGOSettings &ui = f.settingsUi;
    const QList<QWidget *> order{ui.email,      ui.confirmEmail, ui.psw,      ui.confirmPsw, ui.firstName,
                                 ui.middleName, ui.lastName,     ui.zipCode,  ui.lookUp,     ui.univList,
                                 ui.allowed,    ui.manage,       ui.buttonBox};
    // The listed widgets follow each other in the focus chain; captions and
    // the unlisted notAllowed may sit anywhere between them.
    QList<QWidget *> chain;
    // The chain is a ring through the widgets of the window. Starting at email and stopping on the
    // return to it visits each one once, so chain collects the listed widgets in their actual
    // order.
    QWidget *w = order.first();
    // The test comes last because the starting widget is also the stopping point; tested first,
    // the loop would never run.
    do {
        if (order.contains(w))
            chain << w;
        w = w->nextInFocusChain();
    } while (w != order.first());
    QCOMPARE(chain, order);
}

// Picks steps where captions, a separator or a spacer lie between the two fields, as from lastName
// to zipCode, along with the plain neighbours zipCode and lookUp.
void TestTallomirGoForms::tabKeyFollowsTheOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("lastName to zipCode") << "lastName"
                                         << "zipCode";
    QTest::newRow("univList to allowed") << "univList"
                                         << "allowed";
    QTest::newRow("middleName to lastName") << "middleName"
                                            << "lastName";
    QTest::newRow("zipCode to lookUp") << "zipCode"
                                       << "lookUp";
}

void TestTallomirGoForms::tabKeyFollowsTheOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Forms f;
    f.settings.show();
    // focusWidget() reports a widget only while its window is active, so the test must wait for
    // activation before setting the focus.
    QApplication::setActiveWindow(&f.settings);
    QVERIFY(QTest::qWaitForWindowActive(&f.settings));
    auto *start = f.settings.findChild<QWidget *>(from);
    start->setFocus(Qt::TabFocusReason);
    // Polls while events are processed, as focus may arrive late. The key press below is delivered
    // at once, so a plain comparison is enough after it.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void TestTallomirGoForms::pageFocusOnlyOnEdit()
{
    Forms f;
    QStringList focusable;
    for (QWidget *w : f.page.findChildren<QWidget *>()) {
        // The mask matches each policy that includes the Tab key, such as StrongFocus and
        // WheelFocus, and not only TabFocus itself.
        if (w->focusPolicy() & Qt::TabFocus)
            focusable << w->objectName();
    }
    QCOMPARE(focusable, QStringList{"Edit"});
}

// retranslateUi writes the placeholders back over the page's value labels, even over a cleared
// warningLabel. Code that retranslates the page must therefore fill in its values again
// afterwards.
void TestTallomirGoForms::retranslateRestoresValueLabels()
{
    Forms f;
    Ui_TallomirGoPage &ui = f.pageUi;
    ui.tallomirGOEnabled->setText(QStringLiteral("Allowed"));
    ui.InstrName->setText(QStringLiteral("Ada B Lovelace"));
    ui.ZIP->setText(QStringLiteral("02139"));
    ui.SchoolName->setText(QStringLiteral("State University"));
    ui.warningLabel->clear();
    ui.retranslateUi(&f.page);
    QCOMPARE(ui.tallomirGOEnabled->text(), QStringLiteral("Not Allowed"));
    QCOMPARE(ui.InstrName->text(), QStringLiteral("[Not Yet Registered]"));
    QCOMPARE(ui.ZIP->text(), QStringLiteral("[Not Yet Registered]"));
    QCOMPARE(ui.SchoolName->text(), QStringLiteral("[Not Yet Registered]"));
    QCOMPARE(ui.warningLabel->text(), QStringLiteral("Warning label"));

    // The settings form's entries are the owner's and stay.
    f.settingsUi.email->setText(QStringLiteral("ada@example.org"));
    // Neither entered text nor a checked button is a translated string, so retranslateUi must
    // leave both alone.
    f.settingsUi.allowed->setChecked(true);
    f.settingsUi.retranslateUi(&f.settings);
    QCOMPARE(f.settingsUi.email->text(), QStringLiteral("ada@example.org"));
    QVERIFY(f.settingsUi.allowed->isChecked());
}

// QWidget stores the minimum and maximum separately, so 180 and 150 can both be read back. The
// check is repeated after showing and resizing, when the layout has been applied.
void TestTallomirGoForms::zipCaptionKeepsBothWidths()
{
    Forms f;
    QLabel *caption = f.settingsUi.label_9;
    QCOMPARE(caption->minimumWidth(), 180);
    QCOMPARE(caption->maximumWidth(), 150);
    f.settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.settings));
    f.settings.resize(700, 600);
    QApplication::processEvents();
    QCOMPARE(caption->minimumWidth(), 180);
    QCOMPARE(caption->maximumWidth(), 150);
}

// Supplies main() with an application object and runs the class above. The moc file is included
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestTallomirGoForms)
#include "tst_tallomirgoforms.moc"
