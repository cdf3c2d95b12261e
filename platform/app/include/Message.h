#ifndef _MESSAGE_H
#define _MESSAGE_H

// A message: a `what` code and named fields, each holding one or more values
// of one type. Messages are copied when posted, so the sender keeps its own.

#include <Entry.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>
#include <variant>
#include <vector>

class BHandler;

class BMessage {
public:
    BMessage();
    explicit BMessage(uint32 what);
    BMessage(const BMessage& other);
    BMessage& operator=(const BMessage& other);
    ~BMessage();

    uint32 what;

    // Field table. A name holds values of one type only: adding a value of
    // another type under an existing name fails with B_BAD_TYPE.
    int32 CountNames(type_code type) const;
    status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = NULL) const;
    // The index-th field of `type` (B_ANY_TYPE: of any type), in the order added.
    // `*nameFound` points into the message and lives as long as the field.
    status_t GetInfo(type_code type, int32 index, char** nameFound, type_code* typeFound,
                     int32* countFound = NULL) const;
    bool IsEmpty() const;
    status_t MakeEmpty();
    status_t RemoveName(const char* name);
    bool HasRef(const char* name, int32 index = 0) const;
    bool HasString(const char* name, int32 index = 0) const;

    status_t AddRef(const char* name, const entry_ref* ref);
    status_t AddString(const char* name, const char* string);
    status_t AddString(const char* name, const std::string& string);
    status_t AddInt8(const char* name, int8 value);
    status_t AddInt32(const char* name, int32 value);
    status_t AddInt64(const char* name, int64 value);
    status_t AddBool(const char* name, bool value);
    status_t AddFloat(const char* name, float value);
    status_t AddPoint(const char* name, BPoint point);
    status_t AddRect(const char* name, BRect rect);
    status_t AddPointer(const char* name, const void* pointer);

    // B_OK, or B_NAME_NOT_FOUND (no such field), B_BAD_TYPE (field of another
    // type) or B_BAD_INDEX (fewer values). The output is untouched on error.
    status_t FindRef(const char* name, entry_ref* ref) const;
    status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
    // The string stays valid as long as the field.
    status_t FindString(const char* name, const char** string) const;
    status_t FindString(const char* name, int32 index, const char** string) const;
    status_t FindString(const char* name, std::string* string) const;
    status_t FindInt8(const char* name, int8* value) const;
    status_t FindInt8(const char* name, int32 index, int8* value) const;
    status_t FindInt32(const char* name, int32* value) const;
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t FindInt64(const char* name, int64* value) const;
    status_t FindInt64(const char* name, int32 index, int64* value) const;
    status_t FindBool(const char* name, bool* value) const;
    status_t FindBool(const char* name, int32 index, bool* value) const;
    status_t FindFloat(const char* name, float* value) const;
    status_t FindFloat(const char* name, int32 index, float* value) const;
    status_t FindPoint(const char* name, BPoint* point) const;
    status_t FindPoint(const char* name, int32 index, BPoint* point) const;
    status_t FindRect(const char* name, BRect* rect) const;
    status_t FindRect(const char* name, int32 index, BRect* rect) const;
    status_t FindPointer(const char* name, void** pointer) const;
    status_t FindPointer(const char* name, int32 index, void** pointer) const;

    // A readable dump to standard output: the what code (as four characters
    // when printable, and as a number), then every field with its name, type,
    // count and values. Control characters in strings are escaped.
    void PrintToStream() const;

private:
    friend class BLooper;

    using Value = std::variant<entry_ref, std::string, int8, int32, int64, bool, float, BPoint,
                               BRect, const void*>;
    struct Field {
        std::string name;
        type_code type;
        std::vector<Value> values;
    };

    template <typename T>
    status_t Add(const char* name, type_code type, T value);
    template <typename T>
    status_t Find(const char* name, type_code type, int32 index, T* out) const;
    const Field* FieldNamed(const char* name) const;

    std::vector<Field> fields_;
};

#endif
