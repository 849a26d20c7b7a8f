#pragma once

#include <QString>

// Trust settings of the program's TLS clients. Verification is always on;
// these only add certificate authorities to the system's.
class TlsSettings
{
public:
    // One PEM file of extra CA certificates that every TLS client trusts
    // besides the system store: the environment variable
    // TALLOMIR_EXTRA_CA_FILE, else Security/extraCaFile of global_config.xml;
    // empty when neither names one.
    static QString extraCaFile();
    static const char *environmentVariable();
};
