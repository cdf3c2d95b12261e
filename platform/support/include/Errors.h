#ifndef _ERRORS_H
#define _ERRORS_H

// Status codes. Every error is negative; B_OK is zero.

#include <climits>

#include "SupportDefs.h"

// Starting at the lowest int leaves room to add offsets without overflow while the codes stay
// negative.
constexpr status_t B_GENERAL_ERROR_BASE = INT_MIN;
constexpr status_t B_APP_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x3000;
constexpr status_t B_OS_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x1000;
constexpr status_t B_STORAGE_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x6000;

constexpr status_t B_OK = 0;
// The same value as B_OK, so the two are interchangeable in comparisons.
constexpr status_t B_NO_ERROR = 0;
// Stands outside the blocks, at the other end of the negative range.
constexpr status_t B_ERROR = -1;

constexpr status_t B_NO_MEMORY = B_GENERAL_ERROR_BASE + 0;
constexpr status_t B_IO_ERROR = B_GENERAL_ERROR_BASE + 1;
constexpr status_t B_PERMISSION_DENIED = B_GENERAL_ERROR_BASE + 2;
constexpr status_t B_BAD_INDEX = B_GENERAL_ERROR_BASE + 3;
constexpr status_t B_BAD_TYPE = B_GENERAL_ERROR_BASE + 4;
constexpr status_t B_BAD_VALUE = B_GENERAL_ERROR_BASE + 5;
constexpr status_t B_MISMATCHED_VALUES = B_GENERAL_ERROR_BASE + 6;
constexpr status_t B_NAME_NOT_FOUND = B_GENERAL_ERROR_BASE + 7;
constexpr status_t B_NAME_IN_USE = B_GENERAL_ERROR_BASE + 8;
constexpr status_t B_TIMED_OUT = B_GENERAL_ERROR_BASE + 9;
constexpr status_t B_INTERRUPTED = B_GENERAL_ERROR_BASE + 10;
constexpr status_t B_WOULD_BLOCK = B_GENERAL_ERROR_BASE + 11;
constexpr status_t B_CANCELED = B_GENERAL_ERROR_BASE + 12;
constexpr status_t B_NO_INIT = B_GENERAL_ERROR_BASE + 13;
constexpr status_t B_BUSY = B_GENERAL_ERROR_BASE + 14;
constexpr status_t B_NOT_ALLOWED = B_GENERAL_ERROR_BASE + 15;
constexpr status_t B_BAD_DATA = B_GENERAL_ERROR_BASE + 16;  // damaged input

constexpr status_t B_BAD_PORT_ID = B_OS_ERROR_BASE + 0x300;  // the target looper is gone

constexpr status_t B_BAD_REPLY = B_APP_ERROR_BASE + 0;
constexpr status_t B_DUPLICATE_REPLY = B_APP_ERROR_BASE + 1;
constexpr status_t B_MESSAGE_TO_SELF = B_APP_ERROR_BASE + 2;
constexpr status_t B_BAD_HANDLER = B_APP_ERROR_BASE + 3;
constexpr status_t B_ALREADY_RUNNING = B_APP_ERROR_BASE + 4;
constexpr status_t B_LAUNCH_FAILED = B_APP_ERROR_BASE + 5;

// Offset 1 is not assigned in this block. The offsets are written out, so adding or removing a
// line does not shift the others; B_ENTRY_NOT_FOUND is INT_MIN + 0x6003, or -2147459069.
constexpr status_t B_FILE_ERROR = B_STORAGE_ERROR_BASE + 0;
constexpr status_t B_FILE_EXISTS = B_STORAGE_ERROR_BASE + 2;
constexpr status_t B_ENTRY_NOT_FOUND = B_STORAGE_ERROR_BASE + 3;
constexpr status_t B_NAME_TOO_LONG = B_STORAGE_ERROR_BASE + 4;
constexpr status_t B_NOT_A_DIRECTORY = B_STORAGE_ERROR_BASE + 5;

#endif
