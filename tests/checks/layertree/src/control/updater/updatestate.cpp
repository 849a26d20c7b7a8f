#include "control/updater/updatestate.h"

void UpdateState::check(const QString &url)
{
    client.get(url, [this](QNetworkReply::NetworkError error) { failed = error != QNetworkReply::NoError; });
}
