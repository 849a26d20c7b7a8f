/*
 * Makes the program's windows as the program makes them, in English and in Portuguese, and reads
 * what their widgets say into maps from a widget path to its text. windowCases() is the table of
 * windows; Program holds the objects they are built on, and its look() makes one, puts the
 * language in place, shows it and returns a Look. Since both languages give the same paths, the
 * tests can set two Looks side by side to find untranslated, cut or differing texts. Each Program
 * must be gone before the next test expects English again, because translators and the default
 * locale belong to the whole process. Other tests scan the project's sources and catalogue for
 * windows the table lacks and for texts that bypass translation.
 */
#include "control/controlfixture.h"
#include "control/controller.h"
#include "control/lcdscreenmessage.h"
#include "control/states/statepollingvotes.h"
#include "control/updater/updaterwin.h"
#include "control/updater/winupdatedownloadmanager.h"
#include "core/asciifold.h"
#include "driver/sessionsparameters.h"
#include "gui/actions/actionlist.h"
#include "gui/chart/chartwindowbench.h"
#include "gui/chart/correctanswersdialog.h"
#include "gui/cloud/allcoursestallomirvornsettings.h"
#include "gui/cloud/coursedetails.h"
#include "gui/cloud/createinstructoraccount.h"
#include "gui/cloud/disablevornpolling.h"
#include "gui/cloud/editinstructoraccount.h"
#include "gui/cloud/forgotpassword.h"
#include "gui/cloud/loginvornpollingaccount.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/tallomirvornsettings.h"
#include "gui/cloud/validatepassword.h"
#include "gui/cloud/vorncoursesettingdetails.h"
#include "gui/demographics/createquestion.h"
#include "gui/demographics/demographicsresultschartpage.h"
#include "gui/demographics/editquestion.h"
#include "gui/demographics/questionviewer.h"
#include "gui/diagnostics/activesessionstatistics.h"
#include "gui/diagnostics/sessionstatistics.h"
#include "gui/dialogs/aboutapp.h"
#include "gui/dialogs/afterlanguage.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/dialogs/singleinstancemessage.h"
#include "gui/export/exportcustomization.h"
#include "gui/export/exportsessiondata.h"
#include "gui/export/synchronize.h"
#include "gui/gradebook/addclickerid.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/gradebook/gradebookresultschart.h"
#include "gui/gradebook/questionimage.h"
#include "gui/gradebook/sessionsummary.h"
#include "gui/gradebook/sessionviewscoring.h"
#include "gui/gradebook/sessionviewwindow.h"
#include "gui/gradebook/studentdetails.h"
#include "gui/gradebook/unregisteredclicker.h"
#include "gui/gradebook/unregisteredremotes.h"
#include "gui/lms/listsessions.h"
#include "gui/lms/lmshelpdialogs.h"
#include "gui/lms/lmslogin.h"
#include "gui/lms/lmslogincanvas.h"
#include "gui/lms/lmslogind2l.h"
#include "gui/lms/lmsregistrationpage.h"
#include "gui/lms/lmsselectcourse.h"
#include "gui/lms/synclms.h"
#include "gui/lms/transmissionreport.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/lms/uploadsessiondata.h"
#include "gui/loanclicker/loanclicker.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/createcoursedialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/registration/instructorregistration.h"
#include "gui/registration/instructorregistrationconfirm.h"
#include "gui/registration/instructorregistrationpage.h"
#include "gui/reports/progress.h"
#include "gui/reports/reports.h"
#include "gui/rollcall/rollcallgui.h"
#include "gui/rosterimport/rosterimport.h"
#include "gui/settingswindow/pages/vornpollingpage.h"
#include "gui/settingswindow/settingsfixture.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/spp/newanswerkey.h"
#include "gui/spp/sppprogress.h"
#include "gui/spp/sppsettings.h"
#include "gui/toolbar/freqalertmessage.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/updater/updatefaildialogs.h"
#include "gui/updater/updatergui.h"
#include "gui/webvoting/allcoursestallomirgosettings.h"
#include "gui/webvoting/onlypollingwarning.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/tallomirgopage.h"
#include "gui/webvoting/tallomirgosettings.h"
#include "gui/webvoting/votesourcemessagebox.h"
#include "gui/widgets/comboboxnofocus.h"
#include "gui/widgets/menunofocus.h"
#include "gui/widgets/ontopmessage.h"
#include "messageboxanswerer.h"
#include "modaldriver.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/remoteidfilehandler.h"
#include "model/rollcall/rollcallmodel.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "sessionfiles/votetimer.h"
#include "settings/lmsconfig.h"
#include "sourcescan.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBox>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace tallomir::test;

namespace {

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
    QStringLiteral("Adams, Ann"),
    QStringLiteral("Brown, Bob"),
    QStringLiteral("Clark, Cy"),
    QStringLiteral("Question 1"),
    QStringLiteral("Question 2"),
    QStringLiteral("Session 1"),
    QStringLiteral("Session 2"),
    QStringLiteral("Bob"),
    QStringLiteral("Brown"),
};
// Whole texts Portuguese writes alike. The language names are the stored
// values of the language setting and stay as they are; the language form
// names each language in its own.
const QStringList kSameInBoth{
    QStringLiteral("OK"),
    QStringLiteral("Normal"),
    QStringLiteral("Downloads"),
    QStringLiteral("English"),
    QStringLiteral("Portuguese"),
    QStringLiteral("[-- MB / -- MB]"),
    QStringLiteral("Portugu\u00EAs"),
    // The gradebook's absent mark, which the catalogue names in Portuguese
    // too ("notas Ab (ausente)").
    QStringLiteral("Ab"),
};

// A text to translate holds a word besides names: numbers, answer letters
// and signs are the same in every language.
bool needsTranslation(QString text)
{
    // Trimming comes first because kSameInBoth holds whole texts: " OK " has to become "OK" to be
    // found there.
    text = text.trimmed();
    if (kSameInBoth.contains(text))
        return false;
    // The order of kNames matters, since each name is cut out in turn. "Tallomir Classic" stands
    // before "Tallomir", and "Brown, Bob" before "Bob"; the other way round, "Classic" would be
    // left over and count as a word to translate.
    for (const QString &name : kNames)
        text.remove(name);
    // Remote IDs are hexadecimal; markup, addresses and pictures are no words.
    static const QRegularExpression remoteId(QStringLiteral("#?\\b[0-9A-F]{8,}\\b"));
    // The content between tags stays: "<b>Save</b>" becomes "Save" and is still held to be a word.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    // An address runs to the next white space, so markup has to be removed before it. Otherwise
    // the address inside a link's tag would take the closing quote, the bracket and the link's
    // visible words along with it.
    static const QRegularExpression address(QStringLiteral("\\b(?:https?://|www\\.)\\S+"));
    // An ID needs at least eight hexadecimal digits between word boundaries, with or without the
    // sign before it: "#0000000B" goes whole, while a short number stays and is dropped by the
    // letter test below.
    text.remove(remoteId);
    text.remove(markup);
    text.remove(address);
    // A word is two letters side by side, in any alphabet. "A", "B: 12" and "30 %" hold none and
    // need no translation; "to" does.
    static const QRegularExpression word(QStringLiteral("\\p{L}{2}"));
    return text.contains(word);
}

using Texts = QMap<QString, QString>;

// Stores one text under its key, and a second text under the same key replaces the first. Blank
// texts get no key, so a text that is blank in one language only shows up as a key the other
// language lacks, which everyTextTranslated() reports at its end.
void note(Texts &texts, const QString &key, const QString &text)
{
    // Only the test trims; the text itself is stored with its spaces, so comparisons between two
    // windows are exact.
    if (!text.trimmed().isEmpty())
        texts.insert(key, text);
}

// The widget's place below the window: object names, or class and rank
// among its siblings of that class.
QString pathOf(const QObject *object, const QObject *top)
{
    // The path is built from the widget upwards and leaves out the window itself, as in
    // "centralwidget/deleteCourse". For the window the result is empty, which is why widgetTexts()
    // gives the window's class name as its path instead.
    QStringList parts;
    for (const QObject *o = object; o && o != top; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty()) {
            // A nameless widget is told apart by rank: the third QLabel of its parent becomes
            // "QLabel[2]". The path therefore holds only while both languages create the same
            // children in the same order.
            int rank = 0;
            // An object without a parent has no siblings to count and keeps rank 0.
            if (o->parent()) {
                for (const QObject *sibling : o->parent()->children()) {
                    if (sibling == o)
                        break;
                    // The comparison is by exact class, so a subclass does not raise the rank.
                    // Siblings that have a name are counted all the same.
                    if (sibling->metaObject() == o->metaObject())
                        ++rank;
                }
            }
            name = QStringLiteral("%1[%2]").arg(QLatin1String(o->metaObject()->className())).arg(rank);
        }
        // The walk goes from child to parent, so each part is put in front to make the path read
        // from the window down.
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

// An action shows on every widget it is added to; one with a name is noted
// once. Its tool tip counts where it is more than its text.
void noteActions(Texts &texts, const QString &path, const QWidget *widget)
{
    const QList<QAction *> actions = widget->actions();
    // The index counts separators too, though they give no text, so a nameless action keeps the
    // number of its place in the widget's list.
    for (int i = 0; i < actions.size(); ++i) {
        const QAction *a = actions.at(i);
        if (a->isSeparator())
            continue;
        // A named action's key leaves the path out: the same action in a menu and on a toolbar
        // gives one entry. A nameless one is keyed by the widget and its index, as in "menuFile
        // action 3".
        const QString key = a->objectName().isEmpty() ? path + QStringLiteral(" action %1").arg(i)
                                                      : QStringLiteral("action ") + a->objectName();
        note(texts, key + QStringLiteral(" text"), a->text());
        // Without a tool tip of its own, QAction derives one from its text, so "&Open" answers
        // "Open". Removing the ampersands before comparing keeps that derived tip from being noted
        // as a second text.
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            note(texts, key + QStringLiteral(" toolTip"), a->toolTip());
    }
}

// Notes what one widget shows, under its path followed by the kind of text, as in "okButton
// toolTip". The casts are separate tests and not a chain, because one widget can match several of
// them. Children are not visited here; widgetTexts() calls this for each.
void noteWidget(Texts &texts, const QString &path, QWidget *w)
{
    // Any widget can hold a window title, but only one that is a window displays it.
    if (w->isWindow())
        note(texts, path + QStringLiteral(" windowTitle"), w->windowTitle());
    note(texts, path + QStringLiteral(" toolTip"), w->toolTip());
    noteActions(texts, path, w);
    if (auto *label = qobject_cast<QLabel *>(w))
        note(texts, path + QStringLiteral(" text"), label->text());
    // QAbstractButton is the base of push buttons, tool buttons, check boxes and radio buttons, so
    // this one test covers them all.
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
        // All entries are noted and not just the current one, since each can be chosen.
        for (int i = 0; i < combo->count(); ++i)
            note(texts, path + QStringLiteral(" item %1").arg(i), combo->itemText(i));
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        note(texts, path + QStringLiteral(" placeholder"), edit->placeholderText());
    if (auto *edit = qobject_cast<QTextEdit *>(w)) {
        note(texts, path + QStringLiteral(" placeholder"), edit->placeholderText());
        // What stands in an editable field is the user's input. A read-only field is used to
        // display text, so its content counts as the window's own.
        if (edit->isReadOnly())
            note(texts, path + QStringLiteral(" text"), edit->toPlainText());
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        note(texts, path + QStringLiteral(" placeholder"), edit->placeholderText());
    // QAbstractSpinBox has no prefix or suffix of its own; they are properties of its subclasses.
    // Reading them by name serves every subclass, and one without them returns an invalid value,
    // which becomes an empty string that note() drops.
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
    // A header shows the columns of its view's model; the cells show what
    // their delegate makes of the model's texts.
    auto *view = qobject_cast<QAbstractItemView *>(w);
    // A header is an item view too and works on its table's model. Without this test the same
    // columns and cells would be noted again under the header's path.
    if (view && !qobject_cast<QHeaderView *>(w)) {
        if (const QAbstractItemModel *model = view->model()) {
            for (int i = 0; i < model->columnCount(); ++i)
                note(texts, path + QStringLiteral(" column %1").arg(i),
                     model->headerData(i, Qt::Horizontal).toString());
            // The first eight rows stand for the table, which bounds the work on a long one.
            for (int row = 0; row < std::min(model->rowCount(), 8); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QVariant value = index.data();
                    // The cast gives null for a delegate of another kind; the model's string is
                    // then noted as it is.
                    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
                    // Numbers, dates and check states are left out, as only strings can hold
                    // words.
                    if (value.type() == QVariant::String)
                        note(texts, path + QStringLiteral(" cell %1,%2").arg(row).arg(column),
                             delegate ? delegate->displayText(value, view->locale()) : value.toString());
                }
            }
        }
    }
}

// Every text of the window and its widgets; those of widgets hidden on
// purpose (a warning waiting for its error) are also listed in hidden.
Texts widgetTexts(QWidget *window, QSet<QString> *hidden = nullptr)
{
    // The window's texts are keyed by its class name and those of its descendants by their path.
    // findChildren() searches the whole tree, so dialogs and menus that have the window as an
    // ancestor are read too, open or not.
    Texts texts;
    noteWidget(texts, window->metaObject()->className(), window);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Each widget's texts go into a map of their own first, so that exactly its keys can be
        // marked as hidden.
        Texts own;
        noteWidget(own, pathOf(w, window), w);
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            texts.insert(it.key(), it.value());
            // A child that is a window, such as a menu or a dialog not yet opened, is hidden
            // simply because nobody opened it. It is not marked, so its texts are still checked.
            if (hidden && !w->isWindow() && w->isHidden())
                hidden->insert(it.key());
        }
    }
    return texts;
}

// The width of the widget that its parents and its window leave in view;
// what a scroll area holds is seen by scrolling.
int widthInView(const QWidget *w, const QWidget *window)
{
    // The rectangle starts in the widget's own coordinates and is moved into each parent's in
    // turn, then cut to that parent. A label 200 pixels wide at x = 150 in a parent 300 wide keeps
    // 150.
    QRect shown = w->rect();
    for (const QWidget *p = w; p != window && p->parentWidget(); p = p->parentWidget()) {
        // The test stands before the cut, so the viewport of a scroll area and everything above it
        // take nothing off the width.
        if (p->parentWidget()->objectName() == QLatin1String("qt_scrollarea_viewport"))
            break;
        shown.translate(p->pos());
        shown &= p->parentWidget()->rect();
    }
    // A widget that lies wholly outside one of its parents has no width left and gives 0.
    return std::max(0, shown.width());
}

// Shown on screen: the widget and every parent up to its window.
bool onScreen(const QWidget *w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// Measures a text as a widget draws it, with mnemonic signs left out, and returns the width of its
// longest line.
int textWidth(const QWidget *w, QString text)
{
    // Removes an ampersand that no other follows: "&Open" is measured as "Open". In "A && B" the
    // first is followed by another and stays, the second goes, and "A & B" is what the widget
    // draws.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    // Lines are drawn below each other, so the widest one decides and not their sum.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Texts wider than the widget that shows them, at the window's size: a
// label without word wrap, a button, a box's title, tabs behind scroll
// arrows. With overshoot, how many pixels each cut widget lacks, by path.
QStringList clippedTexts(QWidget *window, QMap<QString, int> *overshoot = nullptr)
{
    QStringList clipped;
    auto report = [&](QWidget *w, const QString &text, int needed, int has) {
        // One widget can report several times, a combo box once for each entry, and look() passes
        // the same map again for each tab. The largest lack is kept: 4 pixels and then 12 leave
        // 12.
        if (overshoot)
            overshoot->insert(pathOf(w, window), std::max(overshoot->value(pathOf(w, window)), needed - has));
        // The colon, space and quote after the path are a separator: everyTextTranslated() splits
        // the line there to get the path back. Changing the format here means changing it there.
        clipped << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                       .arg(pathOf(w, window), text.simplified().left(60))
                       .arg(needed)
                       .arg(has);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A page behind another tab is not visible and is passed over here, which is why
        // Program::look() brings each tab to the front and measures again.
        if (!onScreen(w))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label that wraps adds lines instead of losing width, and one with a picture shows
            // no text, so neither has a width to check.
            if (label->wordWrap() || label->text().trimmed().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            // The room is the smaller of what is in view and what the frame leaves, less the
            // margin on both sides and the indent. With 180 pixels in view, 200 inside the frame
            // and a margin of 2 it is 176. QLabel's indent is negative when unset, so it is held
            // at 0.
            const int has = std::min(widthInView(label, window), label->contentsRect().width()) -
                            2 * std::max(0, label->margin()) - std::max(0, label->indent());
            int needed = 0;
            // Rich text has to be laid out to be measured, since its tags take no room and bold
            // type takes more. A label set to plain text draws the tags as typed and is measured
            // by its font alone.
            if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
                QTextDocument document;
                document.setDefaultFont(label->font());
                // QTextDocument adds a margin around its content by default, which would make
                // every rich label look wider than its text.
                document.setDocumentMargin(0);
                document.setHtml(label->text());
                // The ideal width is a fraction of pixels; rounding up keeps a partly filled last
                // pixel in the count.
                needed = qCeil(document.idealWidth());
            } else {
                needed = textWidth(label, label->text());
            }
            // One pixel of difference passes: a need of 101 in 100 is accepted, 102 is reported.
            if (needed > has + 1)
                report(label, label->text(), needed, has);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            // The size hint counts the indicator and its spacing as well as the text, so the whole
            // box is compared with what is in view.
            if (!check->text().isEmpty() && check->sizeHint().width() > widthInView(check, window) + 1)
                report(check, check->text(), check->sizeHint().width(), widthInView(check, window));
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            if (!radio->text().isEmpty() && radio->sizeHint().width() > widthInView(radio, window) + 1)
                report(radio, radio->text(), radio->sizeHint().width(), widthInView(radio, window));
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // An icon takes its width and 4 pixels of space, and the frame takes 6. A text of 80
            // pixels with an icon of 16 needs 80 + 20 + 6 = 106.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int needed = textWidth(button, button->text()) + icon + 6;
            if (!button->text().isEmpty() && needed > widthInView(button, window))
                report(button, button->text(), needed, widthInView(button, window));
        } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
            // A button that shows only its icon draws no text to cut. The scroll arrows of a tab
            // bar are tool buttons as well, and the QTabBar branch below deals with them.
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty() &&
                textWidth(tool, tool->text()) + 4 > tool->width() && !tool->parent()->inherits("QTabBar"))
                report(tool, tool->text(), textWidth(tool, tool->text()) + 4, tool->width());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Every entry shows whole in the closed box, as the box shows it.
            QStyleOptionComboBox option;
            // initFrom() fills in the size, font and state, but not whether the box is editable. A
            // style may lay out the two kinds differently, so that is set by hand before the text
            // field is asked for.
            option.initFrom(combo);
            option.editable = combo->isEditable();
            // The width of the edit field is what the frame and the arrow leave for the text, so
            // it is narrower than the box itself.
            const int has = combo->style()
                                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                                .width();
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
                const int needed = combo->fontMetrics().horizontalAdvance(text) + icon;
                // Names are passed over, so a long course name in the list is no finding while a
                // long phrase of the program is.
                if (needsTranslation(text) && needed > has)
                    report(combo, text, needed, has);
            }
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // The title's own width is increased by 16 pixels for the frame on either side of it.
            if (!box->title().isEmpty() && textWidth(box, box->title()) + 16 > box->width())
                report(box, box->title(), textWidth(box, box->title()) + 16, box->width());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && !qobject_cast<QHeaderView *>(w)) {
            // A cell's text wider than its column is cut to "...".
            const QAbstractItemModel *model = view->model();
            // The model can be null in a view that was not filled, and the loop then does not
            // start. Up to 20 rows are measured.
            for (int row = 0; model && row < std::min(model->rowCount(), 20); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    // The rectangle is empty for a cell in a hidden row or column, and the test
                    // below then skips that cell.
                    const QRect cell = view->visualRect(index);
                    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
                    const QString text =
                        delegate ? delegate->displayText(index.data(), view->locale()) : index.data().toString();
                    // Names and IDs of the course's data may be cut; the program's own texts not.
                    if (cell.isEmpty() || !needsTranslation(text) || text.contains(QLatin1Char('\n')))
                        continue;
                    // The advance is that of a single line, which is why texts with a line break
                    // were passed over just before.
                    const int needed = view->fontMetrics().horizontalAdvance(text) + 6;
                    // Only cells that reach into the viewport count, since the others are seen by
                    // scrolling to them.
                    if (needed > cell.width() && cell.intersects(view->viewport()->rect()))
                        report(view, text, needed, cell.width());
                }
            }
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            // The bar shows scroll arrows when its tabs do not fit.
            for (QToolButton *arrow : bar->findChildren<QToolButton *>()) {
                // A visible arrow means the tabs together need more room than the bar has. The
                // first tab's text stands for the bar in the report, with the bar's size hint as
                // the width needed.
                if (arrow->isVisible())
                    report(bar, bar->tabText(0), bar->sizeHint().width(), bar->width());
            }
        }
    }
    // Cells of one column often hold the same text at the same width and give the same line, so
    // repeats are folded into one.
    clipped.removeDuplicates();
    return clipped;
}

// Entries of one menu (or menu bar) that share a keyboard accelerator.
QStringList acceleratorClashes(const QWidget *menu, const QString &where)
{
    // Collects the entries under their accelerator letter; a letter with more than one entry is a
    // clash.
    QMap<QChar, QStringList> entries;
    for (const QAction *action : menu->actions()) {
        const QString text = action->text();
        // Steps over a doubled ampersand, which stands for the sign itself. In "Save && E&xit" the
        // pair at 5 and 6 is skipped by searching on from 7, and the one at 9 gives "x". An
        // ampersand at the very end has no letter after it and ends the loop.
        for (int at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
             at = text.indexOf(QLatin1Char('&'), at + 2)) {
            if (text.at(at + 1) != QLatin1Char('&')) {
                // Accelerators ignore case, so "&File" and "&find" both go under "f". The loop
                // then stops, because an entry is counted under its first accelerator only.
                entries[text.at(at + 1).toLower()] << text;
                break;
            }
        }
    }
    QStringList clashes;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: &%2 in %3").arg(where, it.key(), it.value().join(QStringLiteral(", ")));
    }
    return clashes;
}

// Every class the window and its widgets are, with their bases.
QSet<QString> classesOf(QWidget *window)
{
    QSet<QString> classes;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    // The window stands in the list with its descendants, since findChildren() does not return the
    // object it is called on.
    for (QWidget *w : qAsConst(widgets)) {
        // Walking up to the topmost base means that a window shown as a subclass also counts its
        // base class as opened in everyWindowInTheTest().
        for (const QMetaObject *m = w->metaObject(); m; m = m->superClass())
            classes.insert(QString::fromLatin1(m->className()));
    }
    return classes;
}

// The page's own texts, menus and labels; a demographic question's title in
// the menu is the course's data. The menu widget numbers its elements as it
// builds them ("ui-id-N"), so those numbers are left out.
QString pageTextsScript()
{
    // Returns a JSON object from each text's place to the text. A place is the chain of element
    // names, or "#" and the id where there is one, with a number for texts at the same place: two
    // list entries become "ul/li 0" and "ul/li 1". The literals join into one line, so every
    // statement needs its semicolon, and a line comment in the script would swallow all that
    // follows.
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

// The drop-down entries of the page's menu that take more than one line
// once their menu is open.
QString wrappedMenuEntriesScript()
{
    // An inline link has one client rectangle for each line it is laid out on, so more than one
    // means it wraps. A closed menu is not laid out and has none; it is therefore displayed for
    // the count and given back its former style afterwards.
    return QStringLiteral("(function () {"
                          "var out = [];"
                          "var menus = document.querySelectorAll('ul.ui-menubar > li > ul');"
                          "for (var i = 0; i < menus.length; ++i) {"
                          "var menu = menus[i];"
                          "var was = menu.style.display;"
                          "menu.style.display = 'block';"
                          "var entries = menu.querySelectorAll('li > a');"
                          "for (var j = 0; j < entries.length; ++j)"
                          "if (entries[j].getClientRects().length > 1) out.push(entries[j].textContent.trim());"
                          "menu.style.display = was;"
                          "}"
                          "return JSON.stringify(out);"
                          "})()");
}

// Stands in for the course's language setting. The setters ignore what they are given, so nothing
// a language form stores arrives here; a test that switches the language has to assign the field
// itself, as settingsPagesAfterALiveSwitch() does.
struct CourseLanguage : ILanguageSettings
{
    QString language;
    QString getLanguage() const override { return language; }
    void setLanguage(const QString &) override {}
    bool getShowLanguageSelection() const override { return false; }
    void setShowLanguageSelection(bool) override {}
};

// Texts a window gives again in its form's own wording after a language
// change, as the Parts have it: the main window's "Delete Course" and its
// tip, the results page's indented note.
const QStringList kFormWordingAfterChange{
    QStringLiteral("action actionDelete_Course text"),
    QStringLiteral("action actionDelete_Course toolTip"),
    QStringLiteral("centralwidget/deleteCourse toolTip"),
    QStringLiteral("ResultsPage/resultsDisplayGroupBox/affectResultsLabel text"),
};

// The end of the key is compared, so an entry matches whatever path or page class stands before
// it. Both tests that compare a window that lived through the change with a freshly made one use
// this exemption.
bool formWordingAfterChange(const QString &key)
{
    for (const QString &end : kFormWordingAfterChange) {
        if (key.endsWith(end))
            return true;
    }
    return false;
}

// Windows the program never opens, though their classes are there: the
// texts of each are still checked, their sizes are not. Each names the
// class without which it cannot open; the sources make none of those.
struct NeverShown
{
    // The class name of the window, matched with inherits(), so subclasses count as well.
    const char *window;
    // The class that neverShownWindowsCannotOpen() searches the sources for. The day some code
    // makes it, that test fails and the window has to be measured like the others.
    const char *onlyFrom;
};
// Where both names are the same, nothing makes the window itself; the others need the page named
// on the right.
const NeverShown kNeverShown[] = {
    {"SessionStatistics", "SessionStatistics"},
    {"ActiveSessionStatistics", "ActiveSessionStatistics"},
    {"TallomirGoPage", "TallomirGoPage"},
    {"TallomirGOSettings", "TallomirGoPage"},
    {"AllCoursesTallomirGoSettings", "TallomirGoPage"},
    {"TallomirVornSettings", "TallomirGoPage"},
    {"AllCoursesTallomirVornSettings", "TallomirGoPage"},
    {"OnlyPollingWarning", "TallomirGoPage"},
};

// Program::look() asks this to decide whether to measure a window; its texts and menus are read
// either way.
bool neverShown(const QWidget *window)
{
    for (const NeverShown &entry : kNeverShown) {
        if (window->inherits(entry.window))
            return true;
    }
    return false;
}

// What one window showed.
struct Look
{
    // An empty map also means that the window could not be made or its chart page did not load in
    // time, because look() then returns an empty Look. The tests therefore check for content
    // first.
    Texts texts;
    // Keys of texts whose widget was hidden. A text is excused from translation only when its key
    // is hidden in both languages.
    QSet<QString> hidden;
    // One line for each accelerator that several entries of one menu share.
    QStringList clashes;
    QStringList clipped;
    // The pages behind a window's other tabs: their cut texts, and by widget
    // path how many pixels each lacks.
    QStringList clippedBehindTabs;
    // Kept apart from the list because the texts behind tabs are judged by comparing the two
    // languages and not on their own.
    QMap<QString, int> overshootBehindTabs;
    // Class names with all their bases, compared with the classes found in the sources.
    QSet<QString> classes;
};

// Declared ahead because the two types need each other: the functions of a WindowCase take a
// Program, and Program::look() takes a WindowCase.
struct Program;

// One window or dialog of the program as the program makes and shows it.
struct WindowCase
{
    // Serves as the row name in the test output, and settingsPagesAfterALiveSwitch() looks its
    // window up by it, so renaming "settings window" means changing that test too.
    QString name;
    // Start-up makes it before the language is chosen; others are made when
    // needed, in the language in effect.
    bool madeAtStartUp;
    // Returns a window that something in the Program owns; look() only shows and hides it. A null
    // result makes look() give up with an empty Look.
    std::function<QWidget *(Program &)> make;
    // Shows it as the program does, when that is more than show(): a modal
    // dialog's own display runs while look() reads it; look() is called once.
    std::function<void(Program &, QWidget *, const std::function<void(QWidget *)> &look)> display;
};

// The objects start-up hands the windows, on one course, and the windows
// made on them. As at start-up, the windows are made first and the language
// form then puts the course's language in place.
struct Program
{
    // Members are destroyed in reverse order of declaration. The fixture stands first because
    // nearly everything below takes its settings, store or variables by pointer, so it has to go
    // last.
    GradebookFixture f;
    ActionList actions{f.variables.get()};
    StyleWhite style;
    VoteEventsQt voteEvents;
    modeltest::TestCourseSettings courseSettings;
    // Made in the constructor body and not here, because the course path has to be in
    // courseSettings before the stack is given them.
    std::unique_ptr<VoteSessionStack> stack;
    VoteTimer timer{0, 20};
    FakeDemographics demographics;
    BaseManagementEventsQt baseEvents;
    SessionsParameters parameters;
    charttest::RecordingScreenshot screenshot;
    // The language form keeps working on this object's address, so changing its language and
    // calling useLanguage() switches the program.
    CourseLanguage course;
    std::unique_ptr<SelectLanguage> language;
    std::unique_ptr<Controller> controllerObject;
    std::unique_ptr<TallomirGOManager> goManagerObject;
    std::unique_ptr<TallomirVornManager> vornManagerObject;
    // Owned in order of making, freed in reverse.
    std::vector<std::shared_ptr<void>> owned;
    // The address of each chart page whose ready signal has come. look() waits until the page it
    // expects is in the list.
    QList<QUrl> loadedPages;

    // Builds the objects but leaves the language as it was; useLanguage() puts it in place later,
    // so a test can make a window before or after that.
    explicit Program(const QString &languageName)
    {
        courseSettings.coursePath = f.course;
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, nullptr);
        DemographicsQuestion question;
        question.identifier = QStringLiteral("q1");
        question.title = QStringLiteral("Age");
        demographics.questions << question;
        // The language is set before the form is made, so the form finds it from the beginning.
        course.language = languageName;
        language = std::make_unique<SelectLanguage>(qobject_cast<QApplication *>(QCoreApplication::instance()),
                                                    f.userStore.get(), &course, f.variables.get(), nullptr);
    }
    ~Program()
    {
        // Windows are added after the objects they point to, so they have to be freed from the
        // back. Clearing the vector or leaving it to its destructor would not promise that order.
        while (!owned.empty())
            owned.pop_back();
        // The controller and the managers go only now, because windows in the list hold pointers
        // to them.
        controllerObject.reset();
        vornManagerObject.reset();
        goManagerObject.reset();
        language.reset();
        // The default locale outlives this object, and everyTextTranslated() checks that it is
        // en_US once the Programs are gone.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    template <typename T>
    T *keep(std::shared_ptr<T> object)
    {
        // A shared pointer to void keeps the deleter of the type it was made with, so objects of
        // any class can share the list. The plain pointer returned stays valid until the Program
        // is destroyed.
        owned.push_back(object);
        return object.get();
    }
    Controller *controller()
    {
        // Made when a window first asks for it and the same object from then on, so windows that
        // need no controller run without one. The two managers below work in the same way.
        if (!controllerObject)
            controllerObject = std::make_unique<Controller>(f.settings.get(), stack.get(), new SessionsParameters,
                                                            nullptr, nullptr, &actions, nullptr);
        return controllerObject.get();
    }
    TallomirGOManager *goManager()
    {
        if (!goManagerObject)
            goManagerObject = std::make_unique<TallomirGOManager>(f.settings.get());
        return goManagerObject.get();
    }
    TallomirVornManager *vornManager()
    {
        if (!vornManagerObject)
            vornManagerObject = std::make_unique<TallomirVornManager>(f.settings.get());
        return vornManagerObject.get();
    }
    QApplication *application() { return qobject_cast<QApplication *>(QCoreApplication::instance()); }

    void useLanguage()
    {
        // Changing the translators makes the application pass a LanguageChange event on to its
        // windows by way of the event queue. Those events are delivered here and the work they
        // cause is processed, so texts read after this call are already in the new language.
        language->setupLocaleFromSettings();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
    }

    GradebookWindow *gradebook()
    {
        // The rows that pass on this window's sessions() call writeCourse() before they come here,
        // since the table data is loaded at this point.
        GradebookWindow *w = f.makeWindow();
        w->loadTableData();
        return w;
    }

    // The window's texts once shown and in the course's language; a results
    // window adds those of its chart page, once the page for its poll has
    // loaded.
    Look look(const WindowCase &which, bool madeAtStartUp)
    {
        // Here a window that is not made at start-up gets its language before it exists. One that
        // is gets it further down, after it has been made, so its texts have to come through the
        // change event.
        if (!madeAtStartUp)
            useLanguage();
        QWidget *window = which.make(*this);
        if (!window)
            return {};
        // A window with a display of its own is not shown here; showing a dialog first would take
        // away the moment its own function is meant to show it.
        if (!which.display)
            window->show();
        QCoreApplication::processEvents();
        auto *chart = qobject_cast<ChartContainer *>(window);
        if (chart) {
            // The page loads in the event loop after the window is made. Reading before its ready
            // signal would find an empty or half-built page, so the wait comes first, and a page
            // that does not arrive ends in an empty Look.
            const QUrl expected = chart->chartView()->requestedPage();
            if (!charttest::waitFor([&] { return loadedPages.contains(expected); }))
                return {};
        }
        if (madeAtStartUp)
            useLanguage();
        Look seen;
        // Fills in the Look while the window is on the screen. A modal dialog calls this from
        // inside its own event loop, so everything that depends on visible widgets has to be
        // gathered here and not after the display returns.
        auto read = [this, &seen](QWidget *shown) {
            QCoreApplication::processEvents();
            seen.texts = widgetTexts(shown, &seen.hidden);
            // The menus it shows; the toolbar's menu belongs to the action list.
            QList<QWidget *> menus;
            for (QMenu *menu : shown->findChildren<QMenu *>())
                menus << menu;
            for (QMenuBar *bar : shown->findChildren<QMenuBar *>())
                menus << bar;
            // That menu is no child of the toolbar, so the search above does not find it.
            if (shown->inherits("TallomirLite"))
                menus << static_cast<QWidget *>(actions.toolbarMenu);
            for (QWidget *menu : qAsConst(menus))
                seen.clashes += acceleratorClashes(menu, pathOf(menu, shown));
            // The texts of such a window are in the Look already; only the measuring is left out.
            if (!neverShown(shown)) {
                seen.clipped = clippedTexts(shown);
                for (QTabWidget *tabs : shown->findChildren<QTabWidget *>()) {
                    // The current tab is remembered and put back, so the window is left as it was
                    // found.
                    const int current = tabs->currentIndex();
                    for (int page = 0; page < tabs->count(); ++page) {
                        // The page in front was measured by the call above.
                        if (page == current)
                            continue;
                        tabs->setCurrentIndex(page);
                        QCoreApplication::processEvents();
                        // The whole window is measured again, not just the new page, so a cut text
                        // beside the tabs is listed here as well. Events are processed first
                        // because a page gets its final size only when it is laid out.
                        seen.clippedBehindTabs += clippedTexts(shown, &seen.overshootBehindTabs);
                    }
                    tabs->setCurrentIndex(current);
                }
            }
            seen.classes = classesOf(shown);
        };
        if (which.display) {
            // The display shows the window in its own way and calls read at the right moment. If
            // it returns without calling it, the Look keeps its empty texts and the test fails on
            // them.
            which.display(*this, window, read);
        } else {
            read(window);
        }
        // The page's content is no widget, so a script reads it and hands it over as JSON. If the
        // script returned nothing, the parsed object would be empty and no text would be added.
        if (chart) {
            ChartWebKit *view = chart->chartView();
            const QJsonObject page =
                QJsonDocument::fromJson(
                    view->webView()->page()->currentFrame()->evaluateJavaScript(pageTextsScript()).toString().toUtf8())
                    .object();
            // The prefix keeps the page's places apart from the widget paths in the same map.
            for (auto it = page.begin(); it != page.end(); ++it)
                seen.texts.insert(QStringLiteral("page ") + it.key(), it.value().toString());
            const QJsonArray wrapped = QJsonDocument::fromJson(view->webView()
                                                                   ->page()
                                                                   ->currentFrame()
                                                                   ->evaluateJavaScript(wrappedMenuEntriesScript())
                                                                   .toString()
                                                                   .toUtf8())
                                           .array();
            for (const QJsonValue &entry : wrapped)
                seen.clipped << QStringLiteral("page menu: \"%1\" takes more than one line").arg(entry.toString());
        }
        // Hidden but not destroyed: whatever owns the window frees it together with the Program.
        window->hide();
        return seen;
    }
};

// A modal dialog's own display, read once it shows and then closed.
template <typename Dialog>
std::function<void(Program &, QWidget *, const std::function<void(QWidget *)> &)> modal(void (Dialog::*show)())
{
    // Wraps the member function that opens a dialog of the given class. The window a row makes has
    // to be of that same class, because the cast below does not check it.
    return [show](Program &, QWidget *window, const std::function<void(QWidget *)> &look) {
        // The display function returns only once the dialog is closed, so the step that reads it
        // must be queued before the call. The step reads first and then rejects, and the rejection
        // ends the dialog's loop and lets the call return.
        ModalDriver driver;
        driver.steps << [look](QWidget *dialog) {
            look(dialog);
            static_cast<QDialog *>(dialog)->reject();
            return true;
        };
        (static_cast<Dialog *>(window)->*show)();
    };
}

// Leaves every text to the catalogues; notes which texts of the base
// display's context are looked up.
struct DisplayTextsAsked : QTranslator
{
    // Mutable because translate() is const in QTranslator and still has to record what it was
    // asked for.
    mutable QSet<QString> asked;
    // A translator that has loaded no file calls itself empty, and installTranslator() reports
    // failure for an empty one.
    bool isEmpty() const override { return false; }
    // Qt asks the translator installed last first and goes on to the next when it gets a null
    // string. Installed after the catalogue, this one sees every request and changes no answer.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "LCDScreenMessage") == 0)
            asked.insert(QString::fromUtf8(source));
        return QString();
    }
};

// The source texts of one context of a catalogue file.
QSet<QString> catalogueSources(const QString &path, const QString &context)
{
    QFile file(path);
    QSet<QString> sources;
    // A file that cannot be opened gives an empty set, which baseDisplayTextsFit() refuses.
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    QXmlStreamReader xml(&file);
    QString current;
    // readNextStartElement() returns false at each closing tag too, not just at the end of the
    // file. The second condition keeps the loop going across closing tags until the whole file has
    // been read, whatever the nesting.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // A context's name stands before its messages in the file, so the last name read belongs
        // to the sources that follow it.
        if (xml.name() == QLatin1String("name"))
            current = xml.readElementText();
        else if (xml.name() == QLatin1String("source") && current == context)
            sources.insert(xml.readElementText());
    }
    return sources;
}

// Builds the table afresh on each call, and no window is made until a row's function runs. The
// order of the rows has to be the same every time, since everyTextTranslated() passes a row's
// index from one call to the next.
QList<WindowCase> windowCases()
{
    using Mode = IVoteConstants::VoteMode;
    // Takes a mode and returns the function that makes a results window for it, so the three
    // results rows and the correct answers row share this code.
    auto results = [](Mode mode) {
        return [mode](Program &p) -> QWidget * {
            // The chart is made for a poll in progress, so the session is created and set running
            // before the factory comes into play.
            const VoteSessionID id = p.stack->newVoteSession(mode, false, false, 0);
            p.stack->getVoteSession(id)->setStatus(Running);
            auto *factory = p.keep(std::make_shared<ChartFactory>(p.stack.get(), &p.voteEvents, p.f.settings.get(),
                                                                  &p.demographics, &p.screenshot));
            auto *chart =
                p.keep(std::shared_ptr<ChartContainer>(static_cast<ChartContainer *>(factory->createMainChart())));
            // Connected before showChart() starts the loading; a ready signal sent earlier than
            // the connection would be lost and look() would wait in vain.
            QObject::connect(chart->chartView(), &ChartWebKit::readySignal, chart,
                             [&p, chart] { p.loadedPages << chart->chartView()->webView()->url(); });
            chart->showChart();
            return chart;
        };
    };
    auto mainWindow = [](Program &p) -> QWidget * {
        auto *model = p.keep(std::make_shared<CourseModel>(p.application()));
        // A plain widget takes the place of the self-paced window. It and the model are kept
        // before the main window is made, so they are freed after it.
        auto *spp = p.keep(std::make_shared<QWidget>());
        return p.keep(std::make_shared<MainWindow>(model, p.controller(), nullptr, nullptr, p.f.settings.get(), nullptr,
                                                   p.f.userStore.get(), nullptr, &p.actions, &p.style,
                                                   p.f.variables.get(), nullptr, spp));
    };
    // The toolbar's parameters are the Program's own, not those the controller was made with.
    auto toolbar = [](Program &p) {
        return p.keep(std::make_shared<TallomirLite>(nullptr, p.stack.get(), &p.parameters, p.f.settings.get(),
                                                     &p.demographics, &p.actions, &p.timer, &p.baseEvents, &p.style,
                                                     nullptr));
    };
    auto settingsWindow = [](Program &p) -> QWidget * {
        auto *store = p.keep(std::make_shared<DemographicsSettings>(p.f.settings.get()));
        auto *renamer = p.keep(std::make_shared<FakeRenamer>());
        auto *registration = p.keep(std::make_shared<FakeRegistration>());
        auto *sizes = p.keep(std::make_shared<FakeToolbar>());
        auto *window = p.keep(std::make_shared<SettingsWidget>(p.f.settings.get(), p.f.variables.get(), renamer,
                                                               p.language.get(), registration, sizes, nullptr, store));
        // The registration and gradebook pages as start-up adds them, on a
        // cloud manager that is never signed in.
        window->setInstructorRegistrationPage(new InstructorRegistrationPage(
            p.vornManager(), nullptr, p.f.settings.get(), p.f.variables.get(), nullptr, nullptr, window));
        // Both pages take the settings window as their parent, so they are destroyed with it and
        // are not kept separately.
        window->setLmsRegistrationPage(new LMSRegistrationPage(p.vornManager(), nullptr, p.f.settings.get(),
                                                               p.f.variables.get(), nullptr, nullptr, window));
        return window;
    };
    // Returns a bare pointer: the caller either gives a parent or, as the row for this window
    // does, wraps the result in a shared pointer.
    auto warning = [](Program &p, QWidget *parent) {
        return new MultipleClickersWarning(nullptr, p.controller(), nullptr, p.f.settings.get(), nullptr, nullptr,
                                           p.f.userStore.get(), nullptr, &p.actions, &p.style, p.f.variables.get(),
                                           nullptr, parent);
    };

    // The state that owns the self-paced end box, for its display.
    auto sppEnd = std::make_shared<StatePollingVotes *>(nullptr);

    // Each row gives the name, whether start-up makes the window, how to make it and how to show
    // it, where null means a plain show(). A window made here without a parent goes through
    // keep(); one made with a bare new is given a parent from the same Program.
    return {
        {QStringLiteral("main window"), true, mainWindow, nullptr},
        {QStringLiteral("main window without courses"), true,
         [mainWindow](Program &p) -> QWidget * {
             // The course folder has to be gone before the model is built, so that the window
             // opens with no course to list.
             QDir(p.f.course).removeRecursively();
             return mainWindow(p);
         },
         nullptr},
        {QStringLiteral("polling toolbar"), true, toolbar, nullptr},
        {QStringLiteral("settings window"), true, settingsWindow, nullptr},
        {QStringLiteral("results, multiple choice"), false, results(IVoteConstants::MultipleChoice), nullptr},
        {QStringLiteral("results, numeric"), false, results(IVoteConstants::Numeric), nullptr},
        {QStringLiteral("results, short answer"), false, results(IVoteConstants::ShortAnswer), nullptr},
        {QStringLiteral("gradebook window"), true,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             return p.gradebook();
         },
         nullptr},
        {QStringLiteral("report dialog"), true,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<Reports>(p.f.settings.get(), p.f.variables.get(), nullptr, p.gradebook()));
         },
         nullptr},
        {QStringLiteral("export dialog"), true,
         [](Program &p) -> QWidget * {
             // The gradebook window owns its export dialog, which opens on sessions only.
             p.f.writeCourse();
             return new ExportSessionData(&p.actions, p.f.settings.get(), p.f.variables.get(), nullptr, p.gradebook());
         },
         modal(&ExportSessionData::displayExportSessionDataWindow)},
        {QStringLiteral("self-paced settings"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<SppSettings>(p.f.settings.get())); }, nullptr},
        {QStringLiteral("update dialog"), true,
         [](Program &p) -> QWidget * {
             auto *updater = p.keep(std::make_shared<UpdaterWin>(
                 &p.actions, p.f.variables.get(), p.f.work.filePath(QString()), QStringLiteral("ledgrim")));
             auto *downloads = p.keep(std::make_shared<WinUpdateDownloadManager>(updater, p.f.variables.get()));
             auto *dialog = p.keep(std::make_shared<UpdaterGUI>(updater, downloads, p.f.variables.get()));
             // The dialog has several states and shows the texts of one at a time; those of this
             // state are what the row checks.
             dialog->setUpToDateState();
             return dialog;
         },
         nullptr},
        {QStringLiteral("frequency alert"), true,
         [](Program &p) -> QWidget * {
             p.f.settings->setFrequencies(QChar('B'), QChar('D'));
             return p.keep(std::make_shared<FreqAlertMessage>(p.f.settings.get(), nullptr));
         },
         nullptr},
        {QStringLiteral("self-paced end box"), true,
         [sppEnd](Program &p) -> QWidget * {
             // Changes the controller's own parameters, before the state that works with them is
             // made.
             p.controller()->getSessionsParameters()->voteMode = IVoteConstants::SelfPaced;
             *sppEnd =
                 p.keep(std::make_shared<StatePollingVotes>(p.controller(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr, nullptr));
             return (*sppEnd)->sppEndConfirmation();
         },
         // Shown by the instructor's Stop in a self-paced poll, once the language is chosen.
         [sppEnd](Program &, QWidget *box, const std::function<void(QWidget *)> &look) {
             (*sppEnd)->handleToggleStartStopTriggered();
             // A failed check leaves this lambda only, without having called look. The Look then
             // has no texts, and the test fails on that.
             QVERIFY(box->isVisible());
             look(box);
         }},
        {QStringLiteral("roll call"), true,
         [](Program &p) -> QWidget * {
             // Written before the window loads its data. The names are listed in kNames and the
             // IDs hold no two letters in a row, so the roster rows do not count as untranslated.
             tallomir::test::writeAll(p.f.course + QStringLiteral("/roster.txt"),
                                      "Clark, Cy, s3\r\nAdams, Ann, s1\r\nBrown, Bob, s2\r\n");
             auto *model = p.keep(std::make_shared<RollCallModel>(&p.voteEvents));
             auto *window =
                 p.keep(std::make_shared<RollCallGUI>(p.f.settings.get(), p.controller(), model, &p.voteEvents));
             window->loadData();
             return window;
         },
         nullptr},
        {QStringLiteral("loan dialog"), true,
         [](Program &p) -> QWidget * {
             tallomir::test::writeAll(p.f.course + QStringLiteral("/roster.txt"),
                                      "Clark, Cy, s3\r\nAdams, Ann, s1\r\nBrown, Bob, s2\r\n");
             // The class keyword names the type even where another declaration of the same name
             // would hide it.
             return p.keep(std::make_shared<class LoanClicker>(p.f.settings.get(), p.controller(), nullptr,
                                                               &p.voteEvents, &p.style, nullptr, nullptr));
         },
         [](Program &, QWidget *window, const std::function<void(QWidget *)> &look) {
             // This display returns while the window is still open, so the texts can be read right
             // after it and no modal driver is needed.
             static_cast<class LoanClicker *>(window)->displayLoanClicker();
             look(window);
         }},
        {QStringLiteral("unregistered remotes and students"), true,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             return new UnregisteredRemotes(p.f.settings.get(), p.f.variables.get(), p.gradebook());
         },
         modal(&UnregisteredRemotes::displayStudentsWindow)},
        {QStringLiteral("synchronize"), true,
         [](Program &p) -> QWidget * {
             return new Synchronize(p.goManager(), p.f.settings.get(), p.f.variables.get(), p.gradebook());
         },
         nullptr},
        {QStringLiteral("LMS synchronization"), true,
         [](Program &p) -> QWidget * {
             return new SyncLMS(p.goManager(), nullptr, &p.actions, p.f.settings.get(), p.f.variables.get(),
                                p.gradebook());
         },
         nullptr},
        {QStringLiteral("score upload"), true,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             return new UploadSessionData(&p.actions, p.f.settings.get(), p.f.variables.get(), nullptr, p.gradebook());
         },
         modal(&UploadSessionData::displayUploadSessionDataWindow)},
        {QStringLiteral("question viewer"), true,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<PollingQuestionViewer>()); }, nullptr},
        {QStringLiteral("self-paced progress"), true,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<SppProgress>(nullptr, p.controller(), p.stack.get(), &p.voteEvents,
                                                         &p.actions, p.f.settings.get()));
         },
         nullptr},
        {QStringLiteral("duplicate remotes warning"), true,
         [warning](Program &p) -> QWidget * { return p.keep(std::shared_ptr<QWidget>(warning(p, nullptr))); }, nullptr},
        {QStringLiteral("session view"), true,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             // The gradebook window hands out its own session view, so there is nothing to keep or
             // to free here.
             SessionViewWindow *view = gradebook->sessionView();
             view->showSession(QStringLiteral("Bio"), gradebook->sessions(), 0);
             return view;
         },
         nullptr},
        {QStringLiteral("language form"), true,
         [](Program &p) -> QWidget * {
             // This is a second form beside the one that useLanguage() works with. It learns of
             // the change only as any other window does, which is what the row is after.
             auto *form = p.keep(std::make_shared<SelectLanguage>(p.application(), p.f.userStore.get(), &p.course,
                                                                  p.f.variables.get(), nullptr));
             return form;
         },
         nullptr},
        {QStringLiteral("about"), true,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<AboutApp>(p.f.variables.get(), nullptr)); },
         nullptr},
        {QStringLiteral("instructor registration"), true,
         [mainWindow](Program &p) -> QWidget * {
             // The registration window is a child of a complete main window and goes when that one
             // is freed.
             auto *main = static_cast<MainWindow *>(mainWindow(p));
             return new InstructorRegistration(p.vornManager(), p.controller(), p.f.settings.get(), p.f.variables.get(),
                                               main);
         },
         nullptr},
        {QStringLiteral("instructor registration confirmation"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<InstructorRegistrationConfirm>(nullptr)); },
         nullptr},
        {QStringLiteral("update failed"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<UpdateFailWarning>(p.f.variables.get(), nullptr));
         },
         nullptr},
        {QStringLiteral("restore failed"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<UpdateFailCritical>(p.f.variables.get(), nullptr));
         },
         nullptr},
        {QStringLiteral("new course"), false,
         [](Program &p) -> QWidget * {
             // The dialog is given a pointer to the folder, so the folder is kept first and
             // outlives it.
             auto *classes = p.keep(std::make_shared<QDir>(p.f.work.filePath(QStringLiteral("Classes"))));
             return p.keep(std::make_shared<CreateCourseDialog>(classes, nullptr));
         },
         nullptr},
        {QStringLiteral("new answer key"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<NewAnswerKey>(nullptr, nullptr, p.f.settings.get(), p.f.variables.get(),
                                                          p.f.course + QStringLiteral("/key.sqlite")));
         },
         nullptr},
        {QStringLiteral("student details"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             auto *registration = p.keep(std::make_shared<RemoteIDFileHandler>());
             auto *details = new StudentDetails(QStringLiteral("Bio"), nullptr, p.f.settings.get(),
                                                gradebook->sessions(), -1, RosterStudent{"s2", "Bob", "Brown", "", ""},
                                                registration, QMap<QString, QStringList>(), gradebook);
             // Made as a child of the details window so that the search through its descendants
             // finds it. It stays closed: its texts and its class are recorded, its widths are not
             // measured.
             new AddClickerID(details);
             return details;
         },
         nullptr},
        {QStringLiteral("unregistered remote"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             auto *registration = p.keep(std::make_shared<RemoteIDFileHandler>());
             // The sample values are chosen so that needsTranslation() drops them: the ID has
             // eight hexadecimal digits, and "Brown, Bob (s2)" without the name leaves no two
             // letters together.
             return new UnregisteredClicker(QStringLiteral("#0000000B"), {QStringLiteral("Brown, Bob (s2)")},
                                            {QStringLiteral("s2")}, p.f.settings.get(), gradebook->sessions(),
                                            registration, gradebook);
         },
         nullptr},
        {QStringLiteral("session summary"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             return new SessionSummary(nullptr, QStringLiteral("Bio"), p.f.settings.get(), gradebook->sessions(), 0,
                                       false, gradebook);
         },
         nullptr},
        {QStringLiteral("session scoring"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             return new SessionViewScoring(QStringLiteral("Bio"), p.f.settings.get(), gradebook->sessions(), 0, false,
                                           gradebook);
         },
         nullptr},
        {QStringLiteral("question results chart"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<GradebookResultsChart>(QString(), true, p.f.settings.get()));
         },
         nullptr},
        {QStringLiteral("question picture"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<QuestionImage>(QString())); }, nullptr},
        {QStringLiteral("demographics chart page"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<DemographicsResultsChartPage>(QString())); },
         nullptr},
        {QStringLiteral("demographic question preview"), false,
         [](Program &p) -> QWidget * {
             DemographicsQuestion question;
             question.title = QStringLiteral("Age");
             return p.keep(std::make_shared<QuestionViewer>(question));
         },
         nullptr},
        {QStringLiteral("new demographic question"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<CreateQuestion>(QStringList(), QStringList(), true));
         },
         nullptr},
        {QStringLiteral("demographic question editor"), false,
         [](Program &p) -> QWidget * {
             DemographicsQuestion question;
             question.title = QStringLiteral("Age");
             return p.keep(std::make_shared<EditQuestion>(question, QStringList(), QStringList()));
         },
         nullptr},
        {QStringLiteral("correct answers"), false,
         [results](Program &p) -> QWidget * {
             // Making the results window also creates the running session that the dialog is
             // about. The dialog itself is no ChartContainer, so look() does not wait for a page
             // here.
             auto *chart = static_cast<ChartContainer *>(results(IVoteConstants::MultipleChoice)(p));
             return new CorrectAnswersDialog(p.stack->getCurrentSession(), chart);
         },
         nullptr},
        {QStringLiteral("message over the results"), false,
         [](Program &p) -> QWidget * {
             auto *message = p.keep(std::make_shared<OnTopMessage>(nullptr));
             // Translated at the moment the window is made, with no way to follow a later change.
             // The row works because the language is in place before a window not made at start-up
             // is created.
             message->setMessage(QCoreApplication::translate("ChartContainer", "Results Chart"), QString(), QString());
             return message;
         },
         nullptr},
        {QStringLiteral("session statistics"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<SessionStatistics>()); }, nullptr},
        {QStringLiteral("active session statistics"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<class ActiveSessionStatistics>()); }, nullptr},
        {QStringLiteral("roster import"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<RosterImport>(p.f.settings.get())); }, nullptr},
        {QStringLiteral("export choices"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             // The export dialog is made only because the choices window works on one; it is never
             // shown in this row.
             auto *exporter =
                 new ExportSessionData(&p.actions, p.f.settings.get(), p.f.variables.get(), nullptr, gradebook);
             return new ExportCustomization(exporter, &p.actions, 0, 0, gradebook);
         },
         nullptr},
        {QStringLiteral("upload choices"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             GradebookWindow *gradebook = p.gradebook();
             auto *upload =
                 new UploadSessionData(&p.actions, p.f.settings.get(), p.f.variables.get(), nullptr, gradebook);
             return new UploadCustomization(upload, &p.actions, 0, 0, gradebook);
         },
         nullptr},
        {QStringLiteral("report sessions"), false,
         [](Program &p) -> QWidget * {
             p.f.writeCourse();
             return new ListSessions(nullptr, p.f.settings.get(), p.f.variables.get(), p.gradebook());
         },
         modal(&ListSessions::displayListSessionsWindow)},
        {QStringLiteral("report progress"), true,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<Progress>(p.f.settings.get(), p.f.variables.get(), nullptr));
         },
         nullptr},
        {QStringLiteral("transmission report"), true,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<TransmissionReport>()); }, nullptr},
        {QStringLiteral("LMS course choice"), false,
         [](Program &p) -> QWidget * {
             // The only course name is one of kNames, so the list adds nothing to translate.
             return p.keep(std::make_shared<LMSSelectCourse>(
                 QMap<QString, QString>{{QStringLiteral("101"), QStringLiteral("Bio")}}));
         },
         nullptr},
        {QStringLiteral("LMS sign-in"), false,
         [](Program &p) -> QWidget * {
             // Kept ahead of the dialog that receives it, and so freed after it. The two other
             // sign-in rows do the same.
             auto *config = p.keep(std::make_shared<LMSConfig>());
             AdminWizardConfig entry;
             entry.Type = QStringLiteral("MOODLE");
             return p.keep(std::make_shared<LMSLogin>(nullptr, entry, 0, config));
         },
         nullptr},
        {QStringLiteral("LMS sign-in, Canvas"), false,
         [](Program &p) -> QWidget * {
             auto *config = p.keep(std::make_shared<LMSConfig>());
             AdminWizardConfig entry;
             entry.Type = QStringLiteral("CANVAS");
             return p.keep(std::make_shared<LmsLoginCanvas>(nullptr, entry, 0, config));
         },
         nullptr},
        {QStringLiteral("LMS sign-in, Desire2Learn"), false,
         [](Program &p) -> QWidget * {
             auto *config = p.keep(std::make_shared<LMSConfig>());
             AdminWizardConfig entry;
             entry.Type = QStringLiteral("D2L");
             return p.keep(std::make_shared<LmsLoginD2L>(nullptr, entry, 0, config));
         },
         nullptr},
        {QStringLiteral("LMS help, Blackboard"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<LmsLoginBB_WhatIsThis>()); }, nullptr},
        {QStringLiteral("LMS help, Canvas"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<LmsLoginCanvas_WhatIsThis>()); }, nullptr},
        {QStringLiteral("LMS help, Moodle"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<LmsLoginMoodle_WhatIsThis>()); }, nullptr},
        {QStringLiteral("cloud polling page"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<VornPollingPage>(p.f.settings.get(), p.vornManager()));
         },
         nullptr},
        {QStringLiteral("cloud sign-in"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<LoginVornPollingAccount>(p.controller(), p.f.settings.get(),
                                                                     p.vornManager(), nullptr));
         },
         nullptr},
        {QStringLiteral("cloud account, new"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<CreateInstructorAccount>(p.vornManager(), p.controller(), nullptr));
         },
         nullptr},
        {QStringLiteral("cloud account, edit"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<EditInstructorAccount>(p.f.settings.get(), p.vornManager(), nullptr));
         },
         nullptr},
        {QStringLiteral("cloud password"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<ValidatePassword>(p.vornManager(), nullptr)); },
         nullptr},
        {QStringLiteral("cloud password forgotten"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<ForgotPassword>(p.vornManager(), nullptr)); },
         nullptr},
        {QStringLiteral("cloud polling off"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<DisableVornPolling>(p.controller())); }, nullptr},
        {QStringLiteral("cloud course"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<VornCourseSettingDetails>(p.f.settings.get(), p.vornManager(),
                                                                      VornCourseSettingDetails::Create));
         },
         nullptr},
        {QStringLiteral("cloud course details"), false,
         [](Program &p) -> QWidget * {
             // A course with nothing filled in leaves the dialog's own labels as the texts to
             // check.
             auto *course = p.keep(std::make_shared<WebServerCourse>());
             return p.keep(std::make_shared<CourseDetails>(course));
         },
         nullptr},
        {QStringLiteral("cloud settings"), false,
         [](Program &p) -> QWidget * {
             // The page is the parent of the settings window, so keeping the page is enough to
             // free both.
             auto *page = p.keep(std::make_shared<TallomirGoPage>(p.goManager(), nullptr));
             return new TallomirVornSettings(p.vornManager(), p.f.settings.get(), p.controller(), page);
         },
         nullptr},
        {QStringLiteral("cloud courses"), false,
         [](Program &p) -> QWidget * {
             return p.keep(
                 std::make_shared<AllCoursesTallomirVornSettings>(p.f.settings.get(), p.vornManager(), nullptr));
         },
         nullptr},
        {QStringLiteral("web voting page"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<TallomirGoPage>(p.goManager(), nullptr)); },
         nullptr},
        {QStringLiteral("web voting settings"), false,
         [](Program &p) -> QWidget * {
             auto *page = p.keep(std::make_shared<TallomirGoPage>(p.goManager(), nullptr));
             return new TallomirGOSettings(p.goManager(), p.f.settings.get(), p.controller(), page);
         },
         nullptr},
        {QStringLiteral("web voting courses"), false,
         [](Program &p) -> QWidget * {
             return p.keep(std::make_shared<AllCoursesTallomirGoSettings>(p.f.settings.get(), p.goManager(), nullptr));
         },
         nullptr},
        {QStringLiteral("web voting only"), false,
         [](Program &p) -> QWidget * { return p.keep(std::make_shared<OnlyPollingWarning>(nullptr)); }, nullptr},
        {QStringLiteral("widgets without a window"), false,
         [](Program &p) -> QWidget * {
             // The focus-less combo box has no window of its own in the program.
             auto *holder = p.keep(std::make_shared<QDialog>());
             // An empty combo box alone has no text, and everyTextTranslated() fails on a window
             // without any. The title supplies one that is known to differ between the languages.
             holder->setWindowTitle(QCoreApplication::translate("SettingsWidget", "Save"));
             new ComboBoxNoFocus(holder);
             return holder;
         },
         nullptr},
    };
}

} // namespace

// Every text a window shows differs between English and Portuguese, except
// the few the two languages share; none is cut at the window's size.
class TestTranslatedWindows : public QObject
{
    Q_OBJECT
    QString project = QStringLiteral(TM_TEST_DATA_DIR "/../../..");

    QList<translationcheck::SourceFile> guiSources()
    {
        // Headers are read along with the source files, because the classes are looked for where
        // they are declared as well as where they are written out.
        return translationcheck::readSources(project, {QStringLiteral("src/gui"), QStringLiteral("src/app")},
                                             {QStringLiteral("*.h"), QStringLiteral("*.cpp")});
    }
    QList<translationcheck::SourceFile> textSources()
    {
        // Takes in the control code too, which has texts of its own, and reads no headers.
        return translationcheck::readSources(
            project, {QStringLiteral("src/gui"), QStringLiteral("src/control"), QStringLiteral("src/app")},
            {QStringLiteral("*.cpp")});
    }

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    // The test opens every window class the sources define: the windows of
    // its table, and with them the pages, widgets and dialogs they hold.
    void everyWindowInTheTest()
    {
        const QMap<QString, QString> defined = translationcheck::widgetClasses(guiSources());
        // If the folder were wrong, the scan would return nothing and the test would find no class
        // left out. The lower bound turns that into a failure.
        QVERIFY2(defined.size() > 50, "the sources were not found");
        QSet<QString> opened;
        for (const WindowCase &which : windowCases()) {
            // A new Program for each row, so that no window is affected by what an earlier one
            // left open or changed.
            Program program(QLocale::languageToString(QLocale::English));
            // Passing false makes every window after the language is set. When it is made has no
            // bearing on which classes it contains.
            const Look seen = program.look(which, false);
            QVERIFY2(!seen.classes.isEmpty(), qPrintable(which.name));
            opened.unite(seen.classes);
        }
        QStringList missing;
        for (auto it = defined.cbegin(); it != defined.cend(); ++it) {
            // The bases of each opened class are in the set too, so a class used only as a base
            // counts as opened.
            if (!opened.contains(it.key())) {
                missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
                qWarning().noquote() << "window missing from the test:" << missing.last();
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 windows the test never opens (listed above)").arg(missing.size())));
    }

    // The windows the test only reads the texts of cannot open: nothing in
    // the program makes what they open from.
    void neverShownWindowsCannotOpen()
    {
        // The source files under the gui folder come in twice, once from each list. That does no
        // harm, as only whether any place is found matters.
        const QList<translationcheck::SourceFile> files = guiSources() + textSources();
        const QMap<QString, QString> defined = translationcheck::widgetClasses(guiSources());
        for (const NeverShown &entry : kNeverShown) {
            const QString from = QString::fromLatin1(entry.onlyFrom);
            // A class that was renamed or removed would be found nowhere and pass the scan below,
            // so the name has to exist first.
            QVERIFY2(defined.contains(from), entry.onlyFrom);
            const QStringList places = translationcheck::placesMaking(files, from, defined.value(from));
            QVERIFY2(places.isEmpty(), qPrintable(QStringLiteral("%1 is made at %2").arg(from, places.join(", "))));
        }
        // The scan finds what the program does make.
        QVERIFY(!translationcheck::placesMaking(files, QStringLiteral("LoanClicker"),
                                                defined.value(QStringLiteral("LoanClicker")))
                     .isEmpty());
    }

    // A box start-up would show before the language form has put the
    // course's language in place waits for it, then shows in that language.
    void startUpBoxesWaitForTheLanguage()
    {
        // Holding has to be switched on before the first box is asked for, or that box would open
        // at once.
        tallomir::holdBoxesUntilLanguageChosen();
        MessageBoxAnswerer answerer;
        VoteSourceMessageBox boxes(nullptr);
        boxes.showNetworkError(QStringLiteral("Tallomir GO"));
        // Held: a box shown at once would have run its modal loop, answered, by now.
        QCOMPARE(answerer.count(), 0);
        {
            // The inner scope ends the Portuguese Program before the last part of the test, so the
            // box shown after it speaks English.
            Program program(QLocale::languageToString(QLocale::Portuguese));
            program.useLanguage();
            // Putting the language in place releases the held box, but it may open from the event
            // loop a little later, so the count is polled instead of read once.
            QTRY_COMPARE(answerer.count(), 1);
        }
        QCOMPARE(answerer.seen().first().text, QString::fromUtf8("Tallomir GO: erro de rede ou do servidor"));
        QVERIFY(answerer.seen().first().informativeText.startsWith(QString::fromUtf8("Ocorreu um erro de rede")));
        // Once the language is in place, a box shows at once.
        boxes.showNetworkError(QStringLiteral("Tallomir GO"));
        QCOMPARE(answerer.count(), 2);
        // The count of two shows that the second box was not held, and its English text that the
        // first one's language has gone with its Program.
        QCOMPARE(answerer.seen().last().text, QStringLiteral("Tallomir GO: Network or server error"));
    }

    // A switch of language on the General page, as the instructor makes it
    // with the settings window open: each page then shows what it shows in
    // a window opened after the switch, the frequency check's status
    // included, and none of its texts is cut.
    void settingsPagesAfterALiveSwitch_data()
    {
        QTest::addColumn<unsigned int>("scanStatus");
        QTest::newRow("no base") << 0u;
        QTest::newRow("checking") << 2u;
        QTest::newRow("frequency works") << 3u;
        QTest::newRow("frequency in use") << 4u;
    }
    void settingsPagesAfterALiveSwitch()
    {
        QFETCH(unsigned int, scanStatus);
        WindowCase settingsWindow;
        for (const WindowCase &which : windowCases()) {
            if (which.name == QLatin1String("settings window"))
                settingsWindow = which;
        }
        // If the row were renamed, the loop would find nothing and the function would be empty;
        // the test then stops here instead of calling it.
        QVERIFY(settingsWindow.make);
        struct Page
        {
            Texts texts;
            QStringList clipped;
        };
        // Each page of the window, shown in turn.
        auto pages = [](SettingsWidget *window) {
            // Brings each page to the front before reading it, so its widgets are visible and laid
            // out when they are measured.
            QList<Page> seen;
            for (int i = 0; i < window->tabs()->count(); ++i) {
                window->tabs()->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // Keyed from the page's class, as the window's own texts are.
                QWidget *page = window->tabs()->widget(i);
                // widgetTexts() is given the page as its top, which leaves the page out of the
                // paths. Its class name is put back in front, because the exempt key
                // "ResultsPage/resultsDisplayGroupBox/affectResultsLabel text" expects it.
                Texts texts;
                const Texts own = widgetTexts(page);
                for (auto it = own.cbegin(); it != own.cend(); ++it)
                    texts.insert(QLatin1String(page->metaObject()->className()) + QLatin1Char('/') + it.key(),
                                 it.value());
                // The window and not the page is measured, so what the window shows around its
                // pages is checked in the same pass.
                seen << Page{texts, clippedTexts(window)};
            }
            return seen;
        };
        const QString portuguese = QLocale::languageToString(QLocale::Portuguese);

        Program live(QLocale::languageToString(QLocale::English));
        live.useLanguage();
        auto *switched = static_cast<SettingsWidget *>(settingsWindow.make(live));
        // Set while the window is still English, so the status text has to be given again by the
        // change and not by a new status.
        switched->setScanStatus(scanStatus);
        switched->show();
        QCoreApplication::processEvents();
        auto *choice = switched->findChild<QComboBox *>(QStringLiteral("selectLanguage"));
        QVERIFY(choice);
        // The course's settings, which the language form reads, take the choice.
        live.course.language = portuguese;
        // findData() searches for the stored language name, which does not depend on how the
        // entries are worded in the box.
        choice->setCurrentIndex(choice->findData(portuguese));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
        // Confirms that the choice reached the translators. If it had not, every text would be
        // listed below as different and hide the cause.
        QCOMPARE(QCoreApplication::translate("SettingsWidget", "Save"), QStringLiteral("Salvar"));
        const QList<Page> afterSwitch = pages(switched);
        switched->hide();

        // Opened in Portuguese from the start and given the same status, this window is the
        // measure for the one that was switched.
        Program later(portuguese);
        later.useLanguage();
        auto *opened = static_cast<SettingsWidget *>(settingsWindow.make(later));
        opened->setScanStatus(scanStatus);
        opened->show();
        QCoreApplication::processEvents();
        const QList<Page> openedLater = pages(opened);
        opened->hide();

        // The loop reads both lists by the same index, so they must be equally long.
        QCOMPARE(afterSwitch.size(), openedLater.size());
        QStringList problems;
        for (int i = 0; i < afterSwitch.size(); ++i) {
            const Texts &now = afterSwitch.at(i).texts;
            const Texts &fresh = openedLater.at(i).texts;
            for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
                // A text that vanished with the switch is found as well: value() gives an empty
                // string for it, and no stored text is blank.
                if (now.value(it.key()) != it.value() && !formWordingAfterChange(it.key()))
                    problems << QStringLiteral("page %1, %2: \"%3\" after the switch, \"%4\" opened later")
                                    .arg(i)
                                    .arg(it.key(), now.value(it.key()), it.value());
            }
            for (const QString &text : afterSwitch.at(i).clipped)
                problems << QStringLiteral("page %1 after the switch, cut: %2").arg(i).arg(text);
            for (const QString &text : openedLater.at(i).clipped)
                problems << QStringLiteral("page %1 opened later, cut: %2").arg(i).arg(text);
        }
        for (const QString &problem : qAsConst(problems))
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 differences (listed above), first: %2")
                                                    .arg(problems.size())
                                                    .arg(problems.value(0))));
    }

    // The frequency alert, made at start-up before the language is chosen and
    // shown as the state machine shows it for each countdown: every text
    // whole at its fixed size, each line of its steps on one line, and the
    // seconds left in words of the language.
    void frequencyAlertWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("seconds");
        // One second less than the row's starting value, as the texts show: 30 gives 29.
        QTest::addColumn<QString>("afterOneSecond"); // empty: no countdown shown
        const QString en = QLocale::languageToString(QLocale::English);
        const QString pt = QLocale::languageToString(QLocale::Portuguese);
        QTest::newRow("English, until closed") << en << 0 << QString();
        QTest::newRow("English, 30 seconds") << en << 30 << QStringLiteral("Auto-closes in 29.");
        QTest::newRow("English, 2 seconds") << en << 2 << QStringLiteral("Auto-closes in 1.");
        QTest::newRow("Portuguese, until closed") << pt << 0 << QString();
        QTest::newRow("Portuguese, 30 seconds") << pt << 30 << QStringLiteral("Fecha em 29 segundos.");
        QTest::newRow("Portuguese, 15 seconds") << pt << 15 << QStringLiteral("Fecha em 14 segundos.");
        QTest::newRow("Portuguese, 5 seconds") << pt << 5 << QStringLiteral("Fecha em 4 segundos.");
        // 2 - 1 leaves one second, which takes the singular "segundo", while 5 - 1 = 4 takes
        // "segundos". The row holds the translation to both forms.
        QTest::newRow("Portuguese, 2 seconds") << pt << 2 << QStringLiteral("Fecha em 1 segundo.");
    }
    void frequencyAlertWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, seconds);
        QFETCH(QString, afterOneSecond);
        Program p(language);
        p.f.settings->setFrequencies(QChar('B'), QChar('D'));
        // Made before useLanguage() on purpose, so its texts have to follow the language change
        // like those of the alert made at start-up.
        FreqAlertMessage alert(p.f.settings.get(), nullptr);
        // The test takes the countdown's steps itself.
        alert.setTickInterval(24 * 3600 * 1000);
        p.useLanguage();
        alert.startAutoCloseCountdown(seconds);
        alert.showWindow();
        QCoreApplication::processEvents();
        QStringList problems;
        // The tick interval set above is a whole day, 24 * 3600 * 1000 = 86,400,000 milliseconds,
        // so no step comes from the timer while the test runs.
        if (seconds > 0) {
            alert.cb();
            if (alert.countdownText() != afterOneSecond)
                problems << QStringLiteral("the countdown reads \"%1\"").arg(alert.countdownText());
        }
        // A start value of 0 means that the alert stays until it is closed, and then no countdown
        // may be visible.
        QCOMPARE(alert.isCountdownShown(), seconds > 0);
        QCoreApplication::processEvents();
        problems += clippedTexts(&alert);
        auto *steps = alert.findChild<QTextEdit *>(QStringLiteral("mainText"));
        QVERIFY(steps);
        // A paragraph of the form may hold line breaks of its own. With one of them it is meant to
        // take two lines, and a third would mean that the translation wrapped.
        for (QTextBlock block = steps->document()->begin(); block.isValid(); block = block.next()) {
            // An empty line of the form is a line break of its own.
            const int designed = block.text().count(QChar::LineSeparator) + 1;
            if (block.layout() && block.layout()->lineCount() > designed)
                problems << QStringLiteral("\"%1\" takes %2 lines").arg(block.text()).arg(block.layout()->lineCount());
        }
        // Closed before the results are judged, since a failed check returns from the test at
        // once.
        alert.closeClicked();
        for (const QString &problem : qAsConst(problems))
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0)));
    }

    // Every line the base's display receives fits its 16 columns once folded
    // to ASCII, at the widest values each can hold (100 %, four-digit
    // counts, answers longer than the line), in both languages; every
    // display text of the catalogue is among them.
    void baseDisplayTextsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QLocale::languageToString(QLocale::English);
        QTest::newRow("Portuguese") << QLocale::languageToString(QLocale::Portuguese);
    }
    void baseDisplayTextsFit()
    {
        QFETCH(QString, language);
        // Declared before the Program and so destroyed after it: the controller that is given a
        // pointer to this base goes first.
        controltest::FakeSource base(TallomirInterface::Usb);
        Program p(language);
        p.useLanguage();
        DisplayTextsAsked asked;
        // Installed after useLanguage(), so it stands ahead of the catalogue and is asked about
        // every text.
        QCoreApplication::installTranslator(&asked);
        // Runs on an early return from a failed check too, and before the translator, declared
        // above it, is destroyed.
        auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&asked); });
        p.controller()->addBaseInterface(&base);
        struct Shown
        {
            IVoteConstants::VoteMode mode;
            bool percentages;
            QString answer; // given by 1000 remotes; empty: no votes
        };
        // Twenty-six letters cannot fit 16 columns, so the line has to be shortened by the
        // program.
        const QString longAnswer = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        // The rows are chosen to reach every display text as well as the widest values: counts and
        // percentages, a poll without votes, and a self-paced one. Leaving one out can make the
        // comparison with the catalogue at the end fail.
        const Shown cases[] = {
            {IVoteConstants::MultipleChoice, false, QStringLiteral("A")},
            {IVoteConstants::MultipleChoice, true, QStringLiteral("A")},
            {IVoteConstants::Numeric, false, QStringLiteral("12345678901234567890")},
            {IVoteConstants::Numeric, true, QStringLiteral("12345678901234567890")},
            {IVoteConstants::Numeric, false, QString()},
            {IVoteConstants::ShortAnswer, false, longAnswer},
            {IVoteConstants::ShortAnswer, true, longAnswer},
            {IVoteConstants::SelfPaced, false, QStringLiteral("A")},
        };
        // Lives outside the loop because the self-paced session is given a pointer to it.
        modeltest::TestSppProgress progress;
        progress.summary = QStringLiteral("100%");
        progress.key.insert(1, {{QStringLiteral("A")}, 1.0});
        for (const Shown &shown : cases) {
            // The three settings are switched together, so the loop need not pick the one for the
            // poll's mode.
            p.f.settings->setBaseMc(shown.percentages ? 1 : 0);
            p.f.settings->setBaseNum(shown.percentages ? 1 : 0);
            p.f.settings->setBaseAlpha(shown.percentages ? 1 : 0);
            const bool spp = shown.mode == IVoteConstants::SelfPaced;
            if (spp)
                p.stack->newSppVoteSession(shown.mode, false, 1, 0, &progress);
            else
                p.stack->newVoteSession(shown.mode, false, false, 0);
            IVoteSession *poll = p.stack->getCurrentSession();
            // Goes through Starting to Running, and the votes are added only after that.
            poll->setStatus(Starting);
            poll->setStatus(Running);
            p.timer.start();
            // A thousand remotes, R0 to R999, one vote each, bring the count to four digits. With
            // an empty answer the condition is false from the outset and the poll stays without
            // votes.
            for (int remote = 0; !shown.answer.isEmpty() && remote < 1000; ++remote)
                poll->addVote(modeltest::vote(QStringLiteral("R%1").arg(remote), shown.answer, shown.mode, false, false,
                                              spp ? 0 : -1, spp ? 1 : 0));
            LCDScreenMessage lcd(p.f.settings.get(), p.controller(), p.stack.get(), &p.timer);
            lcd.callback();
            // One call prints both lines of the display, no more and no fewer.
            QCOMPARE(base.printed.size(), 2);
            for (const auto &line : qAsConst(base.printed)) {
                QVERIFY2(line.first.size() <= 16,
                         qPrintable(QStringLiteral("\"%1\" has %2 characters").arg(line.first).arg(line.first.size())));
                // Folding a line that is plain ASCII already changes nothing, so any accent left
                // in it makes the two sides differ.
                QCOMPARE(tallomir::foldToAscii(line.first), line.first);
            }
            // Emptied for the next case, which again expects exactly two lines.
            base.printed.clear();
            p.timer.stop();
            poll->setStatus(Finished);
        }
        // Read from the Portuguese file in both rows: its source texts are the English originals,
        // which are also what the translator above is asked for.
        const QSet<QString> catalogue =
            catalogueSources(project + QStringLiteral("/src/gui/translations/TallomirLite_pt_BR.ts"),
                             QStringLiteral("LCDScreenMessage"));
        QVERIFY(!catalogue.isEmpty());
        // Equal sets work in both directions. A text that is displayed but not in the catalogue
        // fails, and so does a catalogue text that no case brought to the display.
        QCOMPARE(asked.asked, catalogue);
    }

    // A start refused by the single-instance check comes before any language
    // is chosen: its box speaks the language the last run stored for the
    // course the main window opens first, English when none is stored.
    void refusedStartInTheLastRunsLanguage_data()
    {
        QTest::addColumn<QByteArray>("lastCourse"); // config.csv of the course used last; empty: none
        QTest::addColumn<QByteArray>("otherCourse");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("expected");
        // Only the first sentence is given for Portuguese, as the test compares the beginning of
        // the box's text.
        const QString runningPt = QString::fromUtf8("O Tallomir j\u00e1 est\u00e1 em execu\u00e7\u00e3o. \n");
        const QString runningEn =
            QStringLiteral("Tallomir is already running. \nOnly one instance of Tallomir can run at a time.");
        const QByteArray pt = "\"InstructorRemote\",\"\"\n\"Language\",\"Portuguese\"\n";
        QTest::newRow("Portuguese stored") << pt << QByteArray() << true << runningPt;
        QTest::newRow("Portuguese stored, the check failed")
            << pt << QByteArray() << false << QString::fromUtf8("Ocorreu um erro interno. \n");
        QTest::newRow("written by an older version")
            << QByteArray("\"Language\",Portuguese\r\n") << QByteArray() << true << runningPt;
        // The other course is stored in Portuguese in this row and the next. English is expected
        // still, so the language must come from the course used last and not from any course that
        // has one.
        QTest::newRow("English stored") << QByteArray("\"Language\",\"English\"\n") << pt << true << runningEn;
        QTest::newRow("none stored") << QByteArray("\"Language\",\"\"\n") << pt << true << runningEn;
        QTest::newRow("not a language") << QByteArray("\"Language\",\"Klingon\"\n") << QByteArray() << true
                                        << runningEn;
        QTest::newRow("no course") << QByteArray() << QByteArray() << true << runningEn;
    }
    void refusedStartInTheLastRunsLanguage()
    {
        QFETCH(QByteArray, lastCourse);
        QFETCH(QByteArray, otherCourse);
        QFETCH(bool, running);
        QFETCH(QString, expected);
        GradebookFixture f;
        // Removes the fixture's own course, leaving only those the row writes. In the row without
        // courses the folder is then empty.
        QDir(f.course).removeRecursively();
        if (!lastCourse.isEmpty()) {
            QVERIFY(tallomir::test::writeAll(f.work.makeCourse(QStringLiteral("Last")) + "/SessionData/config.csv",
                                             lastCourse));
            // Names the course used last, which is how the box is to find the right configuration
            // among several.
            f.userStore->setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Last"));
        }
        if (!otherCourse.isEmpty())
            QVERIFY(tallomir::test::writeAll(f.work.makeCourse(QStringLiteral("Other")) + "/SessionData/config.csv",
                                             otherCourse));
        MessageBoxAnswerer answerer;
        tallomir::showSingleInstanceMessage(nullptr,
                                            running ? tallomir::SingleInstanceRefusal::AlreadyRunning
                                                    : tallomir::SingleInstanceRefusal::CheckFailed,
                                            *f.userStore, f.work.filePath(QStringLiteral("Classes")));
        QCOMPARE(answerer.count(), 1);
        const MessageBoxAnswerer::Seen box = answerer.seen().first();
        // The start is compared and not the whole, because the Portuguese rows give the first
        // sentence only.
        QVERIFY2(box.text.startsWith(expected), qPrintable(box.text));
        QCOMPARE(box.windowTitle, QString());
        // No window exists at such an early point of the start, so the box has to stand on its
        // own.
        QVERIFY(!box.hadParent);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        // The catalogues go with the box.
        QCOMPARE(QCoreApplication::translate("SettingsWidget", "Save"), QStringLiteral("Save"));
    }

    // Every message box takes its title, texts and buttons whole from the
    // catalogue.
    void everyBoxFromTheCatalogue()
    {
        int boxes = 0;
        const QList<translationcheck::Finding> findings = translationcheck::messageBoxFindings(textSources(), &boxes);
        // The count of boxes examined shows that the scan read something; with no sources there
        // would be no findings either.
        QVERIFY2(boxes > 50, "the sources were not found");
        for (const auto &finding : findings)
            qWarning().noquote() << finding.where << finding.what;
        QVERIFY2(findings.isEmpty(),
                 qPrintable(QStringLiteral("%1 box texts (listed above) of %2 boxes").arg(findings.size()).arg(boxes)));
    }

    // A sentence is one text of the catalogue, its parts in placeholders, so
    // a translation can put them in its own order.
    void noSentenceFromPieces()
    {
        QList<translationcheck::SourceFile> files = textSources();
        // The services add sentences of their own, so their sources are scanned here in addition
        // to the usual ones.
        files += translationcheck::readSources(project, {QStringLiteral("src/services")}, {QStringLiteral("*.cpp")});
        const QList<translationcheck::Finding> findings = translationcheck::gluedSentences(files);
        for (const auto &finding : findings)
            qWarning().noquote() << finding.where << finding.what;
        QVERIFY2(findings.isEmpty(),
                 qPrintable(QStringLiteral("%1 sentences glued from pieces (listed above)").arg(findings.size())));
    }

    // One row for each window of the table, run in both languages. The row carries the index only,
    // as a case made of functions is no type that QtTest can put in a column.
    void everyTextTranslated_data()
    {
        QTest::addColumn<int>("window");
        const QList<WindowCase> cases = windowCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(qPrintable(cases.at(i).name)) << i;
    }
    void everyTextTranslated()
    {
        QFETCH(int, window);
        // The table is built again for each row, so whatever its functions share between them
        // starts out fresh.
        const WindowCase which = windowCases().at(window);
        Look english;
        {
            // The inner scope destroys the English Program before the Portuguese one is made, so
            // their windows, translators and locales do not overlap.
            Program program(QLocale::languageToString(QLocale::English));
            english = program.look(which, which.madeAtStartUp);
        }
        Look portuguese;
        {
            Program program(QLocale::languageToString(QLocale::Portuguese));
            portuguese = program.look(which, which.madeAtStartUp);
        }
        QVERIFY2(!english.texts.isEmpty(), "the window showed no texts");
        // The program is back in English for the rows and tests after.
        QCOMPARE(QCoreApplication::translate("SettingsWidget", "Save"), QStringLiteral("Save"));
        // Checks that the Programs above left no Portuguese behind. Otherwise the rows that follow
        // would fail for a reason that is not theirs.
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));

        // Listed one a line before the failure, which QtTest would cut short.
        QStringList untranslated;
        for (auto it = english.texts.cbegin(); it != english.texts.cend(); ++it) {
            // Excused only when hidden in both languages; a text on view in either one has to be
            // translated.
            const bool shown = !english.hidden.contains(it.key()) || !portuguese.hidden.contains(it.key());
            // A key that Portuguese lacks does not count as untranslated here, because an empty
            // string differs from every stored text. The comparison of the keys at the end reports
            // it.
            if (shown && portuguese.texts.value(it.key()) == it.value() && needsTranslation(it.value())) {
                untranslated << QStringLiteral("%1: \"%2\"").arg(it.key(), it.value());
                qWarning().noquote() << "untranslated:" << untranslated.last();
            }
        }
        QStringList clipped;
        for (const QString &text : qAsConst(english.clipped))
            clipped << QStringLiteral("English: ") + text;
        for (const QString &text : qAsConst(portuguese.clipped))
            clipped << QStringLiteral("Portuguese: ") + text;
        // Behind the other tabs, a Portuguese text lacks no more room than
        // the English one at its place. (Some forms give a widget its width
        // in pixels, and at the offscreen platform's larger font an English
        // text there may lack a few where the desktop's font fits: warned,
        // not failed.)
        for (const QString &text : qAsConst(english.clippedBehindTabs))
            qWarning().noquote() << "English behind a tab:" << text;
        for (const QString &text : qAsConst(portuguese.clippedBehindTabs)) {
            // Cuts the report at its first colon, space and quote: from a line for "tab/okButton"
            // this leaves that path, the key under which the overshoot was stored.
            const QString path = text.section(QStringLiteral(": \""), 0, 0);
            // With 12 pixels lacking in Portuguese and 5 in English the text is reported; with 5
            // in both it is not. A place where English fits has no entry and counts as 0, so any
            // lack in Portuguese is reported there.
            if (portuguese.overshootBehindTabs.value(path) > english.overshootBehindTabs.value(path))
                clipped << QStringLiteral("Portuguese: ") + text;
        }
        for (const QString &text : qAsConst(clipped))
            qWarning().noquote() << "clipped:" << text;

        // A window made before the language is chosen shows what it shows
        // when made after, word for word. (The English catalogue is empty:
        // choosing English changes no text, so Portuguese shows it.)
        QStringList changed;
        // A third run makes the window after the language is set. What differs from the second run
        // was not given again when the language changed.
        if (which.madeAtStartUp) {
            Program program(QLocale::languageToString(QLocale::Portuguese));
            const Look later = program.look(which, false);
            for (auto it = later.texts.cbegin(); it != later.texts.cend(); ++it) {
                if (portuguese.texts.value(it.key()) != it.value() && !formWordingAfterChange(it.key())) {
                    changed << QStringLiteral("%1: \"%2\" made later, \"%3\" made at start-up")
                                   .arg(it.key(), it.value(), portuguese.texts.value(it.key()));
                    qWarning().noquote() << "changed by the language change:" << changed.last();
                }
            }
        }
        // Each entry of a Portuguese menu has a key of its own; the English
        // menus keep their texts word for word.
        for (const QString &clash : qAsConst(portuguese.clashes))
            qWarning().noquote() << "one accelerator for two entries:" << clash;
        // The findings have all been printed by now. A failed check ends the test at once, so
        // checking any earlier would keep the later lists from being shown.
        QVERIFY2(portuguese.clashes.isEmpty(), qPrintable(portuguese.clashes.value(0)));
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts the same in Portuguese (listed above), first: %2")
                                .arg(untranslated.size())
                                .arg(untranslated.value(0))));
        QVERIFY2(
            clipped.isEmpty(),
            qPrintable(
                QStringLiteral("%1 texts cut (listed above), first: %2").arg(clipped.size()).arg(clipped.value(0))));
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("%1 texts changed by the language change, first: %2")
                                                   .arg(changed.size())
                                                   .arg(changed.value(0))));
        // Both languages show the same widgets.
        QStringList onlyOne;
        // Goes through both key sets, since a widget or a text can be present in either language
        // alone. This also catches a text that is blank in one of them.
        for (const QString &key : english.texts.keys())
            if (!portuguese.texts.contains(key))
                onlyOne << QStringLiteral("English only: ") + key;
        for (const QString &key : portuguese.texts.keys())
            if (!english.texts.contains(key))
                onlyOne << QStringLiteral("Portuguese only: ") + key;
        QVERIFY2(onlyOne.isEmpty(), qPrintable(onlyOne.join(QStringLiteral("; "))));
    }
};

// Creates the application object that Program looks up for the language form, then runs the test
// slots. The moc file has to be included after it because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestTranslatedWindows)
#include "tst_translatedwindows.moc"
