#pragma once

#include "station/stationdecoder.h"

#include <cstring>

// Reads every field of each record, so that a record built from bytes
// outside its buffer shows up under the sanitizers.
inline void touchEvent(void *, const TallomirEventData &e)
{
    volatile unsigned sum = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&e);
    for (size_t i = 0; i < sizeof e; ++i)
        sum += bytes[i];
    (void)sum; // the volatile sum only makes every byte be read
    if (e.type == TALLOMIR_EVENT_TEXT_VOTE && !std::memchr(e.body.vote.text, 0, sizeof e.body.vote.text))
        __builtin_trap();
    if (e.type == TALLOMIR_EVENT_QUIZ_ANSWER && !std::memchr(e.body.quiz.text, 0, sizeof e.body.quiz.text))
        __builtin_trap();
    if (e.type == TALLOMIR_EVENT_BAD_INPUT && e.body.bad.count > TALLOMIR_EVENT_RAW_MAX)
        __builtin_trap();
}
