#pragma once

#include "gui/export/customizationpage.h"

class ExportSessionData;
class Ui_ExportCustomization;

// The export's second page: each session as its own entry or all aggregated
// into one, and which points go into the file.
class ExportCustomization : public CustomizationPage
{
    Q_OBJECT
public:
    ExportCustomization(ExportSessionData *exportDialog, ActionList *actions, int entryMode, int pointsType,
                        QWidget *parent = nullptr);
    ~ExportCustomization() override;

    // The four identity columns are always on.
    bool getCustomization(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &entryMode,
                          int &pointsType) const;

public slots:
    void exportButtonClicked() {}

protected:
    bool returnToOwner() override;
    void retranslateForm() override;
    QString okText() const override;

private:
    Ui_ExportCustomization *form;
    ExportSessionData *exportDialog;
};
