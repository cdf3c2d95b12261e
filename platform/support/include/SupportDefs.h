#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

// Fixed-size integers, status codes and the other basic types of the kit.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;
typedef unsigned char uchar;

typedef int32 status_t;
typedef uint32 type_code;
typedef int32 thread_id;
typedef int64 bigtime_t;

#include "Errors.h"
#include "TypeConstants.h"

#endif
