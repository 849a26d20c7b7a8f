#include "driver/specificationcollectiontallomir1479f03rev7.h"

#include "core/tmq7logging.h"

#include <cstring>

SpecificationCollectionTallomir1479F03Rev7::SpecificationCollectionTallomir1479F03Rev7(IHID *hid,
                                                                                       WriterBaseLoop *writerLoop)
    : ISpecificationCollection(hid, writerLoop)
{
    specificationDocumentNumber = 775;
    secondSpecificationNumber = 8;

    registerCommand(1, 16, "Set frequencies for communication with remote units");
    registerCommand(1, 17, "");
    registerCommand(1, 18, "Stop vote");
    registerCommand(1, 21, "");
    registerCommand(1, 22, "");
    registerCommand(1, 23, "");
    registerCommand(1, 25, "");
    registerCommand(1, 30, "");
    registerCommand(1, 31, "");
    registerCommand(1, 32, "");
    registerCommand(1, 33, "");
    registerCommand(1, 34, "");
    registerCommand(1, 35, "");
    registerCommand(1, 36, "");
    registerCommand(1, 37, "");
    registerCommand(1, 19, "");
    registerCommand(1, 20, "");
    registerCommand(1, 24, "");
    registerCommand(1, 41, "");
    registerCommand(1, 42, "");
    registerCommand(1, 45, "");
    registerCommand(1, 46, "");
    registerCommand(1, 48, "");
    registerCommand(1, 24, "");
    registerCommand(1, 50, "");
    registerCommand(1, 255, "");
}

void SpecificationCollectionTallomir1479F03Rev7::registerCommand(int commandType, int commandValue,
                                                                 std::string description)
{
    m_commands[key(commandType, commandValue)] =
        IUSBSpecifications(commandType, commandValue, transport, writer, std::move(description));
}

IUSBSpecifications *SpecificationCollectionTallomir1479F03Rev7::Command(int commandType, int commandValue)
{
    const int k = key(commandType, commandValue);
    auto it = m_commands.find(k);
    if (it == m_commands.end()) {
        TMQ7_DEBUG() << "Command not found: commandType = " << commandType << "  commandValue = " << commandValue
                     << "  (key = " << k << ")";
        return nullptr;
    }
    return &it->second;
}

bool SpecificationCollectionTallomir1479F03Rev7::convertStdStringToChar(const std::string &text, unsigned char *out)
{
    static const char alphabet[] = " 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-+=?_";
    TMQ7_DEBUG() << "Going to parse welcome string:" << QString::fromStdString(text);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char *found = c != '\0' ? std::strchr(alphabet, c) : nullptr;
        const int position = found ? int(found - alphabet) : 0;
        out[i] = static_cast<unsigned char>(0x80 + position);
        TMQ7_DEBUG() << "Char for Welcome Message:" << (position > 0 ? QChar(c) : QChar(' '));
    }
    return true;
}

unsigned char convertHexAsciiToChar(unsigned char digit)
{
    if (digit >= '0' && digit <= '9')
        return static_cast<unsigned char>(digit - '0');
    if (digit >= 'A' && digit <= 'F')
        return static_cast<unsigned char>(digit - 'A' + 10);
    if (digit >= 'a' && digit <= 'f')
        return static_cast<unsigned char>(digit - 'a' + 10);
    TMQ7_DEBUG() << "Invalid digit in convertHexAsciiToChar" << int(digit);
    return 0;
}
