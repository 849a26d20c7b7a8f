#include "services/cloud/serverpath.h"

#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"

#include <QRegularExpression>

#include <array>

namespace {

const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");
const QString kWs = QStringLiteral("ws://");
const QString kWss = QStringLiteral("wss://");

const QString kV1 = QStringLiteral("/quesla/v1");
const QString kV2 = QStringLiteral("/quesla/v2");
const QString kV3 = QStringLiteral("/quesla/v3");

const QString kSocketTestHost = QStringLiteral("socket.test.tallomir-cloud.invalid:2100");

struct Environment
{
    QString rest;
    QString search;
    QString socket;
};

enum EnvironmentIndex { Local, Development, Qa, Alternate, Beta, Production };

const std::array<Environment, 6> &environments()
{
    static const std::array<Environment, 6> table = {{
        {QStringLiteral("localhost:8080"), QStringLiteral("localhost:8080"), QStringLiteral("localhost:2100")},
        {QStringLiteral("api.dev.tallomir-cloud.invalid"), QStringLiteral("search.dev.tallomir-cloud.invalid"),
         kSocketTestHost},
        {QStringLiteral("api.qa.tallomir-cloud.invalid"), QStringLiteral("search.qa.tallomir-cloud.invalid"),
         kSocketTestHost},
        {QStringLiteral("api.webvoting.tallomir-cloud.invalid"), QStringLiteral("api.webvoting.tallomir-cloud.invalid"),
         kSocketTestHost},
        {QStringLiteral("api.beta.tallomir-cloud.invalid"), QStringLiteral("search.beta.tallomir-cloud.invalid"),
         kSocketTestHost},
        {clsGlobalSettingsXml::builtInWsHost(), clsGlobalSettingsXml::builtInSearchHost(), kSocketTestHost},
    }};
    return table;
}

// The selection; written at start-up on the GUI thread, read afterwards.
QString g_restHost;
bool g_restSecure = true;
QString g_searchHost;
bool g_searchSecure = true;

QString restBase(const QString &path)
{
    if (g_restHost.isEmpty())
        return kHttps + environments()[Production].rest + path;
    return (g_restSecure ? kHttps : kHttp) + g_restHost + path;
}

QString socketBase(const QString &path)
{
    if (g_restHost.isEmpty())
        return kWss + environments()[Production].rest + path;
    return (g_restSecure ? kWss : kWs) + g_restHost + path;
}

QString searchBase(const QString &path)
{
    if (g_searchHost.isEmpty())
        return kHttps + environments()[Production].search + path;
    return (g_searchSecure ? kHttps : kHttp) + g_searchHost + path;
}

} // namespace

ServerPath::ServerPath(TallomirSettings *settings, QObject *parent) : QObject(parent)
{
    clsGlobalSettingsXml::setSettings(settings);
    g_restSecure = clsGlobalSettingsXml::isWsSecure();
    g_restHost = checkedHost(clsGlobalSettingsXml::getWsHost(), QStringLiteral("wsHost"));
    g_searchSecure = clsGlobalSettingsXml::isSearchSecure();
    g_searchHost = checkedHost(clsGlobalSettingsXml::getSearchHost(), QStringLiteral("searchHost"));
}

QString ServerPath::checkedHost(const QString &host, const QString &settingName)
{
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // A name or IPv4 address, or a bracketed IPv6 address, and a port.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9_]([A-Za-z0-9_.-]*[A-Za-z0-9_])?)(:(?<port>[0-9]{1,5}))?$)"));
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (match.hasMatch() &&
        (match.captured(QStringLiteral("port")).isEmpty() || match.captured(QStringLiteral("port")).toInt() <= 65535))
        return trimmed;
    writeErrorLog(QtWarningMsg,
                  QStringLiteral("ServerPath: VORN/%1 \"%2\" is not a host[:port]; the built-in host is used instead")
                      .arg(settingName, trimmed));
    return QString();
}

QString ServerPath::getRestBaseV1()
{
    return restBase(kV1);
}

QString ServerPath::getRestBaseV2()
{
    return restBase(kV2);
}

QString ServerPath::getRestBaseV3()
{
    return restBase(kV3);
}

QString ServerPath::getRestBaseV4()
{
    return restBase(QStringLiteral("/quesla/v4"));
}

QString ServerPath::getRestBaseV6()
{
    return restBase(QStringLiteral("/quesla/v6"));
}

QString ServerPath::getRestBaseV7()
{
    return restBase(QStringLiteral("/quesla/v7"));
}

QString ServerPath::getRestBaseV10()
{
    return restBase(QStringLiteral("/quesla/v10"));
}

QString ServerPath::getSearchBase()
{
    return searchBase(kV1);
}

QString ServerPath::getInstructorRegistrationBase()
{
    QString host = checkedHost(clsGlobalSettingsXml::getInstructorRegistrationHost(),
                               QStringLiteral("instructorRegistrationHost"));
    if (host.isEmpty())
        host = clsGlobalSettingsXml::builtInRegistrationHost();
    return (clsGlobalSettingsXml::isInstructorRegistrationSecure() ? kHttps : kHttp) + host;
}

QString ServerPath::getSocketBaseV1()
{
    return socketBase(kV1);
}

QString ServerPath::getSocketBaseV2()
{
    return socketBase(kV2);
}

QString ServerPath::getSocketBaseV3()
{
    return socketBase(kV3);
}

QString ServerPath::getDefaultRestBaseV1()
{
    return kHttps + environments()[Production].rest + kV1;
}

QString ServerPath::getDefaultRestBaseV2()
{
    return kHttps + environments()[Production].rest + kV2;
}

QString ServerPath::getDefaultRestBaseV3()
{
    return kHttps + environments()[Production].rest + kV3;
}

QString ServerPath::getDefaultSearchBaseV1()
{
    return kHttps + environments()[Production].search + kV1;
}

QString ServerPath::getDefaultSearchBaseV2()
{
    return kHttps + environments()[Production].search + kV2;
}

QString ServerPath::getDefaultSearchBaseV3()
{
    return kHttps + environments()[Production].search + kV3;
}

QString ServerPath::currentRestHost()
{
    return g_restHost.isEmpty() ? environments()[Production].rest : g_restHost;
}

QString ServerPath::currentSearchHost()
{
    return g_searchHost.isEmpty() ? environments()[Production].search : g_searchHost;
}

QString ServerPath::socketHostForRestHost()
{
    if (g_restHost.isEmpty())
        return kSocketTestHost;
    for (const Environment &environment : environments()) {
        if (environment.rest == g_restHost)
            return environment.socket;
    }
    return kSocketTestHost;
}

bool ServerPath::isRestSecure()
{
    return g_restSecure;
}

bool ServerPath::isSearchSecure()
{
    return g_searchSecure;
}

QString ServerPath::getUuidConstant1()
{
    return QStringLiteral("00000000-0000-4000-8000-000000000001");
}

QString ServerPath::getUuidConstant2()
{
    return QStringLiteral("00000000-0000-4000-8000-000000000002");
}

void ServerPath::useLocalRestHost(bool secure)
{
    setRestHost(environments()[Local].rest, secure);
}

void ServerPath::useDevelopmentRestHost(bool secure)
{
    setRestHost(environments()[Development].rest, secure);
}

void ServerPath::useQaRestHost(bool secure)
{
    setRestHost(environments()[Qa].rest, secure);
}

void ServerPath::useAlternateRestHost(bool secure)
{
    setRestHost(environments()[Alternate].rest, secure);
}

void ServerPath::useBetaRestHost(bool secure)
{
    setRestHost(environments()[Beta].rest, secure);
}

void ServerPath::useProductionRestHost(bool secure)
{
    setRestHost(environments()[Production].rest, secure);
}

void ServerPath::setRestHost(const QString &host, bool secure)
{
    g_restHost = checkedHost(host, QStringLiteral("wsHost"));
    g_restSecure = secure;
}

void ServerPath::clearRestHost()
{
    g_restHost.clear();
}

void ServerPath::useLocalSearchHost(bool secure)
{
    setSearchHost(environments()[Local].search, secure);
}

void ServerPath::useDevelopmentSearchHost(bool secure)
{
    setSearchHost(environments()[Development].search, secure);
}

void ServerPath::useQaSearchHost(bool secure)
{
    setSearchHost(environments()[Qa].search, secure);
}

void ServerPath::useAlternateSearchHost(bool secure)
{
    setSearchHost(environments()[Alternate].search, secure);
}

void ServerPath::useBetaSearchHost(bool secure)
{
    setSearchHost(environments()[Beta].search, secure);
}

void ServerPath::useProductionSearchHost(bool secure)
{
    setSearchHost(environments()[Production].search, secure);
}

void ServerPath::setSearchHost(const QString &host, bool secure)
{
    g_searchHost = checkedHost(host, QStringLiteral("searchHost"));
    g_searchSecure = secure;
}

void ServerPath::clearSearchHost()
{
    g_searchHost.clear();
}
