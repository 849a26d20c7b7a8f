#pragma once

#include <string>

// Base64 with the standard alphabet and "=" padding, no line breaks. Used for
// the stored forms of sign-in values and by the service clients.
std::string base64Encode(const unsigned char *bytes, unsigned int length);
// All bytes of the string, embedded zero bytes included.
std::string base64Encode(const std::string &bytes);
// Decodes up to the end of the text, the first "=" or the first character
// outside the alphabet, whichever comes first; the rest is ignored without a
// report. A single character left over at the end gives nothing.
std::string base64Decode(const std::string &text);
