#ifndef _TYPE_CONSTANTS_H
#define _TYPE_CONSTANTS_H

// Type codes of message fields: four characters packed big-endian.

#include <cstdint>

constexpr uint32_t B_ANY_TYPE = 0x414E5954;      // 'ANYT'
constexpr uint32_t B_BOOL_TYPE = 0x424F4F4C;     // 'BOOL'
constexpr uint32_t B_FLOAT_TYPE = 0x464C4F54;    // 'FLOT'
constexpr uint32_t B_INT8_TYPE = 0x42595445;     // 'BYTE'
constexpr uint32_t B_INT16_TYPE = 0x53485254;    // 'SHRT'
constexpr uint32_t B_INT32_TYPE = 0x4C4F4E47;    // 'LONG'
constexpr uint32_t B_INT64_TYPE = 0x4C4C4E47;    // 'LLNG'
constexpr uint32_t B_POINT_TYPE = 0x42504E54;    // 'BPNT'
constexpr uint32_t B_POINTER_TYPE = 0x504E5452;  // 'PNTR'
constexpr uint32_t B_RECT_TYPE = 0x52454354;     // 'RECT'
constexpr uint32_t B_REF_TYPE = 0x52524546;      // 'RREF'
constexpr uint32_t B_STRING_TYPE = 0x43535452;   // 'CSTR'

#endif
