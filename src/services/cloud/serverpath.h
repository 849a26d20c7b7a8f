#pragma once

#include <QObject>
#include <QString>

class TallomirSettings;

// Where the cloud services live: the built-in hosts of six environments and
// the hosts chosen in section VORN of global_config.xml. One object is made at
// start-up; the selection it reads is process-wide and every getter is
// static, so the resources call them without holding the object.
class ServerPath : public QObject
{
    Q_OBJECT
public:
    // Reads the chosen hosts and their secure flags from the global settings.
    ServerPath(TallomirSettings *settings, QObject *parent);

    static QString getRestBaseV1();
    static QString getRestBaseV2();
    static QString getRestBaseV3();
    static QString getRestBaseV4();
    static QString getRestBaseV6();
    static QString getRestBaseV7();
    static QString getRestBaseV10();
    static QString getSearchBase();
    // Scheme and host, no path; read afresh from the settings at each call.
    static QString getInstructorRegistrationBase();
    static QString getSocketBaseV1();
    static QString getSocketBaseV2();
    static QString getSocketBaseV3();
    static QString getDefaultRestBaseV1();
    static QString getDefaultRestBaseV2();
    static QString getDefaultRestBaseV3();
    static QString getDefaultSearchBaseV1();
    static QString getDefaultSearchBaseV2();
    static QString getDefaultSearchBaseV3();
    static QString currentRestHost();
    static QString currentSearchHost();
    static QString socketHostForRestHost();
    static bool isRestSecure();
    static bool isSearchSecure();
    static QString getUuidConstant1();
    static QString getUuidConstant2();

    static void useLocalRestHost(bool secure);
    static void useDevelopmentRestHost(bool secure);
    static void useQaRestHost(bool secure);
    static void useAlternateRestHost(bool secure);
    static void useBetaRestHost(bool secure);
    static void useProductionRestHost(bool secure);
    static void setRestHost(const QString &host, bool secure);
    static void clearRestHost();
    static void useLocalSearchHost(bool secure);
    static void useDevelopmentSearchHost(bool secure);
    static void useQaSearchHost(bool secure);
    static void useAlternateSearchHost(bool secure);
    static void useBetaSearchHost(bool secure);
    static void useProductionSearchHost(bool secure);
    static void setSearchHost(const QString &host, bool secure);
    static void clearSearchHost();

    // The host trimmed, or empty (with a warning in the error log) when it is
    // more than host[:port]: a scheme, user, path, query or blank inside.
    static QString checkedHost(const QString &host, const QString &settingName);
};
