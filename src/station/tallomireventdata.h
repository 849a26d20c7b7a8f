#pragma once

/* One event that a base station reports without being asked. A plain value:
   copy it whole. Only the body member of the record's own type is set. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TALLOMIR_EVENT_LINK_LOST = 1,
    TALLOMIR_EVENT_REPORT_LOSS = 2,
    TALLOMIR_EVENT_VOTE_LOSS = 3,
    TALLOMIR_EVENT_SCAN_RESULT = 4,
    TALLOMIR_EVENT_BAD_INPUT = 5,
    TALLOMIR_EVENT_INSTRUCTOR_KEY = 128,
    TALLOMIR_EVENT_TEXT_VOTE = 129,
    TALLOMIR_EVENT_ANSWER_KEY = 130,
    TALLOMIR_EVENT_QUIZ_ANSWER = 131
};

/* Reasons of TALLOMIR_EVENT_BAD_INPUT. */
enum {
    TALLOMIR_BAD_UNKNOWN = 1,
    TALLOMIR_BAD_REPEATED_REPORT = 2,
    TALLOMIR_BAD_RECORD_TOO_LONG = 3,
    TALLOMIR_BAD_FRAME_TIMEOUT = 4,
    TALLOMIR_BAD_FRAME_TOO_LONG = 5,
    TALLOMIR_BAD_MALFORMED_FRAME = 6
};

/* Key codes of instructor and answer keys: 1..5 are "A".."E". */
enum {
    TALLOMIR_KEY_OTHER = 0,
    TALLOMIR_KEY_LOGIN = 128, /* "F" */
    TALLOMIR_KEY_LEFT = 129,
    TALLOMIR_KEY_RIGHT = 130,
    TALLOMIR_KEY_UP = 131,
    TALLOMIR_KEY_DOWN = 132,
    TALLOMIR_KEY_PREV = 133,
    TALLOMIR_KEY_NEXT = 134
};

#define TALLOMIR_EVENT_RAW_MAX 128
#define TALLOMIR_EVENT_TEXT_MAX 128
#define TALLOMIR_EVENT_QUIZ_TEXT_MAX 120

typedef struct TallomirEventData
{
    int32_t type;
    uint32_t tick; /* tallomir_tick_get() when the record was built */
    union {
        struct
        {
            uint8_t newSeq;
            uint8_t prevSeq;
        } loss; /* types 2, 3 */
        struct
        {
            uint8_t free; /* 1: the pair was not heard busy */
        } scan;           /* type 4 */
        struct
        {
            uint32_t reason;
            uint8_t raw[TALLOMIR_EVENT_RAW_MAX];
            uint32_t count; /* at most 128 */
        } bad;              /* type 5 */
        struct
        {
            uint8_t id[4]; /* three ID bytes and their XOR */
            int32_t code;
        } key; /* types 128, 130 */
        struct
        {
            uint8_t id[4];
            char text[TALLOMIR_EVENT_TEXT_MAX]; /* always NUL-terminated */
        } vote;                                 /* type 129 */
        struct
        {
            uint8_t id[4];
            int32_t quiz;
            int32_t question;
            char text[TALLOMIR_EVENT_QUIZ_TEXT_MAX]; /* always NUL-terminated */
        } quiz;                                      /* type 131 */
    } body;
} TallomirEventData;

#ifdef __cplusplus
}
#endif
