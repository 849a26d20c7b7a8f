#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/loanclicker/loanclicker.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/widgets/dialogstacking.h"
#include "messageboxanswerer.h"
#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <thread>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

// Remote IDs with a correct check byte (the fourth byte is the XOR of the
// first three).
const QString kA = QStringLiteral("0000AAAA");
const QString kB = QStringLiteral("0000BBBB");
const QString kC = QStringLiteral("0000CCCC");

QByteArray reg(const QString &remote, const char *student)
{
    return "\"#" + remote.toLatin1() + "\",\"" + student + "\"\n";
}

const char *const kSelected = "The remote ID you entered is already assigned to the selected student:";
const char *const kAnother = "The remote ID you entered is already assigned to another student:";
const char *const kHasRemote = "The student you selected already has a registered remote:";
const char *const kNoChanges = "There are no changes to save.";

QString box(const char *text, const QString &nameLine, const QString &explanation)
{
    return QLatin1String(text) + QLatin1Char('|') + nameLine + QStringLiteral("\n\n") + explanation;
}

QString deletes(const QString &student)
{
    return QStringLiteral("Assigning this remote to %1 will delete the existing registration.").arg(student);
}

QString either(const QString &remote, const char *duration)
{
    return QStringLiteral("Assigning remote #%1 will allow this student to use either remote for %2")
        .arg(remote, QLatin1String(duration));
}

// "A" presses Assign, "C" Cancel, one letter per confirmation box.
QList<QMessageBox::ButtonRole> roles(const QString &answers)
{
    QList<QMessageBox::ButtonRole> list;
    for (const QChar c : answers)
        list << (c == QLatin1Char('A') ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    return list;
}

} // namespace

class TestLoanClicker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dialogParts();
    void opening_data();
    void opening();
    void invalidInput_data();
    void invalidInput();
    void save_data();
    void save();
    void saveReadsFileAfresh();
    void restoredLoans();
    void namesWithParentheses_data();
    void namesWithParentheses();
    void rosterWhateverDetails_data();
    void rosterWhateverDetails();
    void rosterMissing_data();
    void rosterMissing();
    void writeFailure_data();
    void writeFailure();
    void capturedRemoteFillsField();
    void warningOverTheResultsChart();

private:
    void writeRoster(const QByteArray &lines);
    void open(bool session);
    // Types the remote ID and picks the student (by student ID).
    void fill(const QString &remote, const QString &studentId, bool permanent);
    void clickSave();
    // A loan for the session, made through the dialog with no box on the way.
    void lend(const QString &remote, const QString &studentId);
    QString loanOf(const QString &remote);
    bool capturing() const { return factory.live > 0 && stack->getCurrentSession(); }

    template <class T>
    T *child(const char *name) const
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    QLineEdit *remoteField() const { return child<QLineEdit>("remoteIDLineEdit"); }
    QComboBox *students() const { return child<QComboBox>("studentComboBox"); }

    std::unique_ptr<TempWorkFolder> work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    modeltest::StandInSessionFactory factory;
    std::unique_ptr<VoteEventsQt> voteEvents;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<StyleWhite> style;
    std::unique_ptr<LoanClicker> dialog;
    QString course;
    QString remoteFile;
};

void TestLoanClicker::init()
{
    work = std::make_unique<TempWorkFolder>();
    course = work->makeCourse(QStringLiteral("Bio"));
    remoteFile = course + QStringLiteral("/SessionData/RemoteID.csv");
    variables = std::make_unique<TallomirVariables>(nullptr);
    settings = std::make_unique<TallomirSettings>(variables.get());
    settings->setCurrentCoursePath(course);
    settings->setCMS(1);
    settings->setCLASSREGISTRATIONDetails(3);
    courseSettings.coursePath = course;
    factory = modeltest::StandInSessionFactory();
    voteEvents = std::make_unique<VoteEventsQt>();
    stack = std::make_unique<VoteSessionStack>(voteEvents.get(), &courseSettings, &factory);
    controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                              nullptr, nullptr);
    style = std::make_unique<StyleWhite>();
    // Listed out of order: the dialog sorts by last, then first name.
    writeRoster("Clark, Cy, s3\nAdams, Ann, s1\nBrown, Bob, s2\n");
    dialog = std::make_unique<LoanClicker>(settings.get(), controller.get(), nullptr, voteEvents.get(), style.get(),
                                           nullptr, nullptr);
}

void TestLoanClicker::cleanup()
{
    dialog.reset();
    controller.reset();
    stack.reset();
    voteEvents.reset();
    style.reset();
    settings.reset();
    variables.reset();
    work.reset();
}

void TestLoanClicker::writeRoster(const QByteArray &lines)
{
    QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), lines));
}

void TestLoanClicker::open(bool session)
{
    dialog->setSessionActive(session);
    dialog->displayLoanClicker();
    QVERIFY(dialog->isVisible());
}

void TestLoanClicker::fill(const QString &remote, const QString &studentId, bool permanent)
{
    QTest::keyClicks(remoteField(), remote);
    QCOMPARE(remoteField()->text(), remote);
    const int index = students()->findData(studentId);
    QVERIFY2(index >= 0, qPrintable(studentId));
    students()->setCurrentIndex(index);
    if (permanent)
        child<QRadioButton>("permanentRadioButton")->setChecked(true);
}

void TestLoanClicker::clickSave()
{
    child<QDialogButtonBox>("cancelSaveBox")->button(QDialogButtonBox::Save)->click();
}

void TestLoanClicker::lend(const QString &remote, const QString &studentId)
{
    MessageBoxAnswerer answerer;
    open(true);
    fill(remote, studentId, false);
    clickSave();
    QCOMPARE(answerer.count(), 0);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(loanOf(remote), studentId);
}

QString TestLoanClicker::loanOf(const QString &remote)
{
    QString student = QStringLiteral("stale");
    const bool found = dialog->getTemporaryStudent(remote, student);
    if (found == student.isEmpty())
        return QStringLiteral("<found %1 with \"%2\">").arg(found).arg(student);
    return student;
}

void TestLoanClicker::dialogParts()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Loan Clicker"));
    QVERIFY(dialog->isModal());
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // Fixed: the designed 470 by 178, or more where its texts need it.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->width() >= 470 && dialog->height() >= 178);
    // The fields start in one column, right of their captions.
    dialog->layout()->activate();
    const int fields = remoteField()->x();
    QCOMPARE(remoteField()->size(), QSize(91, 22));
    QCOMPARE(child<QComboBox>("studentComboBox")->x(), fields);
    QCOMPARE(child<QRadioButton>("temporaryRadioButton")->x(), fields);
    QVERIFY(child<QLabel>("label")->geometry().right() < fields);
    QCOMPARE(child<QLabel>("characterCode")->font().pointSize(), 7);
    QCOMPARE(child<QLabel>("reasonTemporaryDisabled")->font().pointSize(), 7);
    QVERIFY(!style->getLoanClickerStyleSheet().isEmpty());
    QCOMPARE(dialog->styleSheet(), style->getLoanClickerStyleSheet());
    QVERIFY(!child<QToolButton>("helpToolButton")->isEnabled());
    QVERIFY(!child<QToolButton>("transmitToolButton")->isEnabled());

    auto *buttons = child<QDialogButtonBox>("cancelSaveBox");
    QVERIFY(buttons->button(QDialogButtonBox::Save)->isDefault());
    QVERIFY(buttons->button(QDialogButtonBox::Save)->autoDefault());
    QVERIFY(!buttons->button(QDialogButtonBox::Cancel)->isDefault());
    QVERIFY(!buttons->button(QDialogButtonBox::Cancel)->autoDefault());

    // Typing admits eight hexadecimal digits of either case, nothing else.
    QTest::keyClicks(remoteField(), QStringLiteral("0a-1B g2c3D4e"));
    QCOMPARE(remoteField()->text(), QStringLiteral("0a1B2c3D"));
}

void TestLoanClicker::opening_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("how");
    QTest::newRow("class session, Cancel") << true << "cancel";
    QTest::newRow("class session, Esc") << true << "escape";
    QTest::newRow("class session, window close") << true << "window";
    QTest::newRow("no session, Cancel") << false << "cancel";
    QTest::newRow("no session, Esc") << false << "escape";
}

void TestLoanClicker::opening()
{
    QFETCH(bool, session);
    QFETCH(QString, how);
    // Outside a class session a poll stays current: starting or stopping a
    // capture would end it.
    IVoteSession *poll = nullptr;
    if (!session) {
        stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 1);
        poll = stack->getCurrentSession();
        QVERIFY(poll);
    }
    remoteField()->setText(kA);

    open(session);
    auto *temporary = child<QRadioButton>("temporaryRadioButton");
    auto *permanent = child<QRadioButton>("permanentRadioButton");
    auto *note = child<QLabel>("reasonTemporaryDisabled");
    auto *transmit = child<QToolButton>("transmitToolButton");
    auto showsSession = [&](bool on) {
        QCOMPARE(temporary->isEnabled(), on);
        QCOMPARE(note->isEnabled(), on);
        QCOMPARE(temporary->isChecked(), on);
        QCOMPARE(permanent->isChecked(), !on);
        QCOMPARE(transmit->isEnabled(), on);
        QCOMPARE(transmit->toolTip(), on ? QStringLiteral(" Set the frequency code on the \n"
                                                          " remote to transmit the remote \n"
                                                          " ID directly to this field.")
                                         : QString());
    };
    showsSession(session);
    QCOMPARE(factory.made, session ? 1 : 0);
    QCOMPARE(capturing(), session);
    QCOMPARE(dialog->focusWidget(), remoteField());
    QCOMPARE(remoteField()->text(), QString());
    QCOMPARE(students()->count(), 3);
    QCOMPARE(students()->currentIndex(), -1);

    // Only the next opening sees the change.
    dialog->setSessionActive(!session);
    showsSession(session);

    if (how == QLatin1String("cancel"))
        child<QDialogButtonBox>("cancelSaveBox")->button(QDialogButtonBox::Cancel)->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(factory.live, 0);
    QCOMPARE(factory.made, session ? 1 : 0);
    if (poll) {
        QCOMPARE(stack->getCurrentSession(), poll);
        QVERIFY(!poll->isFinished());
    }

    dialog->displayLoanClicker();
    showsSession(!session);
    QCOMPARE(capturing(), !session);
    dialog->reject();
    QCOMPARE(factory.live, 0);
}

void TestLoanClicker::invalidInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("captured"); // set by a capture, unfiltered
    QTest::addColumn<bool>("pickStudent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    const QString blank = QStringLiteral("Remote ID cannot be blank");
    const QString blankWhy = QStringLiteral("You must enter a remote ID to assign a clicker.");
    const QString invalid = QStringLiteral("Invalid Remote ID");
    const QString invalidWhy = QStringLiteral(
        "You must enter a valid remote ID to assign a clicker. Remote IDs only contain characters A-F and 0-9.");
    QTest::newRow("blank") << ""
                           << "" << true << blank << blankWhy;
    QTest::newRow("blank, no student either") << ""
                                              << "" << false << blank << blankWhy;
    QTest::newRow("seven digits") << "0000ABA"
                                  << "" << true << invalid << invalidWhy;
    QTest::newRow("wrong check byte") << "0000ABAC"
                                      << "" << true << invalid << invalidWhy;
    QTest::newRow("nine digits") << ""
                                 << "0000ABAB0" << true << invalid << invalidWhy;
    QTest::newRow("eight digits and a blank") << ""
                                              << "0000 ABAB" << true << invalid << invalidWhy;
    QTest::newRow("no student") << "0000abab"
                                << "" << false << "No Student selected\t\t"
                                << "You must select a student to assign a clicker.";
}

void TestLoanClicker::invalidInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, captured);
    QFETCH(bool, pickStudent);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    open(true);
    QTest::keyClicks(remoteField(), typed);
    if (!captured.isEmpty())
        dialog->captureRemoteIDSlot(QStringLiteral("code"), captured);
    const QString field = remoteField()->text();
    if (pickStudent)
        students()->setCurrentIndex(1);
    const int index = students()->currentIndex();

    MessageBoxAnswerer answerer;
    clickSave();
    QCOMPARE(answerer.count(), 1);
    const MessageBoxAnswerer::Seen &seen = answerer.seen().first();
    QCOMPARE(seen.windowTitle, QStringLiteral("Loan Clicker"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY(seen.hadParent);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.informativeText, informative);

    // Back to editing, nothing changed, capture still on.
    QVERIFY(dialog->isVisible());
    QCOMPARE(remoteField()->text(), field);
    QCOMPARE(students()->currentIndex(), index);
    QVERIFY(child<QRadioButton>("temporaryRadioButton")->isChecked());
    QVERIFY(capturing());
    QVERIFY(!QFile::exists(remoteFile));
    for (const QString &remote : {field.toUpper(), kA, QStringLiteral("0000ABAB")})
        QCOMPARE(loanOf(remote), QString());
}

void TestLoanClicker::save_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<QString>("lentBefore"); // student ID holding kA for the session
    QTest::addColumn<QByteArray>("fileBefore");
    QTest::addColumn<QString>("typed"); // lent to Ann Adams (s1)
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("boxes"); // text|informative
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<QString>("loan"); // who holds kA for the session afterwards

    const QString ann = QStringLiteral("Ann Adams (#%1)");
    const QString bob = QStringLiteral("Bob Brown (#%1)");
    const QString cy = QStringLiteral("Cy Clark (#%1)");
    const QString annName = QStringLiteral("Ann Adams");
    const QString none;
    const QByteArray nothing;

    // For the term.
    QTest::newRow("term: free remote, student without remotes, typed in lower case")
        << false << true << none << nothing << "0000aaaa"
        << "" << QStringList() << reg(kA, "s1") << false << none;
    QTest::newRow("term: student has a remote, Assign")
        << false << true << none << reg(kB, "s1") << kA << "A"
        << QStringList{box(kHasRemote, ann.arg(kB), either(kA, "the term."))} << reg(kB, "s1") + reg(kA, "s1") << false
        << none;
    QTest::newRow("term: student has a remote, Cancel")
        << false << true << none << reg(kB, "s1") << kA << "C"
        << QStringList{box(kHasRemote, ann.arg(kB), either(kA, "the term."))} << reg(kB, "s1") << true << none;
    QTest::newRow("term: registered to the selected student, typed in lower case")
        << false << true << none << reg(kA, "s1") << "0000aaaa"
        << "" << QStringList{box(kSelected, ann.arg(kA), kNoChanges)} << reg(kA, "s1") << false << none;
    QTest::newRow("term: registered to another student, Assign")
        << false << true << none << reg(kC, "s3") + reg(kA, "s2") + reg(kB, "s3") << kA << "A"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName))} << reg(kC, "s3") + reg(kB, "s3") + reg(kA, "s1")
        << false << none;
    QTest::newRow("term: registered to another student, Cancel")
        << false << true << none << reg(kC, "s3") + reg(kA, "s2") << kA << "C"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName))} << reg(kC, "s3") + reg(kA, "s2") << true << none;
    QTest::newRow("term: registered to another, student has a remote, Assign twice")
        << false << true << none << reg(kA, "s2") + reg(kB, "s1") << kA << "AA"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName)),
                       box(kHasRemote, ann.arg(kB), either(kA, "the term."))}
        << reg(kB, "s1") + reg(kA, "s1") << false << none;
    QTest::newRow("term: registered to another, student has a remote, Assign then Cancel")
        << false << true << none << reg(kA, "s2") + reg(kB, "s1") << kA << "AC"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName)),
                       box(kHasRemote, ann.arg(kB), either(kA, "the term."))}
        << reg(kA, "s2") + reg(kB, "s1") << true << none;
    QTest::newRow("term: registered to a student off the roster, Assign")
        << false << true << none << reg(kA, "gone") << kA << "A"
        << QStringList{box(kAnother, QStringLiteral("  (#%1)").arg(kA), deletes(annName))} << reg(kA, "s1") << false
        << none;
    QTest::newRow("term chosen during a class session")
        << true << true << none << nothing << kA << "" << QStringList() << reg(kA, "s1") << false << none;

    // For the session.
    QTest::newRow("session: free remote, typed in lower case") << true << false << none << nothing << "0000aaaa"
                                                               << "" << QStringList() << nothing << false << "s1";
    QTest::newRow("session: student has a remote, Assign")
        << true << false << none << reg(kB, "s1") << kA << "A"
        << QStringList{box(kHasRemote, ann.arg(kB), either(kA, "this session."))} << reg(kB, "s1") << false << "s1";
    QTest::newRow("session: student has a remote, Cancel")
        << true << false << none << reg(kB, "s1") << kA << "C"
        << QStringList{box(kHasRemote, ann.arg(kB), either(kA, "this session."))} << reg(kB, "s1") << true << none;
    QTest::newRow("session: registered to the selected student")
        << true << false << none << reg(kA, "s1") << kA << "" << QStringList{box(kSelected, ann.arg(kA), kNoChanges)}
        << reg(kA, "s1") << false << none;
    QTest::newRow("session: registered to another student, Assign")
        << true << false << none << reg(kC, "s3") + reg(kA, "s2") << kA << "A"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName))} << reg(kC, "s3") << false << "s1";
    QTest::newRow("session: registered to another student, Cancel")
        << true << false << none << reg(kC, "s3") + reg(kA, "s2") << kA << "C"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName))} << reg(kC, "s3") + reg(kA, "s2") << true << none;
    QTest::newRow("session: registered to another, student has a remote, Assign twice")
        << true << false << none << reg(kA, "s2") + reg(kB, "s1") << kA << "AA"
        << QStringList{box(kAnother, bob.arg(kA), deletes(annName)),
                       box(kHasRemote, ann.arg(kB), either(kA, "this session."))}
        << reg(kB, "s1") << false << "s1";
    QTest::newRow("session: registered to one student and lent to another, Assign: no loan check")
        << true << false << "s2" << reg(kA, "s3") << kA << "A"
        << QStringList{box(kAnother, cy.arg(kA), deletes(annName))} << nothing << false << "s1";
    QTest::newRow("session: lent to the selected student")
        << true << false << "s1" << nothing << kA << "" << QStringList{box(kSelected, ann.arg(kA), kNoChanges)}
        << nothing << false << "s1";
    QTest::newRow("session: lent to another student, Assign")
        << true << false << "s2" << nothing << kA << "A" << QStringList{box(kAnother, bob.arg(kA), deletes(annName))}
        << nothing << false << "s1";
    QTest::newRow("session: lent to another student, Cancel")
        << true << false << "s2" << nothing << kA << "C" << QStringList{box(kAnother, bob.arg(kA), deletes(annName))}
        << nothing << true << "s2";
}

void TestLoanClicker::save()
{
    QFETCH(bool, session);
    QFETCH(bool, permanent);
    QFETCH(QString, lentBefore);
    QFETCH(QByteArray, fileBefore);
    QFETCH(QString, typed);
    QFETCH(QString, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QByteArray, fileAfter);
    QFETCH(bool, reopened);
    QFETCH(QString, loan);

    if (!lentBefore.isEmpty())
        lend(kA, lentBefore);
    if (!fileBefore.isEmpty())
        QVERIFY(tallomir::test::writeAll(remoteFile, fileBefore));

    open(session);
    fill(typed, QStringLiteral("s1"), permanent);
    MessageBoxAnswerer answerer;
    answerer.setRoleAnswers(roles(answers));
    clickSave();

    QStringList seen;
    for (const MessageBoxAnswerer::Seen &s : answerer.seen()) {
        seen << s.text + QLatin1Char('|') + s.informativeText;
        QCOMPARE(s.windowTitle, QStringLiteral("Loan Clicker"));
        QCOMPARE(s.icon, QMessageBox::Warning);
        // Confirmations offer Assign and Cancel; a report only OK.
        if (s.text == QLatin1String(kSelected))
            QCOMPARE(s.buttons.size(), 1);
        else
            QCOMPARE(QSet<QString>(s.buttons.cbegin(), s.buttons.cend()),
                     (QSet<QString>{QStringLiteral("Assign"), QStringLiteral("Cancel")}));
    }
    QCOMPARE(seen, boxes);
    QCOMPARE(tallomir::test::readAll(remoteFile), fileAfter);
    QCOMPARE(dialog->isVisible(), reopened);
    QCOMPARE(capturing(), session && reopened);
    QCOMPARE(loanOf(kA), loan);
    if (reopened) {
        QCOMPARE(remoteField()->text(), typed);
        QCOMPARE(students()->currentData().toString(), QStringLiteral("s1"));
        QCOMPARE(child<QRadioButton>("permanentRadioButton")->isChecked(), permanent);
    }
}

void TestLoanClicker::saveReadsFileAfresh()
{
    QVERIFY(tallomir::test::writeAll(remoteFile, reg(kA, "s2")));
    open(false);
    fill(kA, QStringLiteral("s1"), true);
    MessageBoxAnswerer answerer; // Cancel
    clickSave();
    QCOMPARE(answerer.count(), 1);
    QVERIFY(dialog->isVisible());

    // Someone else drops that registration before the second try.
    QVERIFY(tallomir::test::writeAll(remoteFile, reg(kB, "s3")));
    clickSave();
    QCOMPARE(answerer.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(tallomir::test::readAll(remoteFile), reg(kB, "s3") + reg(kA, "s1"));
}

void TestLoanClicker::restoredLoans()
{
    lend(kA, QStringLiteral("s1"));
    dialog->restoreTemporaryRemoteIDs(true, {{kB, QStringLiteral("s2")}, {kC, QStringLiteral("s3")}});
    QCOMPARE(loanOf(kA), QStringLiteral("s1"));
    QCOMPARE(loanOf(kB), QStringLiteral("s2"));
    // Exact keys only.
    QCOMPARE(loanOf(QStringLiteral("0000bbbb")), QString());
    QCOMPARE(loanOf(QStringLiteral("0000DDDD")), QString());

    // The loan check does not see restored loans: a new loan comes first.
    lend(kB, QStringLiteral("s3"));
    QCOMPARE(loanOf(kB), QStringLiteral("s3"));

    // The base starts listening right after the resume: the loans stay.
    dialog->clearTemporaryRemoteIDs();
    QCOMPARE(loanOf(kA), QStringLiteral("s1"));
    QCOMPARE(loanOf(kB), QStringLiteral("s3"));
    QCOMPARE(loanOf(kC), QStringLiteral("s3"));
    // The next class session starts without them.
    dialog->clearTemporaryRemoteIDs();
    for (const QString &remote : {kA, kB, kC})
        QCOMPARE(loanOf(remote), QString());

    // Without the flag the next clear drops them at once.
    dialog->restoreTemporaryRemoteIDs(false, {{kC, QStringLiteral("s3")}});
    QCOMPARE(loanOf(kC), QStringLiteral("s3"));
    dialog->clearTemporaryRemoteIDs();
    QCOMPARE(loanOf(kC), QString());
}

void TestLoanClicker::namesWithParentheses_data()
{
    QTest::addColumn<bool>("permanent");
    QTest::newRow("for the term") << true;
    QTest::newRow("for the session") << false;
}

void TestLoanClicker::namesWithParentheses()
{
    QFETCH(bool, permanent);
    writeRoster("Zed, Al, s9\nO(Neil), Ann (Jr.), s(1)\n");
    QVERIFY(tallomir::test::writeAll(remoteFile, reg(kB, "s(1)")));
    open(true);
    const int index = students()->findData(QStringLiteral("s(1)"));
    QCOMPARE(students()->itemText(index), QStringLiteral("O(Neil), Ann (Jr.) (s(1))"));
    fill(kA, QStringLiteral("s(1)"), permanent);

    MessageBoxAnswerer answerer;
    answerer.setRoleAnswers(roles(QStringLiteral("A")));
    clickSave();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().first().informativeText, QStringLiteral("Ann (Jr.) O(Neil) (#0000BBBB)\n\n") +
                                                          either(kA, permanent ? "the term." : "this session."));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(tallomir::test::readAll(remoteFile), permanent ? reg(kB, "s(1)") + reg(kA, "s(1)") : reg(kB, "s(1)"));
    QCOMPARE(loanOf(kA), permanent ? QString() : QStringLiteral("s(1)"));
}

void TestLoanClicker::rosterWhateverDetails_data()
{
    QTest::addColumn<int>("details");
    QTest::newRow("name") << 1;
    QTest::newRow("student ID") << 2;
    QTest::newRow("name and student ID") << 3;
}

void TestLoanClicker::rosterWhateverDetails()
{
    QFETCH(int, details);
    settings->setCLASSREGISTRATIONDetails(details);
    open(false);
    QStringList texts;
    QStringList ids;
    for (int i = 0; i < students()->count(); ++i) {
        texts << students()->itemText(i);
        ids << students()->itemData(i).toString();
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Adams, Ann (s1)"), QStringLiteral("Brown, Bob (s2)"),
                                 QStringLiteral("Clark, Cy (s3)")}));
    QCOMPARE(ids, (QStringList{QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}));
}

void TestLoanClicker::rosterMissing_data()
{
    QTest::addColumn<unsigned int>("lms");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("selected");
    QTest::newRow("LMS roster file missing: list kept") << 4u << "File roster_canvas.csv not found" << 3 << 1;
    QTest::newRow("general roster missing: empty list, no message") << 1u << "" << 0 << -1;
}

void TestLoanClicker::rosterMissing()
{
    QFETCH(unsigned int, lms);
    QFETCH(QString, message);
    QFETCH(int, listed);
    QFETCH(int, selected);
    open(false);
    students()->setCurrentIndex(1);
    dialog->reject();

    settings->setCMS(lms);
    QVERIFY(QFile::remove(course + QStringLiteral("/roster.txt")));
    MessageBoxAnswerer answerer;
    dialog->displayLoanClicker();
    QCOMPARE(answerer.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(answerer.seen().first().text, message);
        QCOMPARE(answerer.seen().first().windowTitle, QString());
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Information);
    }
    QVERIFY(dialog->isVisible());
    QCOMPARE(students()->count(), listed);
    QCOMPARE(students()->currentIndex(), selected);

    // A kept list still lends to the right student.
    if (listed > 0) {
        QTest::keyClicks(remoteField(), kA);
        clickSave();
        QCOMPARE(tallomir::test::readAll(remoteFile), reg(kA, "s2"));
    }
}

void TestLoanClicker::writeFailure_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("folderInPlace"); // else the disk is full
    QTest::addColumn<QByteArray>("fileBefore");
    QTest::addColumn<QString>("answers");
    QTest::newRow("term, append: a folder in the file's place") << false << true << QByteArray() << "";
    QTest::newRow("term, append: disk full") << false << false << QByteArray() << "";
    QTest::newRow("term, rewrite: disk full") << false << false << reg(kC, "s3") + reg(kA, "s2") << "A";
    QTest::newRow("session, registration removed: disk full") << true << false << reg(kC, "s3") + reg(kA, "s2") << "A";
}

void TestLoanClicker::writeFailure()
{
    QFETCH(bool, session);
    QFETCH(bool, folderInPlace);
    QFETCH(QByteArray, fileBefore);
    QFETCH(QString, answers);
    if (folderInPlace)
        QVERIFY(QDir().mkpath(remoteFile));
    if (!fileBefore.isEmpty())
        QVERIFY(tallomir::test::writeAll(remoteFile, fileBefore));
    open(session);
    fill(kA, QStringLiteral("s1"), !session);

    MessageBoxAnswerer answerer;
    answerer.setRoleAnswers(roles(answers));
    std::unique_ptr<tallomir::test::FileSizeLimit> full;
    if (!folderInPlace)
        full = std::make_unique<tallomir::test::FileSizeLimit>();
    tallomir::test::FatalExitCatcher catcher;
    // What the Save button does, without the exit passing through Qt's
    // signal delivery.
    dialog->accept();
    TM_EXPECT_FATAL_EXIT(dialog->saveClicked(), -1);
    full.reset();
    QCOMPARE(catcher.calls(), 1);
    QCOMPARE(answerer.count(), answers.size());
    QCOMPARE(loanOf(kA), QString());
    if (!fileBefore.isEmpty())
        QCOMPARE(tallomir::test::readAll(remoteFile), fileBefore);
}

void TestLoanClicker::capturedRemoteFillsField()
{
    open(true);
    // The capture report comes from a vote-source thread.
    std::thread source([this] {
        voteEvents->captureRemoteID(QStringLiteral("LOGIN"), kB);
        voteEvents->captureRemoteID(QStringLiteral("LOGIN"), kC);
    });
    source.join();
    QCOMPARE(remoteField()->text(), QString());
    QTRY_COMPARE(remoteField()->text(), kC);
}

// The dialog hides itself before the save runs: its warning belongs to a
// shown window and stays over the always-on-top results chart.
void TestLoanClicker::warningOverTheResultsChart()
{
    DialogStacking::install();
    QWidget chart(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    chart.setWindowTitle(QStringLiteral("Results Chart"));
    chart.show();
    open(true);
    QTest::keyClicks(remoteField(), QStringLiteral("0000ABAC"));
    students()->setCurrentIndex(1);

    MessageBoxAnswerer answerer;
    clickSave();
    QCOMPARE(answerer.count(), 1);
    QVERIFY(answerer.seen().first().onTop);
    QCOMPARE(answerer.seen().first().owner, QStringLiteral("Results Chart"));
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(TestLoanClicker)
#include "tst_loanclicker.moc"
