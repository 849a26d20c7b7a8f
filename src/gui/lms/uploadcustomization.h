#pragma once

#include "gui/export/customizationpage.h"

class UploadSessionData;
class Ui_UploadCustomization;

// The upload's second page: each session as its own entry or all aggregated
// into one, and which points are uploaded.
class UploadCustomization : public CustomizationPage
{
    Q_OBJECT
public:
    UploadCustomization(UploadSessionData *owner, ActionList *actions, int sessionChoice, int pointsChoice,
                        QWidget *parent = nullptr);
    ~UploadCustomization() override;

    // The four identity columns are always on.
    bool getUploadOptions(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &sessionChoice,
                          int &pointsChoice) const;

public slots:
    void uploadButtonClicked() {}

protected:
    bool returnToOwner() override;
    void retranslateForm() override;
    QString okText() const override;

private:
    Ui_UploadCustomization *form;
    UploadSessionData *owner;
};
