/*
 * Packs a remote's hexadecimal ID into the four bytes of its binary form, so "1A2B3C4D" becomes 1A
 * 2B 3C 4D.
 */
#include "model/ivoteconstants.h"

#include "core/tmq7logging.h"

namespace {
unsigned char hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned char>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned char>(c - 'a' + 10);
    // Any other character counts as 0; the caller's check has to catch it beforehand.
    return 0;
}
} // namespace

void IVoteConstants::convertStringyToCharClickerID(const ClickerID &clickerID, unsigned char *bytes, unsigned int size)
{
    if (!bytes)
        return;
    for (unsigned int i = 0; i < 4 && i < size; ++i) {
        const std::size_t pos = std::size_t(i) * 2;
        // Digits past the end of a short ID read as '0': "ABC" gives AB C0 00 00.
        const char high = pos < clickerID.size() ? clickerID[pos] : '0';
        const char low = pos + 1 < clickerID.size() ? clickerID[pos + 1] : '0';
        TMQ7_DEBUG() << "chars:" << high << low;
        bytes[i] = static_cast<unsigned char>((hexDigit(high) << 4) | hexDigit(low));
    }
}
