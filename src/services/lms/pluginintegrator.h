#pragma once

#include "services/lms/lmsintegrator.h"

// What the connectors of the maker's plug-ins (Blackboard, Sakai, Moodle)
// share: a plug-in knows no sections, and the roster map that their roster
// formatting fills and getRosterMap hands out. GUI thread only.
class PluginIntegrator : public LMSIntegrator
{
    Q_OBJECT
public:
    using LMSIntegrator::LMSIntegrator;

    // Empty, whatever is asked.
    const QString downloadSectionRoster(QString courseFolder, QString courseId, QVariantList sections,
                                        bool waitForReply) override;
    const QVariantList downloadSectionEnrollment(QString courseFolder, QString courseId, QString sectionId,
                                                 bool waitForReply) override;
    QMap<QString, QString> getRosterMap() override;

protected:
    // Remote ID (trimmed, upper case) to the student ID of the latest roster.
    QMap<QString, QString> m_rosterMap;
};
