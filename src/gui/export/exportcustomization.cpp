#include "gui/export/exportcustomization.h"

#include "gui/export/exportsessiondata.h"
#include "ui_exportcustomization.h"

#include <QPushButton>

ExportCustomization::ExportCustomization(ExportSessionData *dialog, ActionList *actionList, int mode, int type,
                                         QWidget *parent)
    : CustomizationPage(actionList, GradebookExport, mode, type, parent),
      form(new Ui_ExportCustomization),
      exportDialog(dialog)
{
    form->setupUi(this);
    setUpControls(controlsOf(form));
    connect(okButton(), &QPushButton::clicked, this, &ExportCustomization::exportButtonClicked);
}

ExportCustomization::~ExportCustomization()
{
    delete form;
}

bool ExportCustomization::getCustomization(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &mode,
                                           int &type) const
{
    return readChoices(lastName, firstName, studentId, remoteId, mode, type);
}

bool ExportCustomization::returnToOwner()
{
    if (!exportDialog)
        return false;
    exportDialog->goBack();
    return true;
}

void ExportCustomization::retranslateForm()
{
    form->retranslateUi(this);
}

QString ExportCustomization::okText() const
{
    return tr("Export");
}
