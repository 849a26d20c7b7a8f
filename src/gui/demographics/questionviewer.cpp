#include "gui/demographics/questionviewer.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Fixed at the form size less 60 by 80, text at twice the size, tab stops a quarter narrower.
void setUpView(QDialog *dialog, QPlainTextEdit *view)
{
    dialog->setFixedSize(dialog->width() - 60, dialog->height() - 80);
    QFont font = view->font();
    font.setPointSize(font.pointSize() * 2);
    view->setFont(font);
    const qreal tabStop = view->tabStopDistance();
    view->setTabStopDistance(tabStop - static_cast<int>(tabStop) / 4);
}

} // namespace

void Ui_QuestionViewer::setupUi(QDialog *dialog, const char *context, bool withButtons)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QLatin1String(context));
    dialog->resize(733, 499);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    plainTextEdit = new QPlainTextEdit(dialog);
    plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    QFont bold;
    bold.setBold(true);
    bold.setWeight(75);
    plainTextEdit->setFont(bold);
    plainTextEdit->setReadOnly(true);
    verticalLayout->addWidget(plainTextEdit);
    if (withButtons) {
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Close);
        verticalLayout->addWidget(buttonBox);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
    dialog->setWindowTitle(QCoreApplication::translate(context, "Dialog"));
    QMetaObject::connectSlotsByName(dialog);
}

QString questionViewerText(const DemographicsQuestion &question)
{
    QString text = question.description + QStringLiteral("\n\n");
    const QList<std::pair<QChar, QString>> captions{{QLatin1Char('A'), question.captionA},
                                                    {QLatin1Char('B'), question.captionB},
                                                    {QLatin1Char('C'), question.captionC},
                                                    {QLatin1Char('D'), question.captionD},
                                                    {QLatin1Char('E'), question.captionE}};
    for (const auto &caption : captions) {
        if (!caption.second.isEmpty())
            text += caption.first + QStringLiteral(")\t") + caption.second + QLatin1Char('\n');
    }
    return text;
}

QuestionViewer::QuestionViewer(const DemographicsQuestion &question, QWidget *parent)
    : QDialog(parent), ui(new Ui_QuestionViewer)
{
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    ui->setupUi(this, "QuestionViewer", true);
    setUpView(this, ui->plainTextEdit);
    setWindowTitle(tr("Question Viewer"));
    ui->plainTextEdit->setPlainText(questionViewerText(question));
}

QuestionViewer::~QuestionViewer()
{
    delete ui;
}

PollingQuestionViewer::PollingQuestionViewer(QWidget *parent) : QDialog(parent), ui(new Ui_QuestionViewer)
{
    ui->setupUi(this, "PollingQuestionViewer", false);
    setWindowFlags((windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int left = screen ? screen->virtualGeometry().left() : 0;
    move(left + 200, 160);
    setUpView(this, ui->plainTextEdit);
    setWindowTitle(tr("Question Viewer"));
}

PollingQuestionViewer::~PollingQuestionViewer()
{
    delete ui;
}

// Made at start-up, before the language is chosen.
void PollingQuestionViewer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Question Viewer"));
    QDialog::changeEvent(event);
}

void PollingQuestionViewer::setQuestion(const DemographicsQuestion &question)
{
    ui->plainTextEdit->setPlainText(questionViewerText(question));
}
