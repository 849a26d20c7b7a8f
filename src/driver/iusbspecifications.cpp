/*
 * Turns a command's type and value plus at most 60 data bytes into a 64-byte report and hands it
 * to the writer. Both sendCommand() overloads end in sendReport(), which builds the report and
 * queues it; writeReport() goes straight to the transport.
 */
#include "driver/iusbspecifications.h"

#include "driver/ihid.h"
#include "driver/writerbaseloop.h"

#include <algorithm>
#include <cstring>

IUSBSpecifications::IUSBSpecifications(int type, int value, IHID *hid, WriterBaseLoop *writerLoop, std::string text)
    : commandType(type), commandValue(value), description(std::move(text)), transport(hid), writer(writerLoop)
{}

bool IUSBSpecifications::sendCommand()
{
    const unsigned char zeros[kMaxDataLength] = {};
    return sendReport(zeros, kMaxDataLength);
}

bool IUSBSpecifications::sendCommand(const unsigned char *data, unsigned char length)
{
    // A length of 60 passes and 61 is refused here; buildReport() alone would cut the data to 60
    // without telling the caller.
    if (!isDataValid(data, length))
        return false;
    return sendReport(data, length);
}

bool IUSBSpecifications::isDataValid(const unsigned char *, unsigned char length)
{
    return length <= kMaxDataLength;
}

bool IUSBSpecifications::isReportValid(const unsigned char *)
{
    return true;
}

void IUSBSpecifications::buildReport(const unsigned char *data, unsigned char length, unsigned char *report) const
{
    // Clearing first keeps byte 0 and all bytes behind the data zero. Type 1, value 24 gives 0, 1,
    // 24, then the data from byte 3.
    std::memset(report, 0, kReportLength);
    report[1] = static_cast<unsigned char>(commandType & 0xFF);
    report[2] = static_cast<unsigned char>(commandValue & 0xFF);
    if (data)
        std::memcpy(report + 3, data, std::min<size_t>(length, kMaxDataLength));
}

bool IUSBSpecifications::sendReport(const unsigned char *data, unsigned char length)
{
    unsigned char report[kReportLength];
    buildReport(data, length, report);
    if (!transport || !transport->isDeviceOpen())
        return false;
    return queueReport(report);
}

bool IUSBSpecifications::writeReport(unsigned char *report)
{
    return transport && transport->writeDevice(report);
}

bool IUSBSpecifications::queueReport(unsigned char *report)
{
    return writer && writer->addCommand(report);
}
