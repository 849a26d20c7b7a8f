#pragma once

#include <QString>

// The web-voting service settings of the WebVoting section of
// global_config.xml, and the keys of the web-voting secrets in the protected
// store. A blank or missing element stands for its built-in value.
class WebVotingSettings
{
public:
    // The service's host, and its endpoint: https://<host>/webservice/webvoting.asmx.
    static QString serviceHost();
    static QString endpointUrl();
    static QString serviceNamespace();
    static QString serviceUser();
    // The service account's password: the protected store's, else this run's
    // value, else what the file still holds (no keyring took it yet); empty
    // when there is none.
    static QString servicePassword();

    // Start-up: moves a password an administrator entered in the file into the
    // protected store, then empties the element (atomic rewrite), only once
    // the store took it. Without a reachable keyring the value serves this run
    // and the file stays as it is. Returns true when the file no longer holds
    // a password (also when it held none).
    static bool moveServicePasswordToStore();

    // Keys of the protected store.
    static QString instructorPasswordKey();
    static QString servicePasswordKey();
};
