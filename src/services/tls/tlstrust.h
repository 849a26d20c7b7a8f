#pragma once

#include <string>

namespace tallomir {

// Adds the certificates of the extra CA file (TlsSettings::extraCaFile) to
// the CA list of Qt's default TLS configuration, the system's kept.
// Verification stays on. Returns false when a file is named but gives no
// certificate; true otherwise. A named file that is missing, cannot be read
// or holds no certificate writes one warning line in errorlog.txt naming it
// (once per file and fault in a run).
bool applyExtraCaToQt();

// The extra CA file for gSOAP's client context: empty when none is named,
// or when the named file cannot be read (reported as above).
std::string extraCaFileForSoap();

// Where the system keeps its trusted certificates (hashed directory).
constexpr const char *kSystemCaPath = "/etc/ssl/certs";

} // namespace tallomir
