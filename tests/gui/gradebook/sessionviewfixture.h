/*
 * Puts one fixed session file into the course folder of the base fixture, opens a gradebook window
 * over it and gives tests short ways to work on the session view. The constructor writes the file
 * and shows the gradebook; openView() comes next, because view(), ui() and the helpers built on
 * them go through the window's session view. What the view shows is read with tableRows(),
 * barColour() and check(), while reread() goes back to the file, so a test can compare the two.
 */
#pragma once

#include "gradebookfixture.h"

#include "gui/gradebook/gradebookwindow.h"
#include "gui/gradebook/sessionviewwindow.h"
#include "gui/gradebook/sessionviewwindowform.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStandardItemModel>

namespace tallomir::test {

// One session with a question of every kind, in this order:
//  1 MC  A 2 votes, B 1, no correct answer       5 AN_QUIZ  X 1234, Y 9, Z 10 (points 0.50)
//  2 NU  5.5 and 6.5 one vote each, correct 5.5  6 MC anonymous
//  3 AN  PARIS and PARMA                          7 MC deleted
//  4 LA  "blue sky" 3 votes, "red" 1
// Responding earns 1 point, a correct answer 2 more.
inline QByteArray allTypesSession(const QString &sessionUuid = QString(), const QString &questionUuid = QString())
{
    // In respCP and resp_a the number of votes stands before the bars and the points after them.
    // Question 2 shows the sum: 5.5 is correct and earns 1.00 + 2.00 = 3.00, while 6.5 earns the
    // 1.00 for responding. Question 5 has no v elements, so its 1234, 9 and 10 votes exist as
    // counts alone.
    QString text = QStringLiteral(R"(<!--ssn : Session tag-->
<ssn ssnn="Week 1" MinPart_S="at least one question" part="2" perf="0" minrep="1" cdts="1309231102" suuid="%1">
 <p qn="Question 1" idx="1" qType="MC" isap="N" isDel="N" quuid="%2" cans="" anspt="2.00" anypt="1.00" resp_a="2||1.00" resp_b="1||1.00" resp_c="0||1.00" resp_d="0||1.00" resp_e="0||1.00">
  <v id="#0000000A" ans="A"/>
  <v id="#0000000B" ans="A"/>
  <v id="#0000000C" ans="B"/>
 </p>
 <p qn="Question 2" idx="2" qType="NU" sig="8" isap="N" isDel="N" quuid="" cans="5.5" anspt="2.00" anypt="1.00">
  <v id="#0000000A" ans="5.5"/>
  <v id="#0000000B" ans="6.5"/>
  <respLs>
   <respR respLS="5.5" respS="5.5" respCP="1||3.00"/>
   <respR respLS="6.5" respS="6.5" respCP="1||1.00"/>
  </respLs>
 </p>
 <p qn="Question 3" idx="3" qType="AN" sig="16" isap="N" isDel="N" quuid="" cans="" anspt="2.00" anypt="1.00">
  <v id="#0000000A" ans="paris"/>
  <v id="#0000000B" ans="parma"/>
  <respLs>
   <respR respLS="paris" respS="PARIS" respCP="1||1.00"/>
   <respR respLS="parma" respS="PARMA" respCP="1||1.00"/>
  </respLs>
 </p>
 <p qn="Question 4" idx="4" qType="LA" isap="N" isDel="N" quuid="" cans="" anspt="2.00" anypt="1.00">
  <v id="#0000000A" ans="red"/>
  <v id="#0000000B" ans="blue sky"/>
  <v id="#0000000C" ans="blue sky"/>
  <v id="#0000000D" ans="blue sky"/>
  <respLs>
   <respR respLS="red" respS="red" respCP="1||1.00"/>
   <respR respLS="blue sky" respS="blue sky" respCP="3||1.00"/>
  </respLs>
 </p>
 <p qn="Question 5" idx="5" qType="AN_QUIZ" sig="16" isap="N" isDel="N" quuid="" cans="" anspt="0.00" anypt="0.50">
  <respLs>
   <respR respLS="x" respS="X" respCP="1234||0.50"/>
   <respR respLS="y" respS="Y" respCP="9||0.50"/>
   <respR respLS="z" respS="Z" respCP="10||0.50"/>
  </respLs>
 </p>
 <p qn="Question 6" idx="6" qType="MC" isap="Y" isDel="N" quuid="" cans="" anspt="2.00" anypt="1.00" resp_a="1||1.00">
  <v id="#0000000A" ans="A"/>
 </p>
 <p qn="Question 7" idx="7" qType="MC" isap="N" isDel="Y" quuid="" cans="A" anspt="2.00" anypt="1.00" resp_a="1||3.00">
  <v id="#0000000A" ans="A"/>
 </p>
</ssn>
)");
    // Both IDs are filled in by one arg() call, so a percent sign inside the first cannot be taken
    // for the second place marker. Question 1 alone carries a question ID; with the defaults both
    // attributes are empty.
    return text.arg(sessionUuid, questionUuid).toUtf8();
}

inline const QString &sessionFileName()
{
    // The digits repeat the session's cdts attribute, so the two have to be changed together.
    static const QString name = QStringLiteral("L1309231102.xml");
    return name;
}

// A gradebook over the one session above, shown, and its session view.
struct SessionViewFixture : GradebookFixture
{
    // The session file and the last used course are in place before the window is built and shown,
    // so anything it reads on the way finds them.
    explicit SessionViewFixture(const QString &sessionUuid = QString(), const QString &questionUuid = QString(),
                                Controller *controller = nullptr)
    {
        write(QStringLiteral("SessionData/") + sessionFileName(), allTypesSession(sessionUuid, questionUuid));
        userStore->setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Bio"));
        // makeWindow() is not used here because it has no way to pass a controller.
        GradebookWindowParts p = parts();
        p.controller = controller;
        window = std::make_unique<GradebookWindow>(p);
        window->setDisplayWin(true);
    }
    QString sessionPath() const { return course + QStringLiteral("/SessionData/") + sessionFileName(); }
    // Clicks the session's "View" cell.
    SessionViewWindow *openView()
    {
        // The cell is found by its text in column 5, so rows that hold something else there are
        // passed over. Null means that no row offers a view.
        QStandardItemModel *model = window->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 5);
            if (index.data().toString() == QLatin1String("View")) {
                window->itemClicked(index);
                return window->sessionView();
            }
        }
        return nullptr;
    }
    SessionViewWindow *view() const { return window->sessionView(); }
    Ui_SessionViewWindow *ui() const { return window->sessionView()->form(); }
    // Rows count from 0, as in any QListWidget.
    void go(int question) { ui()->listWidget->setCurrentRow(question); }
    // The session as the file now holds it.
    std::unique_ptr<clsSession> reread() const
    {
        // A new object is loaded from disk, so the result shows what was saved and not what the
        // open view holds in memory.
        auto s = std::make_unique<clsSession>(1, sessionPath(), course, sessionFileName());
        s->loadQuestions();
        return s;
    }
    // Texts of the table's rows as shown, "key|percent|votes|points".
    QStringList tableRows() const
    {
        QStringList rows;
        QTableWidget *t = ui()->tableWidget;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            // A cell without an item becomes empty text, which keeps three bars in each row.
            for (int c : {1, 3, 4, 5})
                cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QColor barColour(const QString &key) const { return view()->rowBar(key)->backgroundBrush().color(); }
    // The key has to belong to a row of the question now shown, since the first item is used
    // without a null check.
    Qt::CheckState check(const QString &key) const { return view()->rowItems(key).value(0)->checkState(); }
};

} // namespace tallomir::test
