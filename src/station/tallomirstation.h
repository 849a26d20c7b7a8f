#pragma once

/* The base-station library: a flat interface over the three kinds of USB base
   station. Every operation returns a tallomir_result_t by value; nothing here
   logs or throws. Operations on one station are serialised by the station's
   own lock; the event callback runs on the station's reader thread, outside
   that lock, and must not call back into the library for that station. */

#include "station/tallomireventdata.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t tallomir_err_t;
enum {
    TALLOMIR_ERR_NONE = 0,
    TALLOMIR_ERR_INVALID_PARAM = 1,
    TALLOMIR_ERR_INVALID_VALUE = 2,
    TALLOMIR_ERR_INVALID_STATE_CHANGE = 3,
    TALLOMIR_ERR_TIMEOUT = 4,
    TALLOMIR_ERR_DEVICE_NOT_FOUND = 5,
    TALLOMIR_ERR_IO = 6,
    TALLOMIR_ERR_CMD_NAK = 7,
    TALLOMIR_ERR_STATE_CONFLICT = 8,
    TALLOMIR_ERR_DATA_CONFLICT = 9,
    TALLOMIR_ERR_DATA_ALLOC = 10,
    TALLOMIR_ERR_DEVICE_IN_USE = 11
};

/* Station kinds. */
enum {
    TALLOMIR_KIND_2 = 0,         /* HID 0x1881:0x0150 */
    TALLOMIR_KIND_24GHZ_SER = 1, /* USB 0x1881:0x0800 driven as a serial port */
    TALLOMIR_KIND_24GHZ_HID = 2  /* HID 0x1881:0x0805 */
};

/* Station states. */
enum { TALLOMIR_STATE_IDLE = 0, TALLOMIR_STATE_LOGIN = 1, TALLOMIR_STATE_VOTING = 2, TALLOMIR_STATE_QUIZZING = 3 };

typedef struct tallomir_result_t
{
    uint32_t ok;    /* 1 success, 0 failure */
    uint32_t error; /* tallomir_err_t, 0 on success */
    int64_t index;  /* configuration: entry that caused the failure */
} tallomir_result_t;

#define TALLOMIR_PATH_BYTES 512

typedef struct tallomir_station_desc_t
{
    uint32_t format; /* always 1 */
    uint32_t kind;
    /* kinds 0 and 2: narrow text of at most 255 characters and a NUL;
       kind 1: UTF-16 (little-endian code units) of at most 255 units and a NUL.
       May be empty (kind 0: the first device of its vendor and product). */
    unsigned char path[TALLOMIR_PATH_BYTES];
} tallomir_station_desc_t;

typedef struct tallomir_station_list_t
{
    struct tallomir_station_list_t *next;
    uint32_t format; /* always 1 */
    uint32_t kind;
    tallomir_station_desc_t desc;
} tallomir_station_list_t;

typedef struct tallomir_station_t tallomir_station_t;

/* Called on the station's reader thread; the record is valid only during the
   call. The result is ignored. */
typedef int (*tallomir_event_cb)(void *context, tallomir_station_t *station, const TallomirEventData *event);
/* The same records as tallomir_event_cb, each input's at once: every record
   decoded from one report or frame (count >= 1, oldest first) in one call on
   the reader thread, so a consumer can wake its own reader once per input. */
typedef void (*tallomir_events_cb)(void *context, tallomir_station_t *station, const TallomirEventData *events,
                                   uint32_t count);

typedef struct tallomir_fw_rev_t
{
    uint32_t format; /* 0 from a kind-0 station, 1 from a 24 GHz station */
    uint8_t rev[4];
} tallomir_fw_rev_t;

#define TALLOMIR_CONFIG_VALID 7u
#define TALLOMIR_CONFIG_TEXT 32

typedef struct tallomir_config_entry_t
{
    char key[TALLOMIR_CONFIG_TEXT]; /* "roomcode", "fixroom", "welcome", "line1", "line2" */
    char value[TALLOMIR_CONFIG_TEXT];
    uint32_t valid; /* TALLOMIR_CONFIG_VALID: value present and valid */
    uint32_t reserved;
} tallomir_config_entry_t;

/* Stations attached now, in kind order 0, 1, 2; null when none. */
tallomir_station_list_t *tallomir_station_list_get(void);
void tallomir_station_list_free(tallomir_station_list_t *list);

tallomir_result_t tallomir_station_open(tallomir_station_desc_t desc, tallomir_event_cb callback, void *context,
                                        tallomir_station_t **out);
/* tallomir_station_open with the records handed over an input at a time. */
tallomir_result_t tallomir_station_open_batched(tallomir_station_desc_t desc, tallomir_events_cb callback,
                                                void *context, tallomir_station_t **out);
tallomir_result_t tallomir_station_close(tallomir_station_t *station);
bool tallomir_station_is_connected(tallomir_station_t *station);

/* remoteId: 4 bytes (three ID bytes and their XOR) or null. */
tallomir_result_t tallomir_state_enter_login(tallomir_station_t *station, const uint8_t *remoteId);
tallomir_result_t tallomir_state_exit_login(tallomir_station_t *station);
/* mode: 0 multiple choice, 1 numeric, 2 alphanumeric (24 GHz: 0 only). */
tallomir_result_t tallomir_state_enter_voting(tallomir_station_t *station, uint8_t mode);
/* answers: array of 128-byte strings or null; remoteIds: array of 4-byte IDs
   or null; idCount -1, 0 or more. Kind 0 ignores both arrays. */
tallomir_result_t tallomir_state_exit_voting(tallomir_station_t *station, const char (*answers)[128],
                                             int32_t answerCount, const uint8_t (*remoteIds)[4], int32_t idCount);
/* quizType 1 or 2; kind 0 only. */
tallomir_result_t tallomir_state_enter_quizzing(tallomir_station_t *station, uint8_t quizType, uint32_t quizNumber,
                                                uint32_t questionCount);
tallomir_result_t tallomir_state_exit_quizzing(tallomir_station_t *station);

tallomir_result_t tallomir_station_fw_rev_get(tallomir_station_t *station, tallomir_fw_rev_t *out);
/* pair: letter 1 in the low byte, letter 2 in the high byte; the result
   arrives later as a TALLOMIR_EVENT_SCAN_RESULT record. */
tallomir_result_t tallomir_station_check_frequency(tallomir_station_t *station, uint16_t pair);

tallomir_result_t tallomir_config_get(tallomir_station_t *station, tallomir_config_entry_t *entries, uint32_t count);
tallomir_result_t tallomir_config_set(tallomir_station_t *station, const tallomir_config_entry_t *entries,
                                      uint32_t count);

const char *tallomir_error_name(tallomir_err_t code);
/* Milliseconds of a monotonic clock, wrapping at 32 bits. */
uint32_t tallomir_tick_get(void);

#ifdef __cplusplus
}
#endif
