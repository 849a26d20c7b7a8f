#pragma once

#include "settings/lmsconfig.h"

#include <QDialog>

class LMSIntegrator;
class Ui_LmsLoginD2L;

// Sign-in to Desire2Learn: the connector opens the LMS page in the default
// browser and waits for its callback. Cancel during that wait ends it. The
// connector is not owned.
class LmsLoginD2L : public QDialog
{
    Q_OBJECT
public:
    LmsLoginD2L(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex, LMSConfig *config,
                QWidget *parent = nullptr);
    ~LmsLoginD2L() override;

    Ui_LmsLoginD2L *form() const { return ui; }
    bool isWaiting() const { return m_waiting; }

public slots:
    void loginButtonClicked();
    void cancelButtonClicked();

private:
    Ui_LmsLoginD2L *ui;
    LMSIntegrator *m_connector;
    AdminWizardConfig m_entry;
    unsigned int m_entryIndex;
    LMSConfig *m_config;
    bool m_waiting = false;
    bool m_cancelled = false;
};
