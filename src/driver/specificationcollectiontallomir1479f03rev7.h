#pragma once

#include "driver/ispecificationcollection.h"
#include "driver/iusbspecifications.h"

#include <map>
#include <string>

// The command table of the kind-0 base. Read-only after construction.
class SpecificationCollectionTallomir1479F03Rev7 : public ISpecificationCollection
{
public:
    SpecificationCollectionTallomir1479F03Rev7(IHID *hid, WriterBaseLoop *writer);

    // Key type * 255 + value: (2, 0) meets the entry of (1, 255).
    IUSBSpecifications *Command(int commandType, int commandValue) override;

    size_t size() const { return m_commands.size(); }

    // The remotes' welcome code of each character: 0x80 + its position in
    // " 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-+=?_", 0x80 for anything not in
    // it. out holds one byte per character. Returns true.
    static bool convertStdStringToChar(const std::string &text, unsigned char *out);

    static int key(int commandType, int commandValue) { return commandType * 255 + commandValue; }

private:
    void registerCommand(int commandType, int commandValue, std::string description);

    std::map<int, IUSBSpecifications> m_commands;
};

// The value 0..15 of one hexadecimal digit; 0 with a debug line for any
// other character.
unsigned char convertHexAsciiToChar(unsigned char digit);
