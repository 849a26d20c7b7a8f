/*
 * Gives tests a concrete LMSIntegrator whose overrides send nothing and return empty results, so
 * that what the base class does by itself can be checked. The using declarations make the listed
 * base members public here, so a test can set state such as m_lmsUrl and call helpers such as
 * writeRosterFile() directly.
 */
#pragma once

#include "services/lms/lmsintegrator.h"

// The smallest connector: the base's own work, nothing sent.
class TestConnector : public LMSIntegrator
{
public:
    using LMSIntegrator::LMSIntegrator;
    using LMSIntegrator::m_lmsUrl;
    using LMSIntegrator::m_requestKind;
    using LMSIntegrator::m_unregisteredRemoteIds;
    using LMSIntegrator::m_uploadStopped;
    using LMSIntegrator::pluginUrl;
    using LMSIntegrator::showRosterDownloadError;
    using LMSIntegrator::writeRosterFile;

    // The base class asks for a kind of connector, so one has to be named. No Moodle behaviour
    // comes with it.
    tallomir::lms::Connector connector() const override { return tallomir::lms::Connector::Moodle; }
    const QMap<QString, QString> downloadCourseList() override { return {}; }
    const QString verifyCredentials() override { return {}; }
    const QString processResponse(QString) override { return {}; }
    const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &) override { return {}; }
    const QString downloadCourseRoster(QString, QString, bool) override { return {}; }
    const QString downloadSectionRoster(QString, QString, QVariantList, bool) override { return {}; }
    const QVariantList downloadSectionEnrollment(QString, QString, QString, bool) override { return {}; }
    const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &,
                                                    QMap<QString, QStringList> &) override
    {
        return {};
    }
    // Empty, so work in the base class that goes by this map finds no remote IDs.
    QMap<QString, QString> getRosterMap() override { return {}; }
    const QString uploadGrades(const GradeTable &, QString, int &, int, bool) override { return {}; }
};
