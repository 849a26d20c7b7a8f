#pragma once

// Inside the station library (and its tests): helpers that the flat
// interface does not offer.

#include "station/tallomirstation.h"

#include <string>

namespace tallomir::station {

// The machine-wide in-use name of a descriptor: "<kind name>_<FNV-1a 64 hex>".
std::string inUseName(const tallomir_station_desc_t &desc);
// A kind-1 descriptor path (UTF-16) as UTF-8, and back.
std::string utf16PathToUtf8(const unsigned char *path, size_t bytes);
void setUtf16Path(tallomir_station_desc_t &desc, const std::string &utf8);
// Current state (TALLOMIR_STATE_*) of an open station.
uint32_t stationState(tallomir_station_t *station);
// Public code of a transport status.
tallomir_err_t publicError(int status);

} // namespace tallomir::station
