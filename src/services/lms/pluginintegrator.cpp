/*
 * Answers both section calls with an empty value and no request, and returns the roster map by
 * value.
 */
#include "services/lms/pluginintegrator.h"

const QString PluginIntegrator::downloadSectionRoster(QString, QString, QVariantList, bool)
{
    return QString();
}

const QVariantList PluginIntegrator::downloadSectionEnrollment(QString, QString, QString, bool)
{
    return QVariantList();
}

QMap<QString, QString> PluginIntegrator::getRosterMap()
{
    return m_rosterMap;
}
