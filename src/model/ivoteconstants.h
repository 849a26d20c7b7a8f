#pragma once

#include <string>

// A remote's ID as a vote source delivers it (8 upper-case hexadecimal digits
// for a radio remote, up to 36 characters for web and cloud voters).
using ClickerID = std::string;

// Vote modes and the one helper the base-station protocol needs.
class IVoteConstants
{
public:
    enum VoteMode : int {
        MultipleChoice = 102,
        Numeric = 103,
        ShortAnswer = 104,
        SelfPaced = 106,
        LongAnswer = 107,
    };

    // Turns the first eight hexadecimal digits of the ID into four bytes, two
    // digits per byte, the first digit the high half. The caller provides
    // `size` (at least 4) bytes and has checked that the digits are hexadecimal.
    static void convertStringyToCharClickerID(const ClickerID &clickerID, unsigned char *bytes, unsigned int size);
};
