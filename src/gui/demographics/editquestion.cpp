#include "gui/demographics/editquestion.h"

#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"
#include "settings/clsglobalsettingsxml.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

EditQuestion::EditQuestion(const DemographicsQuestion &question, const QStringList &titlesInUse,
                           const QStringList &titlesToLeaveOut, QWidget *parent)
    : CreateQuestion(titlesInUse, titlesToLeaveOut, false, parent)
{
    ui->headingLabel->hide();
    ui->buttonBox->button(QDialogButtonBox::Yes)->setText(tr("Save and Add to List"));
    setWindowTitle(tr("Demographics Question Editor"));

    this->question.identifier = question.identifier;
    startTitle = question.title;
    startDescription = question.description;
    startCaptionA = question.captionA;
    startCaptionB = question.captionB;
    startCaptionC = question.captionC;
    startCaptionD = question.captionD;
    startCaptionE = question.captionE;

    // A stored text longer than the usual limit (older files) arrives whole,
    // so opening and saving never cuts a description.
    const int limit = qMax<int>(kQuestionLimit, question.description.length());
    setQuestionLimit(limit);
    ui->qPlainTextEdit->setCharLimit(limit);

    ui->title->setText(question.title);
    ui->qPlainTextEdit->setPlainText(question.description);
    ui->a->setText(question.captionA);
    ui->b->setText(question.captionB);
    ui->c->setText(question.captionC);
    ui->d->setText(question.captionD);
    ui->e->setText(question.captionE);

    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &EditQuestion::buttonBoxClicked);
}

bool EditQuestion::hasChanged()
{
    return ui->title->text().trimmed() != startTitle ||
           ui->qPlainTextEdit->toPlainText().trimmed() != startDescription ||
           ui->a->text().trimmed() != startCaptionA || ui->b->text().trimmed() != startCaptionB ||
           ui->c->text().trimmed() != startCaptionC || ui->d->text().trimmed() != startCaptionD ||
           ui->e->text().trimmed() != startCaptionE;
}

void EditQuestion::buttonBoxClicked(QAbstractButton *button)
{
    if (!takeClickedButton(button)) {
        if (!hasChanged() || cancelConfirmed())
            reject();
        return;
    }
    const QString title = ui->title->text().trimmed();
    // The question keeps its own title without a warning; only an exact match counts.
    if (title != startTitle && duplicateRefused(title))
        return;
    if (saveClicked)
        confirmSave();
    else
        confirmSaveAndAdd();
}

void EditQuestion::confirmSave()
{
    confirm(tr("Are you sure you want to save this question?"), tr("Save"));
}

void EditQuestion::confirmSaveAndAdd()
{
    confirm(tr("Are you sure you want to save this question and add to your selected question list?"),
            tr("Save and Add to List"));
}

void EditQuestion::confirm(const QString &text, const QString &saveLabel)
{
    if (!hasChanged()) {
        readFields();
        accept();
        return;
    }
    QMessageBox box(this);
    box.setWindowTitle(tr(qPrintable(clsGlobalSettingsXml::editionName())));
    box.setIcon(QMessageBox::Question);
    box.setWindowFlags(Qt::Sheet);
    box.setText(text);
    box.setInformativeText(tr("If you have made any changes to this question's content, it will "
                              "overwrite the original question and you will not be able to undo."));
    QPushButton *save = box.addButton(saveLabel, QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == save) {
        readFields();
        accept();
    }
}
