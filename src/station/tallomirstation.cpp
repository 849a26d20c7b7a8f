/*
 * Implements the C interface of a base station: listing, opening and closing, the login, voting
 * and quiz states, and the configuration. A handle owns an in-use lock and one transport, and its
 * kind decides which of two command sets each operation speaks. Operations that talk to the base
 * start with a Prologue, which holds the handle's lock to the end and fails if the link is down.
 * They check their arguments, send commands one after another, and move the recorded state only
 * after the needed commands succeeded. Transport statuses become public error codes on the way
 * out.
 */
#include "station/tallomirstation.h"

#include "platform/hiddevice.h"
#include "platform/inuselock.h"
#include "platform/serialdiscovery.h"
#include "platform/tick.h"
#include "station/stationinternal.h"
#include "station/stationtransports.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

using namespace tallomir::station;
namespace platform = tallomir::platform;

// The handle behind the C interface. Members are destroyed in reverse order, so on delete the
// transport goes before the in-use lock, and the device is let go before another opener can claim
// it.
struct tallomir_station_t
{
    std::unique_ptr<platform::InUseLock> inUse;
    // Recursive, so a thread already inside an operation can call another function that takes it.
    std::recursive_mutex lock;
    uint32_t kind = 0;
    uint32_t state = TALLOMIR_STATE_IDLE;
    // The state a vote or quiz was entered from. It is set on entry, read when leaving, and put
    // back to idle afterwards.
    uint32_t previous = TALLOMIR_STATE_IDLE;
    tallomir_event_cb callback = nullptr;
    void *context = nullptr;
    std::unique_ptr<Transport> transport;
    // The last texts written through this handle. For kind 0 config_get answers from these copies
    // and does not ask the base, so a text not yet set here has no value. The arrays hold 16 or 8
    // characters and a terminator.
    bool line1Set = false;
    char line1[17] = {};
    bool line2Set = false;
    char line2[17] = {};
    bool welcomeSet = false;
    char welcome[9] = {};

    Kind0Transport *kind0()
    {
        // The cast holds because openStation picks the transport class from the same kind. Callers
        // use the null result as the test for which command set to speak.
        return kind == TALLOMIR_KIND_2 ? static_cast<Kind0Transport *>(transport.get()) : nullptr;
    }
    Ghz24Transport *ghz24()
    {
        return kind == TALLOMIR_KIND_24GHZ_SER || kind == TALLOMIR_KIND_24GHZ_HID
                   ? static_cast<Ghz24Transport *>(transport.get())
                   : nullptr;
    }
};

namespace {

// Indexed by the kind number, so the order must follow the kind values. The names are part of the
// in-use lock's name; changing one would stop the lock from matching that of a program using the
// old name.
const char *const kKindNames[] = {"tallomir_2", "tallomir_24ghz_ser", "tallomir_24ghz_hid"};
// A character's position here is its code on the wire, so the order must not change. The blank is
// 0, '1' is 1, '0' is 10 and 'A' is 11.
const char kWelcomeAlphabet[] = " 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-+=?_";

tallomir_result_t success()
{
    return tallomir_result_t{1, TALLOMIR_ERR_NONE, 0};
}

tallomir_result_t failure(tallomir_err_t error, int64_t index = 0)
{
    // The index tells the caller which configuration entry failed; other operations leave it at 0.
    return tallomir_result_t{0, error, index};
}

tallomir_result_t fromStatus(int status, int64_t index = 0)
{
    return status == ST_OK ? success() : failure(publicError(status), index);
}

bool validId(const uint8_t *id)
{
    // The fourth byte is the XOR of the first three: 12 34 56 (hex) needs 70.
    return static_cast<uint8_t>(id[0] ^ id[1] ^ id[2]) == id[3];
}

bool isRoomLetter(char c)
{
    return c >= 'A' && c <= 'D';
}

// Narrow path of at most 255 characters.
std::string narrowPath(const tallomir_station_desc_t &desc)
{
    const char *p = reinterpret_cast<const char *>(desc.path);
    return std::string(p, strnlen(p, 255));
}

void listAppend(tallomir_station_list_t **head, tallomir_station_list_t **tail, uint32_t kind,
                const tallomir_station_desc_t &desc)
{
    // Zeroed memory leaves next null, which ends the list. The entry comes from calloc because
    // tallomir_station_list_free releases it with free. If memory runs out this one entry is left
    // out and the list stays usable.
    auto *entry = static_cast<tallomir_station_list_t *>(std::calloc(1, sizeof(tallomir_station_list_t)));
    if (!entry)
        return;
    entry->format = 1;
    entry->kind = kind;
    entry->desc = desc;
    if (*tail)
        (*tail)->next = entry;
    else
        *head = entry;
    *tail = entry;
}

tallomir_station_desc_t narrowDesc(uint32_t kind, const std::string &path)
{
    tallomir_station_desc_t d;
    std::memset(&d, 0, sizeof d);
    d.format = 1;
    d.kind = kind;
    // Copies at most 255 bytes, the same limit narrowPath uses when the description comes back to
    // be opened.
    std::memcpy(d.path, path.data(), std::min<size_t>(path.size(), 255));
    return d;
}

// The common start of every state, configuration, scan and firmware
// operation: the station's lock, and a lost station fails with IO.
struct Prologue
{
    explicit Prologue(tallomir_station_t *s) : station(s)
    {
        if (!s)
            return;
        // Held until the Prologue goes out of scope, so the several commands of one operation are
        // not mixed with those of another thread's operation on the same station.
        s->lock.lock();
        locked = true;
        // Read once, after the lock is held. A link lost later in the operation shows up as the
        // status of the next command.
        connected = s->transport && s->transport->isConnected();
    }
    ~Prologue()
    {
        if (locked)
            station->lock.unlock();
    }
    bool ok() const { return station && connected; }
    // A null handle is the caller's mistake and gives INVALID_PARAM; a handle whose link is down
    // gives IO.
    tallomir_result_t fail() const { return failure(station ? TALLOMIR_ERR_IO : TALLOMIR_ERR_INVALID_PARAM); }
    tallomir_station_t *station;
    bool locked = false;
    bool connected = false;
};

bool keyIs(const tallomir_config_entry_t &e, const char *key)
{
    // The bound covers a key that fills its whole field without a terminator.
    return std::strncmp(e.key, key, TALLOMIR_CONFIG_TEXT) == 0;
}

size_t valueLength(const tallomir_config_entry_t &e)
{
    return strnlen(e.value, TALLOMIR_CONFIG_TEXT);
}

// The positions are used as numbers by the switches in config_get and config_set and by the at
// array: 0 roomcode, 1 fixroom, 2 welcome, 3 line1, 4 line2. Reordering means changing all of
// them.
const char *const kKeys[] = {"roomcode", "fixroom", "welcome", "line1", "line2"};

int keyIndex(const tallomir_config_entry_t &e)
{
    for (int k = 0; k < 5; ++k)
        if (keyIs(e, kKeys[k]))
            return k;
    return -1;
}

// Index of the later entry of the first duplicate pair, or -1.
int64_t duplicateKey(const tallomir_config_entry_t *entries, uint32_t count)
{
    // Starting at 1 means that a count of 0 never touches entries, which may then be null. The
    // keys line1, welcome, line1 give 2. Unknown keys are compared too, so two equal ones are also
    // a duplicate.
    for (uint32_t j = 1; j < count; ++j)
        for (uint32_t i = 0; i < j; ++i)
            if (std::strncmp(entries[i].key, entries[j].key, TALLOMIR_CONFIG_TEXT) == 0)
                return j;
    return -1;
}

void setValue(tallomir_config_entry_t &e, const char *text, size_t length)
{
    // Clearing the field first and copying at most one byte less than its size keeps the value
    // terminated. A length of 0 gives an empty text that is still marked valid.
    std::memset(e.value, 0, sizeof e.value);
    std::memcpy(e.value, text, std::min<size_t>(length, TALLOMIR_CONFIG_TEXT - 1));
    e.valid = TALLOMIR_CONFIG_VALID;
}

uint8_t packRoom(const char *letters)
{
    // Puts each letter in four bits, 'A' as 0xA up to 'D' as 0xD, so "BC" becomes 0xBC. No pair of
    // room letters gives 0, which leaves 0 free to mean no fixed room.
    return static_cast<uint8_t>(((letters[0] - 0x37) << 4) | ((letters[1] - 0x37) & 0x0F));
}

} // namespace

// ---- internal helpers ---------------------------------------------------

namespace tallomir::station {

std::string inUseName(const tallomir_station_desc_t &desc)
{
    // A 64-bit FNV-1a hash of the path gives a name of fixed length, whatever characters the path
    // holds. The same device must give the same name each time, or two openers would not see each
    // other.
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](uint8_t b) {
        h ^= b;
        h *= 0x100000001B3ull;
    };
    // Serial paths are UTF-16, where an ASCII letter has a zero high byte, so only a pair of zero
    // bytes ends the path. Stopping at the first zero byte would hash just one letter and make
    // most ports look alike.
    if (desc.kind == TALLOMIR_KIND_24GHZ_SER) {
        for (size_t i = 0; i + 1 < TALLOMIR_PATH_BYTES; i += 2) {
            if (desc.path[i] == 0 && desc.path[i + 1] == 0)
                break;
            mix(desc.path[i]);
            mix(desc.path[i + 1]);
        }
    } else {
        for (size_t i = 0; i < TALLOMIR_PATH_BYTES && desc.path[i]; ++i)
            mix(desc.path[i]);
    }
    // The kind is part of the name, so equal paths of different kinds do not collide. The test
    // keeps the index inside the three names.
    const char *name = desc.kind <= 2 ? kKindNames[desc.kind] : "tallomir";
    char text[100];
    std::snprintf(text, sizeof text, "%s_%08X%08X", name, static_cast<unsigned>(h >> 32),
                  static_cast<unsigned>(h & 0xFFFFFFFFu));
    return text;
}

std::string utf16PathToUtf8(const unsigned char *path, size_t bytes)
{
    std::string out;
    // Takes little-endian units, at most 255 of them, and needs both bytes of a unit to be inside
    // the buffer.
    for (size_t i = 0; i + 1 < bytes && i < 2 * 255; i += 2) {
        uint32_t u = path[i] | (uint32_t(path[i + 1]) << 8);
        if (u == 0)
            break;
        // A high surrogate followed by a low one is joined into one code point, and the extra step
        // skips the second unit. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate
        // without its partner goes on as it is and takes the three-byte form below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes) {
            uint32_t lo = path[i + 2] | (uint32_t(path[i + 3]) << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            // The lead byte carries the top bits and each following byte six more: 0xE9 becomes C3
            // A9.
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (u >> 18)));
            out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

void setUtf16Path(tallomir_station_desc_t &desc, const std::string &utf8)
{
    // The unwritten rest stays zero, and that ends the path for the readers above.
    std::memset(desc.path, 0, sizeof desc.path);
    size_t units = 0;
    auto put = [&](uint32_t u) {
        // At most 255 units are stored, matching what utf16PathToUtf8 reads back; longer paths are
        // cut.
        if (units >= 255)
            return;
        desc.path[2 * units] = static_cast<unsigned char>(u & 0xFF);
        desc.path[2 * units + 1] = static_cast<unsigned char>(u >> 8);
        ++units;
    };
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t u = c;
        size_t extra = 0;
        // The lead byte tells how many bytes follow and which of its own bits count. The tests run
        // from the largest down, since a byte of 0xF0 or more also passes the smaller ones.
        if (c >= 0xF0) {
            u = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            u = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            u = c & 0x1F;
            extra = 1;
        }
        ++i;
        // Each following byte adds six bits. The size test stops a sequence cut off by the end of
        // the string from reading past it.
        for (size_t k = 0; k < extra && i < utf8.size(); ++k, ++i)
            u = (u << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        if (u >= 0x10000) {
            // A surrogate pair needs two units. With 254 already used the path ends here, so that
            // half a pair is not stored.
            if (units + 2 > 255)
                break;
            // The reverse of the joining in utf16PathToUtf8: 0x1F600 leaves 0xF600, whose top ten
            // bits give D83D and whose low ten bits give DE00.
            u -= 0x10000;
            put(0xD800 + (u >> 10));
            put(0xDC00 + (u & 0x3FF));
        } else {
            put(u);
        }
    }
}

uint32_t stationState(tallomir_station_t *station)
{
    if (!station)
        return TALLOMIR_STATE_IDLE;
    // Waits for a running operation, so the answer is a settled state and not one from the middle
    // of a change.
    std::lock_guard<std::recursive_mutex> g(station->lock);
    return station->state;
}

tallomir_err_t publicError(int status)
{
    // Indexed by transport status, so the order must follow the Status enum. A busy link comes out
    // as DATA_ALLOC, a locked room as STATE_CONFLICT and a fixed room as DATA_CONFLICT. Index 11
    // has an entry here but no name in that enum.
    static const tallomir_err_t kMap[] = {TALLOMIR_ERR_NONE,
                                          TALLOMIR_ERR_IO,
                                          TALLOMIR_ERR_TIMEOUT,
                                          TALLOMIR_ERR_IO,
                                          TALLOMIR_ERR_INVALID_PARAM,
                                          TALLOMIR_ERR_DATA_ALLOC,
                                          TALLOMIR_ERR_DEVICE_NOT_FOUND,
                                          TALLOMIR_ERR_IO,
                                          TALLOMIR_ERR_CMD_NAK,
                                          TALLOMIR_ERR_STATE_CONFLICT,
                                          TALLOMIR_ERR_DATA_CONFLICT,
                                          TALLOMIR_ERR_DEVICE_IN_USE};
    if (status < 0 || status > 11)
        return TALLOMIR_ERR_IO;
    return kMap[status];
}

} // namespace tallomir::station

// ---- list, open, close --------------------------------------------------

namespace {

// One of callback and batched is set (or neither).
tallomir_result_t openStation(tallomir_station_desc_t desc, tallomir_event_cb callback, tallomir_events_cb batched,
                              void *context, tallomir_station_t **out)
{
    // Set before any check, so the caller finds null after every failure that had somewhere to
    // write it.
    if (out)
        *out = nullptr;
    if (!out || desc.kind > 2)
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    try {
        // Claimed before the device is touched; a second opener of the same path fails here
        // without disturbing the first one's link.
        auto inUse = platform::InUseLock::tryAcquire(inUseName(desc));
        if (!inUse)
            return failure(TALLOMIR_ERR_DEVICE_IN_USE);
        auto *station = new (std::nothrow) tallomir_station_t;
        if (!station)
            return failure(TALLOMIR_ERR_DATA_ALLOC);
        station->inUse = std::move(inUse);
        station->kind = desc.kind;
        station->callback = callback;
        station->context = context;

        std::string path;
        // Only the serial kind carries its path as UTF-16; both HID kinds use a narrow one.
        if (desc.kind == TALLOMIR_KIND_24GHZ_SER) {
            station->transport = std::make_unique<Ghz24Transport>(Ghz24Transport::SerialLinkType);
            path = utf16PathToUtf8(desc.path, sizeof desc.path);
        } else if (desc.kind == TALLOMIR_KIND_24GHZ_HID) {
            station->transport = std::make_unique<Ghz24Transport>(Ghz24Transport::HidLinkType);
            path = narrowPath(desc);
        } else {
            station->transport = std::make_unique<Kind0Transport>();
            path = narrowPath(desc);
        }
        // Must come before open: the reader can report events during the handshake, and with no
        // callback bound they would be dropped.
        if (batched)
            station->transport->bindBatched(station, batched, context);
        else
            station->transport->bind(station, callback, context);
        const int st = station->transport->open(path);
        if (st != ST_OK) {
            // Deleting the station also releases the in-use lock, so the caller can try the same
            // device again straight away.
            delete station;
            return failure(publicError(st));
        }
        *out = station;
        return success();
    } catch (const std::bad_alloc &) {
        return failure(TALLOMIR_ERR_DATA_ALLOC);
    }
}

} // namespace

extern "C" {

tallomir_station_list_t *tallomir_station_list_get(void)
{
    // The list holds kind 0 first, then serial, then the 24 GHz HID bases, each in the order it
    // was found. With no device, head stays null, which is the empty list.
    tallomir_station_list_t *head = nullptr;
    tallomir_station_list_t *tail = nullptr;
    try {
        for (const auto &path : platform::hidEnumerate(platform::kBaseVendor, platform::kKind0Product))
            listAppend(&head, &tail, TALLOMIR_KIND_2, narrowDesc(TALLOMIR_KIND_2, path));
        for (const auto &path : platform::serialBasePaths()) {
            tallomir_station_desc_t d;
            std::memset(&d, 0, sizeof d);
            d.format = 1;
            d.kind = TALLOMIR_KIND_24GHZ_SER;
            // Stored as UTF-16 because openStation converts the path back from that form for this
            // kind.
            setUtf16Path(d, path);
            listAppend(&head, &tail, TALLOMIR_KIND_24GHZ_SER, d);
        }
        for (const auto &path : platform::hidEnumerate(platform::kBaseVendor, platform::kHid24Product))
            listAppend(&head, &tail, TALLOMIR_KIND_24GHZ_HID, narrowDesc(TALLOMIR_KIND_24GHZ_HID, path));
    } catch (...) {
        // Enumeration failures give what was found so far.
    }
    return head;
}

void tallomir_station_list_free(tallomir_station_list_t *list)
{
    while (list) {
        // Read before the entry is freed, since the entry holds the link to the next one.
        tallomir_station_list_t *next = list->next;
        std::free(list);
        list = next;
    }
}

tallomir_result_t tallomir_station_open(tallomir_station_desc_t desc, tallomir_event_cb callback, void *context,
                                        tallomir_station_t **out)
{
    return openStation(desc, callback, nullptr, context, out);
}

tallomir_result_t tallomir_station_open_batched(tallomir_station_desc_t desc, tallomir_events_cb callback,
                                                void *context, tallomir_station_t **out)
{
    return openStation(desc, nullptr, callback, context, out);
}

tallomir_result_t tallomir_station_close(tallomir_station_t *station)
{
    if (!station)
        return success();
    {
        // Waits for an operation in progress, then sends the stop handshake. The inner block ends
        // the guard before the station, which contains the mutex, is deleted.
        std::lock_guard<std::recursive_mutex> g(station->lock);
        if (station->transport)
            station->transport->close();
    }
    // The transport goes first: once the in-use lock is released another opener may claim the
    // device, and it must be closed by then.
    station->transport.reset();
    station->inUse.reset();
    delete station;
    return success();
}

bool tallomir_station_is_connected(tallomir_station_t *station)
{
    if (!station)
        return false;
    // Not under the station's lock: an operation holds it through its reply
    // wait, and a reader asking between two reads must not wait that out.
    // The transport lives as long as the handle, and its link state is atomic.
    return station->transport && station->transport->isConnected();
}

// ---- states -------------------------------------------------------------

tallomir_result_t tallomir_state_enter_login(tallomir_station_t *station, const uint8_t *remoteId)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    // A second login is refused, even with another ID; the caller has to exit login first.
    if (station->state != TALLOMIR_STATE_IDLE)
        return failure(TALLOMIR_ERR_STATE_CONFLICT);
    // A null ID is allowed and means login without an instructor.
    if (remoteId && !validId(remoteId))
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    int st;
    // The decoder learns the instructor before the command goes out.
    station->transport->decoder.setInstructor(remoteId);
    if (auto *t = station->kind0()) {
        // Kind 0 writes "no instructor" as three zero bytes, while the 24 GHz bases use three 0xFF
        // bytes. The check byte of the ID is not sent to either.
        const uint8_t id[3] = {remoteId ? remoteId[0] : uint8_t(0), remoteId ? remoteId[1] : uint8_t(0),
                               remoteId ? remoteId[2] : uint8_t(0)};
        st = t->command(0x1E, id, 3, true);
        if (st == ST_OK)
            st = t->command(0x16, nullptr, 0, true);
    } else {
        auto *g = station->ghz24();
        const uint8_t id[3] = {remoteId ? remoteId[0] : uint8_t(0xFF), remoteId ? remoteId[1] : uint8_t(0xFF),
                               remoteId ? remoteId[2] : uint8_t(0xFF)};
        const uint8_t login = 0x40;
        // The ID is sent before the mode change, so the base knows the instructor when login
        // begins.
        st = g->command(0x14, id, 3);
        if (st == ST_OK)
            st = g->command(0x10, &login, 1);
    }
    if (st != ST_OK)
        return fromStatus(st);
    // Reached only when both commands were accepted; after a failure the recorded state is still
    // idle.
    station->state = TALLOMIR_STATE_LOGIN;
    return success();
}

tallomir_result_t tallomir_state_exit_login(tallomir_station_t *station)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    // Leaving a login that is not active succeeds without sending anything.
    if (station->state == TALLOMIR_STATE_IDLE)
        return success();
    if (station->state != TALLOMIR_STATE_LOGIN)
        return failure(TALLOMIR_ERR_STATE_CONFLICT);
    int st;
    if (auto *t = station->kind0()) {
        st = t->command(0x12, nullptr, 0, true);
        if (st == ST_OK) {
            static const uint8_t kNone[3] = {0, 0, 0};
            // Clears the instructor in the base. The result is dropped because the base has
            // already accepted leaving login, and that decides the outcome.
            t->command(0x1E, kNone, 3, true);
        }
    } else {
        auto *g = station->ghz24();
        const uint8_t idle = 0x00;
        st = g->command(0x10, &idle, 1);
        if (st == ST_OK) {
            static const uint8_t kNone[3] = {0xFF, 0xFF, 0xFF};
            g->command(0x14, kNone, 3);
        }
    }
    if (st != ST_OK)
        return fromStatus(st);
    // Done after the base has left login, so instructor input is still recognised until then and
    // stays so if the command fails.
    station->transport->decoder.setInstructor(nullptr);
    station->state = TALLOMIR_STATE_IDLE;
    return success();
}

tallomir_result_t tallomir_state_enter_voting(tallomir_station_t *station, uint8_t mode)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (station->state != TALLOMIR_STATE_IDLE && station->state != TALLOMIR_STATE_LOGIN)
        return failure(TALLOMIR_ERR_STATE_CONFLICT);
    int st;
    if (auto *t = station->kind0()) {
        // Kind 0 has three voting modes; the 24 GHz bases take mode 0 only.
        if (mode > 2)
            return failure(TALLOMIR_ERR_INVALID_PARAM);
        // Modes 0, 1 and 2 become 0x66, 0x67 and 0x68.
        const uint8_t params[3] = {static_cast<uint8_t>(0x66 + mode), 0, 0};
        // The mode is set first, and 0x11 starts it only if the base accepted the setting.
        st = t->command(0x19, params, 3, true);
        if (st == ST_OK)
            st = t->command(0x11, nullptr, 0, true);
    } else {
        if (mode != 0)
            return failure(TALLOMIR_ERR_INVALID_PARAM);
        const uint8_t voting = 0x80;
        st = station->ghz24()->command(0x10, &voting, 1);
    }
    if (st != ST_OK)
        return fromStatus(st);
    // Kept so that leaving the vote can return to login if it began there. It is set after
    // success, so a failed attempt changes neither field.
    station->previous = station->state;
    station->state = TALLOMIR_STATE_VOTING;
    return success();
}

namespace {

// Kind 0: end a vote or quiz and return to the state before it.
int kind0EndMode(tallomir_station_t *station)
{
    // If this is refused the base is taken to be still in its mode, and nothing more is sent.
    auto *t = station->kind0();
    int st = t->command(0x12, nullptr, 0, true);
    if (st != ST_OK)
        return st;
    static const uint8_t kLeave[3] = {0x66, 0, 0};
    // The result is dropped: the vote or quiz has already ended.
    t->command(0x19, kLeave, 3, true);
    // The stop command also ends login, as it does in exit_login, so login has to be started
    // again. The instructor's ID is not sent a second time. If this step fails the caller sees the
    // error and the recorded state stays as it was.
    if (station->previous == TALLOMIR_STATE_LOGIN)
        st = t->command(0x16, nullptr, 0, true);
    return st;
}

} // namespace

tallomir_result_t tallomir_state_exit_voting(tallomir_station_t *station, const char (*answers)[128],
                                             int32_t answerCount, const uint8_t (*remoteIds)[4], int32_t idCount)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (station->state != TALLOMIR_STATE_VOTING)
        return failure(TALLOMIR_ERR_STATE_CONFLICT);
    int st;
    // For kind 0 the answers and IDs are ignored, not even checked.
    if (station->kind0()) {
        st = kind0EndMode(station);
    } else {
        auto *g = station->ghz24();
        // All arguments are checked before the first command, so a bad one leaves the base in its
        // vote.
        if (answerCount < 0 || (!answers && answerCount > 0) || answerCount > 4)
            return failure(TALLOMIR_ERR_INVALID_PARAM);
        // Without an ID array the count may be 0 or -1. With -1 the answers go out with no ID
        // list; with 0 they are not sent.
        if (!remoteIds && idCount != 0 && idCount != -1)
            return failure(TALLOMIR_ERR_INVALID_PARAM);
        if (remoteIds && idCount < 0)
            return failure(TALLOMIR_ERR_INVALID_PARAM);
        // Each answer must be exactly one letter from A to E.
        for (int32_t i = 0; i < answerCount; ++i)
            if (strnlen(answers[i], 128) != 1 || answers[i][0] < 'A' || answers[i][0] > 'E')
                return failure(TALLOMIR_ERR_INVALID_PARAM);
        if (remoteIds)
            for (int32_t i = 0; i < idCount; ++i)
                if (!validId(remoteIds[i]))
                    return failure(TALLOMIR_ERR_INVALID_PARAM);
        st = ST_OK;
        if (answerCount > 0 && idCount != 0) {
            // Four answer places, unused ones filled with X, then a flag saying whether IDs
            // follow. The answers B and D with seven IDs give "BDXX" and 1.
            uint8_t payload[5] = {'X', 'X', 'X', 'X', static_cast<uint8_t>(idCount > 0 ? 1 : 0)};
            for (int32_t i = 0; i < answerCount; ++i)
                payload[i] = static_cast<uint8_t>(answers[i][0]);
            st = g->command(0x40, payload, 5);
            // IDs go in groups of five, three bytes each without the check byte. Seven IDs take
            // two commands, of 15 and 6 bytes. The first failure ends the loop.
            for (int32_t i = 0; st == ST_OK && idCount > 0 && i < idCount; i += 5) {
                uint8_t ids[15];
                const int32_t n = std::min<int32_t>(5, idCount - i);
                for (int32_t k = 0; k < n; ++k)
                    std::memcpy(ids + 3 * k, remoteIds[i + k], 3);
                st = g->command(0x41, ids, static_cast<size_t>(3 * n));
            }
        }
        if (st == ST_OK) {
            // The mode command goes last, after the answers, and returns the base to login or
            // idle, whichever the vote began in.
            const uint8_t mode = station->previous == TALLOMIR_STATE_LOGIN ? 0x40 : 0x00;
            st = g->command(0x10, &mode, 1);
        }
    }
    if (st != ST_OK)
        return fromStatus(st);
    // After a failure this is not reached, so the station still counts as voting and the caller
    // can try the exit again.
    station->state = station->previous;
    station->previous = TALLOMIR_STATE_IDLE;
    return success();
}

tallomir_result_t tallomir_state_enter_quizzing(tallomir_station_t *station, uint8_t quizType, uint32_t quizNumber,
                                                uint32_t questionCount)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (station->state != TALLOMIR_STATE_IDLE && station->state != TALLOMIR_STATE_LOGIN)
        return failure(TALLOMIR_ERR_STATE_CONFLICT);
    auto *t = station->kind0();
    // Quizzes exist for kind 0 only, so a 24 GHz station gets INVALID_PARAM. The limits also make
    // both numbers fit their single byte below.
    if (!t || quizNumber > 255 || questionCount < 1 || questionCount > 99 || (quizType != 1 && quizType != 2))
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    // Quiz type 1 is sent as 0x69 and type 2 as 0x6A. The question count comes before the quiz
    // number: type 1, quiz 7, 20 questions gives 69 14 07 in hex.
    const uint8_t params[3] = {static_cast<uint8_t>(quizType == 1 ? 0x69 : 0x6A), static_cast<uint8_t>(questionCount),
                               static_cast<uint8_t>(quizNumber)};
    int st = t->command(0x19, params, 3, true);
    if (st == ST_OK)
        st = t->command(0x11, nullptr, 0, true);
    if (st != ST_OK)
        return fromStatus(st);
    station->previous = station->state;
    station->state = TALLOMIR_STATE_QUIZZING;
    return success();
}

tallomir_result_t tallomir_state_exit_quizzing(tallomir_station_t *station)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (station->state != TALLOMIR_STATE_QUIZZING || !station->kind0())
        return failure(TALLOMIR_ERR_STATE_CONFLICT);
    // The same ending as for a vote; previous must still hold the state before the quiz when this
    // runs.
    int st = kind0EndMode(station);
    if (st != ST_OK)
        return fromStatus(st);
    station->state = station->previous;
    station->previous = TALLOMIR_STATE_IDLE;
    return success();
}

// ---- firmware and frequency check ---------------------------------------

tallomir_result_t tallomir_station_fw_rev_get(tallomir_station_t *station, tallomir_fw_rev_t *out)
{
    // Cleared before any check, so a failed call leaves zeros and not old data.
    if (out)
        std::memset(out, 0, sizeof *out);
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (!out)
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    uint8_t reply[64] = {};
    if (auto *t = station->kind0()) {
        // No acknowledgement is asked for, because byte 2 of this reply is already the first
        // revision byte.
        int st = t->command(0x15, nullptr, 0, false, reply);
        if (st != ST_OK)
            return fromStatus(st);
        out->format = 0;
        std::memcpy(out->rev, reply + 2, 4);
    } else {
        // The reply must be exactly seven bytes long, and its last two are the revision. The
        // format field tells the caller which layout was filled in.
        int st = station->ghz24()->command(0x16, nullptr, 0, 7, reply);
        if (st != ST_OK)
            return fromStatus(st);
        out->format = 1;
        out->rev[0] = reply[5];
        out->rev[1] = reply[6];
    }
    return success();
}

tallomir_result_t tallomir_station_check_frequency(tallomir_station_t *station, uint16_t pair)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    // The first letter is in the low byte: 0x4241 is 'A' then 'B'.
    const uint8_t a = static_cast<uint8_t>(pair & 0xFF);
    const uint8_t b = static_cast<uint8_t>(pair >> 8);
    if (!isRoomLetter(char(a)) && !isRoomLetter(char(b)))
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    auto &decoder = station->transport->decoder;
    // Set before the command goes out, since the reader thread may decode related input before the
    // command returns.
    decoder.checkPending = true;
    decoder.busySeen = false;
    int st;
    if (auto *t = station->kind0()) {
        // Kind 0 takes the first letter lowered by 0x20 and a closing XOR of the three bytes
        // before it. For "AB" that is 21 42 05 66 in hex.
        const uint8_t params[4] = {static_cast<uint8_t>(a - 0x20), b, 5, static_cast<uint8_t>((a - 0x20) ^ b ^ 5)};
        st = t->command(0x2A, params, 4, true);
    } else {
        const uint8_t params[2] = {a, b};
        st = station->ghz24()->command(0x50, params, 2);
    }
    if (st != ST_OK) {
        // The base did not accept the check, so the decoder must not go on waiting for its result.
        // Success means just that the check was accepted; this call does not return the result.
        decoder.checkPending = false;
        return fromStatus(st);
    }
    return success();
}

// ---- configuration ------------------------------------------------------

tallomir_result_t tallomir_config_get(tallomir_station_t *station, tallomir_config_entry_t *entries, uint32_t count)
{
    // Cleared before anything can fail. Afterwards an entry is valid only if this call filled it,
    // which is also how unknown keys and unset texts are told apart.
    if (entries)
        for (uint32_t i = 0; i < count; ++i)
            entries[i].valid = 0;
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (!entries && count > 0)
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    const int64_t dup = duplicateKey(entries, count);
    if (dup >= 0)
        return failure(TALLOMIR_ERR_INVALID_PARAM, dup);
    for (uint32_t i = 0; i < count; ++i) {
        tallomir_config_entry_t &e = entries[i];
        const int key = keyIndex(e);
        // An unknown key is not an error; its entry stays invalid.
        if (key < 0)
            continue;
        uint8_t reply[64] = {};
        int st = ST_OK;
        if (auto *t = station->kind0()) {
            switch (key) {
            case 0:
                st = t->command(0x15, nullptr, 0, false, reply);
                if (st == ST_OK) {
                    // The first letter comes lowered by 0x20, the form in which config_set writes
                    // it: 0x21 is 'A'.
                    const char room[2] = {static_cast<char>(reply[6] + 0x20), static_cast<char>(reply[7])};
                    setValue(e, room, 2);
                }
                break;
            case 1:
                st = t->command(0x22, nullptr, 0, false, reply);
                if (st == ST_OK) {
                    // Undoes packRoom: 0xBC gives 'B' and 'C'. A zero byte means no fixed room and
                    // gives an empty value that is valid.
                    const char room[2] = {static_cast<char>((reply[2] >> 4) + 0x37),
                                          static_cast<char>((reply[2] & 0x0F) + 0x37)};
                    setValue(e, room, reply[2] ? 2 : 0);
                }
                break;
            case 2:
                if (station->welcomeSet)
                    setValue(e, station->welcome, strnlen(station->welcome, 8));
                break;
            case 3:
                if (station->line1Set)
                    setValue(e, station->line1, strnlen(station->line1, 16));
                break;
            case 4:
                if (station->line2Set)
                    setValue(e, station->line2, strnlen(station->line2, 16));
                break;
            }
        } else {
            auto *g = station->ghz24();
            switch (key) {
            case 0:
                // Two header bytes and two letters, hence a length of 4.
                st = g->command(0x13, nullptr, 0, 4, reply);
                if (st == ST_OK)
                    setValue(e, reinterpret_cast<const char *>(reply + 2), 2);
                break;
            case 1:
                st = g->command(0x18, nullptr, 0, 4, reply);
                if (st == ST_OK) {
                    // The pair "EE" stands for no fixed room; E is not a room letter, so it cannot
                    // be mistaken for a real code.
                    const bool none = reply[2] == 'E' && reply[3] == 'E';
                    setValue(e, reinterpret_cast<const char *>(reply + 2), none ? 0 : 2);
                }
                break;
            case 2:
                // Two header bytes and eight characters.
                st = g->command(0x31, nullptr, 0, 10, reply);
                if (st == ST_OK)
                    setValue(e, reinterpret_cast<const char *>(reply + 2),
                             strnlen(reinterpret_cast<const char *>(reply + 2), 8));
                break;
            // The display lines have no 24 GHz command, so these entries stay invalid without
            // failing the call.
            default:
                break;
            }
        }
        // Stops at the first failure and names its entry. Entries read before it keep their
        // values.
        if (st != ST_OK)
            return failure(publicError(st), i);
    }
    return success();
}

tallomir_result_t tallomir_config_set(tallomir_station_t *station, const tallomir_config_entry_t *entries,
                                      uint32_t count)
{
    Prologue p(station);
    if (!p.ok())
        return p.fail();
    if (!entries && count > 0)
        return failure(TALLOMIR_ERR_INVALID_PARAM);
    const int64_t dup = duplicateKey(entries, count);
    if (dup >= 0)
        return failure(TALLOMIR_ERR_INVALID_PARAM, dup);

    const bool kind0 = station->kind0() != nullptr;
    // Where each known key was found, by its index in kKeys, or -1. The whole list is checked
    // before any command is sent, so one bad entry means that nothing is changed.
    int64_t at[5] = {-1, -1, -1, -1, -1};
    for (uint32_t i = 0; i < count; ++i) {
        const tallomir_config_entry_t &e = entries[i];
        const int key = keyIndex(e);
        // Skipped before validation: unknown keys, and the display lines on a 24 GHz base, are
        // ignored whatever their value.
        if (key < 0 || (!kind0 && key >= 3))
            continue;
        at[key] = i;
        const size_t len = valueLength(e);
        bool good = e.valid == TALLOMIR_CONFIG_VALID;
        switch (key) {
        case 0:
            good = good && len == 2 && isRoomLetter(e.value[0]) && isRoomLetter(e.value[1]);
            break;
        case 1:
            // An empty value is allowed here and asks for the fixed room to be removed.
            good = good && (len == 0 || (len == 2 && isRoomLetter(e.value[0]) && isRoomLetter(e.value[1])));
            break;
        case 2:
            good = good && len <= 8;
            break;
        default:
            good = good && len <= 16;
            break;
        }
        if (!good)
            return failure(TALLOMIR_ERR_INVALID_PARAM, i);
    }

    auto *t = station->kind0();
    auto *g = station->ghz24();
    const int64_t roomAt = at[0], fixAt = at[1];
    if (roomAt >= 0 || fixAt >= 0) {
        uint8_t reply[64] = {};
        // The lock check serves both keys, so a failure is blamed on the room code if given and
        // otherwise on the fixed room.
        const int64_t lockIndex = roomAt >= 0 ? roomAt : fixAt;
        int st = kind0 ? t->command(0x15, nullptr, 0, false, reply) : g->command(0x11, nullptr, 0, 3, reply);
        if (st != ST_OK)
            return failure(publicError(st), lockIndex);
        // A byte other than zero here means that the room is locked, and neither setting may be
        // written.
        if ((kind0 ? reply[9] : reply[2]) != 0)
            return failure(publicError(ST_ROOM_LOCKED), lockIndex);

        auto writeRoom = [&](const char *letters) {
            if (kind0) {
                // "AB" goes out as 21 42 63 in hex, the last byte being the XOR of the two.
                const uint8_t a = static_cast<uint8_t>(letters[0] - 0x20), b = static_cast<uint8_t>(letters[1]);
                const uint8_t params[3] = {a, b, static_cast<uint8_t>(a ^ b)};
                return t->command(0x10, params, 3, true);
            }
            const uint8_t params[2] = {static_cast<uint8_t>(letters[0]), static_cast<uint8_t>(letters[1])};
            return g->command(0x12, params, 2);
        };
        auto writeFixed = [&](const char *letters) { // null: none
            if (kind0) {
                // The packed byte is sent twice: "BC" as BC BC, no fixed room as 00 00.
                const uint8_t packed = letters ? packRoom(letters) : 0;
                const uint8_t params[2] = {packed, packed};
                return t->command(0x21, params, 2, true);
            }
            const uint8_t params[2] = {static_cast<uint8_t>(letters ? letters[0] : 'E'),
                                       static_cast<uint8_t>(letters ? letters[1] : 'E')};
            return g->command(0x17, params, 2);
        };

        // A room code alone is refused while a fixed room is set, so the base is asked about that
        // first.
        if (roomAt >= 0 && fixAt < 0) {
            std::memset(reply, 0, sizeof reply);
            st = kind0 ? t->command(0x22, nullptr, 0, false, reply) : g->command(0x18, nullptr, 0, 4, reply);
            if (st != ST_OK)
                return failure(publicError(st), roomAt);
            const bool fixedSet = kind0 ? reply[2] != 0 : !(reply[2] == 'E' && reply[3] == 'E');
            if (fixedSet)
                return failure(publicError(ST_FIXED_ROOM), roomAt);
            st = writeRoom(entries[roomAt].value);
            if (st != ST_OK)
                return failure(publicError(st), roomAt);
        } else if (fixAt >= 0 && roomAt < 0) {
            const bool none = valueLength(entries[fixAt]) == 0;
            st = writeFixed(none ? nullptr : entries[fixAt].value);
            // Kind 0 also needs the room code itself written when a fixed room is set; the 24 GHz
            // bases get just the one command.
            if (st == ST_OK && kind0 && !none)
                st = writeRoom(entries[fixAt].value);
            if (st != ST_OK)
                return failure(publicError(st), fixAt);
        } else {
            // With both keys given, the only accepted meaning is to remove the fixed room and set
            // a new code, so a fixed room value must be empty.
            if (valueLength(entries[fixAt]) != 0)
                return failure(TALLOMIR_ERR_INVALID_PARAM, fixAt);
            // Removed first, and the new code is written only if that worked. A failure in either
            // step is reported on the room code entry.
            st = writeFixed(nullptr);
            if (st == ST_OK)
                st = writeRoom(entries[roomAt].value);
            if (st != ST_OK)
                return failure(publicError(st), roomAt);
        }
    }

    // Runs after the room settings. If it fails, a room change made above stays in place.
    if (at[2] >= 0) {
        const tallomir_config_entry_t &e = entries[at[2]];
        const size_t len = std::min<size_t>(valueLength(e), 8);
        int st;
        if (kind0) {
            char sent[9] = {};
            uint8_t params[9];
            uint8_t x = 0;
            for (size_t i = 0; i < 8; ++i) {
                char c = i < len ? e.value[i] : ' ';
                // The null test is needed because strchr would find the terminator of the
                // alphabet. Characters outside the alphabet, lower case letters among them, are
                // sent as blanks.
                const char *pos = c ? std::strchr(kWelcomeAlphabet, c) : nullptr;
                if (!pos) {
                    c = ' ';
                    pos = kWelcomeAlphabet;
                }
                // Records what was really sent, without the padding, so a later config_get returns
                // the replaced characters at the caller's length.
                if (i < len)
                    sent[i] = c;
                params[i] = static_cast<uint8_t>(0x80 + (pos - kWelcomeAlphabet));
                x ^= params[i];
            }
            // The closing byte is the XOR of the eight codes. "HI" gives 92 93 and six times 80 in
            // hex, and so 01.
            params[8] = x;
            st = t->command(0x29, params, 9, true);
            // Copied only after the base accepted it, so the copy matches what the base was last
            // told.
            if (st == ST_OK) {
                std::memcpy(station->welcome, sent, sizeof sent);
                station->welcomeSet = true;
            }
        } else {
            uint8_t params[8];
            // The 24 GHz bases take the characters as they are, padded with blanks to eight, with
            // no code table and no check byte.
            std::memset(params, ' ', sizeof params);
            std::memcpy(params, e.value, len);
            st = g->command(0x30, params, 8);
        }
        if (st != ST_OK)
            return failure(publicError(st), at[2]);
    }

    if (kind0) {
        for (int k = 3; k <= 4; ++k) {
            if (at[k] < 0)
                continue;
            const tallomir_config_entry_t &e = entries[at[k]];
            const size_t len = std::min<size_t>(valueLength(e), 16);
            char text[16];
            // displayLine reads exactly 16 characters and a shorter text is filled with blanks,
            // which also overwrites the end of a longer earlier line.
            std::memset(text, ' ', sizeof text);
            std::memcpy(text, e.value, len);
            // No reply is awaited, so success means that the line was sent, not that the base
            // confirmed it.
            const int st = t->displayLine(k == 3 ? 0x13 : 0x14, text);
            if (st != ST_OK)
                return failure(publicError(st), at[k]);
            char *cache = k == 3 ? station->line1 : station->line2;
            // The copy is kept without the padding and zeroed to its full 17 bytes, so no tail of
            // a longer earlier text remains.
            std::memset(cache, 0, 17);
            std::memcpy(cache, e.value, len);
            (k == 3 ? station->line1Set : station->line2Set) = true;
        }
    }
    return success();
}

// ---- names and time -----------------------------------------------------

const char *tallomir_error_name(tallomir_err_t code)
{
    // Indexed by the error code, so a new code must be added here at the same position as in the
    // enum.
    static const char *const kNames[] = {"TALLOMIR_ERR_NONE",
                                         "TALLOMIR_ERR_INVALID_PARAM",
                                         "TALLOMIR_ERR_INVALID_VALUE",
                                         "TALLOMIR_ERR_INVALID_STATE_CHANGE",
                                         "TALLOMIR_ERR_TIMEOUT",
                                         "TALLOMIR_ERR_DEVICE_NOT_FOUND",
                                         "TALLOMIR_ERR_IO",
                                         "TALLOMIR_ERR_CMD_NAK",
                                         "TALLOMIR_ERR_STATE_CONFLICT",
                                         "TALLOMIR_ERR_DATA_CONFLICT",
                                         "TALLOMIR_ERR_DATA_ALLOC",
                                         "TALLOMIR_ERR_DEVICE_IN_USE"};
    if (code >= sizeof kNames / sizeof kNames[0])
        return "TALLOMIR_ERR_UNKNOWN";
    return kNames[code];
}

uint32_t tallomir_tick_get(void)
{
    // The clock that also stamps the transports' event records, so a caller can subtract an
    // event's tick from this value to get its age in milliseconds.
    return platform::tickMs();
}

} // extern "C"
