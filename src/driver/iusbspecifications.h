#pragma once

#include <string>

class IHID;
class WriterBaseLoop;

// One command of the USB command table: its numbers and how its 64-byte
// output report is built and queued for the writer.
class IUSBSpecifications
{
public:
    static constexpr int kReportLength = 64;
    static constexpr unsigned char kMaxDataLength = 60;

    IUSBSpecifications() = default;
    IUSBSpecifications(int commandType, int commandValue, IHID *hid, WriterBaseLoop *writer, std::string description);
    virtual ~IUSBSpecifications() = default;
    IUSBSpecifications(const IUSBSpecifications &) = default;
    IUSBSpecifications &operator=(const IUSBSpecifications &) = default;

    // The report with 60 zero data bytes.
    virtual bool sendCommand();
    // False without a report when the data do not fit.
    virtual bool sendCommand(const unsigned char *data, unsigned char length);
    virtual bool isDataValid(const unsigned char *data, unsigned char length);
    virtual bool isReportValid(const unsigned char *report);
    // Builds the report; queues it only while the transport's raw device is open.
    virtual bool sendReport(const unsigned char *data, unsigned char length);
    // Writes a 64-byte report at once, bypassing the queue.
    virtual bool writeReport(unsigned char *report);
    virtual bool queueReport(unsigned char *report);

    // The output report for the given data (at most 60 bytes are used).
    void buildReport(const unsigned char *data, unsigned char length, unsigned char *report) const;

    int getCommandType() const { return commandType; }
    int getCommandValue() const { return commandValue; }
    const std::string &getDescription() const { return description; }

protected:
    int commandType = 0;
    int commandValue = 0;
    std::string description;
    IHID *transport = nullptr;        // not owned
    WriterBaseLoop *writer = nullptr; // not owned
};
