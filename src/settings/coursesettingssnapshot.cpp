#include "settings/coursesettingssnapshot.h"

#include "settings/tallomirsettings.h"

CourseSettingsSnapshot::CourseSettingsSnapshot(TallomirSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    connect(m_settings, &TallomirSettings::settingsUpdatedSignal, this, &CourseSettingsSnapshot::refresh);
    refresh();
}

void CourseSettingsSnapshot::refresh()
{
    Values v;
    v.coursePath = m_settings->getCurrentCoursePath();
    v.resultsNum = m_settings->getResultsNum();
    v.numSig = m_settings->getNumSig();
    v.numBins = m_settings->getNumBins();
    v.showStandardDeviation = m_settings->getShowStandardDeviation();
    v.alphaSig = m_settings->getAlphaSig();
    v.onlyRegistered = m_settings->getOnlyRegistered();
    v.showRegisteredRemoteOnly = m_settings->getShowRegisteredRemoteOnly();
    QWriteLocker locker(&m_lock);
    m_values = std::move(v);
}

QString CourseSettingsSnapshot::getCurrentCoursePath() const
{
    QReadLocker locker(&m_lock);
    return m_values.coursePath;
}

bool CourseSettingsSnapshot::getResultsNum() const
{
    QReadLocker locker(&m_lock);
    return m_values.resultsNum;
}

unsigned CourseSettingsSnapshot::getNumSig() const
{
    QReadLocker locker(&m_lock);
    return m_values.numSig;
}

unsigned CourseSettingsSnapshot::getNumBins() const
{
    QReadLocker locker(&m_lock);
    return m_values.numBins;
}

bool CourseSettingsSnapshot::getShowStandardDeviation() const
{
    QReadLocker locker(&m_lock);
    return m_values.showStandardDeviation;
}

unsigned CourseSettingsSnapshot::getAlphaSig() const
{
    QReadLocker locker(&m_lock);
    return m_values.alphaSig;
}

bool CourseSettingsSnapshot::getOnlyRegistered() const
{
    QReadLocker locker(&m_lock);
    return m_values.onlyRegistered;
}

bool CourseSettingsSnapshot::getShowRegisteredRemoteOnly() const
{
    QReadLocker locker(&m_lock);
    return m_values.showRegisteredRemoteOnly;
}
