#pragma once

#include <string>

class IHID;
class IUSBSpecifications;
class WriterBaseLoop;

// A table of the base's USB commands, keyed by command type and value.
class ISpecificationCollection
{
public:
    ISpecificationCollection(IHID *hid, WriterBaseLoop *writer) : transport(hid), writer(writer) {}
    virtual ~ISpecificationCollection() = default;
    ISpecificationCollection(const ISpecificationCollection &) = delete;
    ISpecificationCollection &operator=(const ISpecificationCollection &) = delete;

    // The entry of (type, value), or null with a debug line. The pointer
    // stays valid as long as the table.
    virtual IUSBSpecifications *Command(int commandType, int commandValue) = 0;

    IHID *getTransport() const { return transport; }
    WriterBaseLoop *getWriter() const { return writer; }
    int getSpecificationDocumentNumber() const { return specificationDocumentNumber; }

protected:
    int specificationDocumentNumber = 0;
    int secondSpecificationNumber = 0;
    IHID *transport;        // not owned
    WriterBaseLoop *writer; // not owned
};
