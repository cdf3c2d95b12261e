/*
 * Keeps a message as an ordered list of named fields, each with one type code and a growing list
 * of values of that type. The typed adders all go through Add, which finds or creates the field,
 * and most typed finders go through Find, which checks name, type and index in that order before
 * copying a value out. FieldNamed does the lookup by name as a linear scan. Failures come back as
 * status codes, and a failed add or find leaves the message unchanged. Nothing here takes a lock,
 * so callers sharing one message between threads must serialize access themselves.
 */
#include <Message.h>

#include <cstring>

BMessage::BMessage() : what(0) {}

BMessage::BMessage(uint32 code) : what(code) {}

// Memberwise copy: strings are duplicated, but a value added with AddPointer is copied as an
// address, so both messages then refer to the same object.
BMessage::BMessage(const BMessage& other) = default;

BMessage& BMessage::operator=(const BMessage& other) = default;

BMessage::~BMessage() = default;

// The returned pointer refers into fields_, so adding or removing fields can invalidate it. A null
// name is reported as not found, which is why finders return B_NAME_NOT_FOUND for it while Add
// returns B_BAD_VALUE.
const BMessage::Field* BMessage::FieldNamed(const char* name) const {
    if (name == nullptr) return nullptr;
    for (const Field& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// The type code and T must agree with the pair the matching finder uses, because Find picks the
// variant alternative by T after checking only the code. The value is taken by copy, so a string
// that lives in this same message can be added again even if the value list reallocates.
template <typename T>
status_t BMessage::Add(const char* name, type_code type, T value) {
    if (name == nullptr) return B_BAD_VALUE;
    for (Field& field : fields_) {
        if (field.name != name) continue;
        // The first add fixes a field's type: after AddInt32("n", 1), AddString("n", "x") returns
        // B_BAD_TYPE and "n" keeps its single int32.
        if (field.type != type) return B_BAD_TYPE;
        field.values.emplace_back(std::move(value));
        return B_OK;
    }
    // New fields go at the end, so GetInfo by index and PrintToStream see them in the order they
    // were first added.
    fields_.push_back(Field{name, type, {}});
    fields_.back().values.emplace_back(std::move(value));
    return B_OK;
}

// On failure *out is left untouched, so a caller may preset a default and ignore the status.
template <typename T>
status_t BMessage::Find(const char* name, type_code type, int32 index, T* out) const {
    if (out == nullptr) return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr) return B_NAME_NOT_FOUND;
    if (field->type != type) return B_BAD_TYPE;
    // The negative test comes first because the cast would turn -1 into a huge size_t. With two
    // values, indexes 0 and 1 pass and 2 returns B_BAD_INDEX.
    if (index < 0 || static_cast<size_t>(index) >= field->values.size()) return B_BAD_INDEX;
    *out = std::get<T>(field->values[index]);
    return B_OK;
}

int32 BMessage::CountNames(type_code type) const {
    int32 count = 0;
    for (const Field& field : fields_) {
        if (type == B_ANY_TYPE || field.type == type) ++count;
    }
    return count;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const {
    const Field* field = FieldNamed(name);
    if (field == nullptr) return B_NAME_NOT_FOUND;
    // Either output may be null when the caller wants only the other, or only to know whether the
    // field exists.
    if (typeFound != nullptr) *typeFound = field->type;
    if (countFound != nullptr) *countFound = static_cast<int32>(field->values.size());
    return B_OK;
}

// The index counts only fields of the requested type. With int32 "a", string "b" and int32 "c",
// asking for B_INT32_TYPE at index 1 gives "c", at index 2 B_BAD_INDEX, and asking for a type no
// field has gives B_BAD_TYPE. An empty message gives B_BAD_TYPE even for B_ANY_TYPE.
status_t BMessage::GetInfo(type_code type, int32 index, char** nameFound, type_code* typeFound,
                           int32* countFound) const {
    if (index < 0) return B_BAD_INDEX;
    int32 seen = 0;
    bool any_of_type = false;
    for (const Field& field : fields_) {
        if (type != B_ANY_TYPE && field.type != type) continue;
        any_of_type = true;
        if (seen++ != index) continue;
        // The name is lent, not copied: the caller must neither write to it nor free it, and must
        // not use it once the field is gone.
        if (nameFound != nullptr) *nameFound = const_cast<char*>(field.name.c_str());
        if (typeFound != nullptr) *typeFound = field.type;
        if (countFound != nullptr) *countFound = static_cast<int32>(field.values.size());
        return B_OK;
    }
    return any_of_type ? B_BAD_INDEX : B_BAD_TYPE;
}

bool BMessage::IsEmpty() const { return fields_.empty(); }

// Drops the fields only; the what code stays.
status_t BMessage::MakeEmpty() {
    fields_.clear();
    return B_OK;
}

// Removes the field with all its values, after which the name may be added again with another
// type. Add never creates a second field of the same name, so the first match is the only one.
status_t BMessage::RemoveName(const char* name) {
    if (name == nullptr) return B_BAD_VALUE;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (it->name == name) {
            fields_.erase(it);
            return B_OK;
        }
    }
    return B_NAME_NOT_FOUND;
}

bool BMessage::HasRef(const char* name, int32 index) const {
    entry_ref ref;
    return FindRef(name, index, &ref) == B_OK;
}

// Uses the const char* lookup so that the test does not copy the string.
bool BMessage::HasString(const char* name, int32 index) const {
    const char* text = nullptr;
    return FindString(name, index, &text) == B_OK;
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref) {
    if (ref == nullptr) return B_BAD_VALUE;
    return Add(name, B_REF_TYPE, *ref);
}

// The null test must come before the std::string is built, since constructing one from null is
// undefined. Text is taken up to the first zero byte; the std::string overload keeps embedded
// zeros.
status_t BMessage::AddString(const char* name, const char* string) {
    if (string == nullptr) return B_BAD_VALUE;
    return Add(name, B_STRING_TYPE, std::string(string));
}

status_t BMessage::AddString(const char* name, const std::string& string) {
    return Add(name, B_STRING_TYPE, string);
}

status_t BMessage::AddInt8(const char* name, int8 value) { return Add(name, B_INT8_TYPE, value); }

status_t BMessage::AddInt32(const char* name, int32 value) {
    return Add(name, B_INT32_TYPE, value);
}

status_t BMessage::AddInt64(const char* name, int64 value) {
    return Add(name, B_INT64_TYPE, value);
}

status_t BMessage::AddBool(const char* name, bool value) { return Add(name, B_BOOL_TYPE, value); }

status_t BMessage::AddFloat(const char* name, float value) {
    return Add(name, B_FLOAT_TYPE, value);
}

status_t BMessage::AddPoint(const char* name, BPoint point) {
    return Add(name, B_POINT_TYPE, point);
}

status_t BMessage::AddRect(const char* name, BRect rect) { return Add(name, B_RECT_TYPE, rect); }

// Stores the address alone; the message never frees or follows it, so the target has to outlive
// its use by the receiver.
status_t BMessage::AddPointer(const char* name, const void* pointer) {
    return Add(name, B_POINTER_TYPE, pointer);
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const { return FindRef(name, 0, ref); }

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const {
    return Find(name, B_REF_TYPE, index, ref);
}

status_t BMessage::FindString(const char* name, const char** string) const {
    return FindString(name, 0, string);
}

// Does its own checks instead of calling Find, because it lends the stored text rather than
// copying it. The pointer is good only while the message lives and this field is unchanged; the
// std::string overload gives the caller a copy.
status_t BMessage::FindString(const char* name, int32 index, const char** string) const {
    if (string == nullptr) return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr) return B_NAME_NOT_FOUND;
    if (field->type != B_STRING_TYPE) return B_BAD_TYPE;
    if (index < 0 || static_cast<size_t>(index) >= field->values.size()) return B_BAD_INDEX;
    *string = std::get<std::string>(field->values[index]).c_str();
    return B_OK;
}

status_t BMessage::FindString(const char* name, std::string* string) const {
    return Find(name, B_STRING_TYPE, 0, string);
}

status_t BMessage::FindInt8(const char* name, int8* value) const {
    return FindInt8(name, 0, value);
}

status_t BMessage::FindInt8(const char* name, int32 index, int8* value) const {
    return Find(name, B_INT8_TYPE, index, value);
}

status_t BMessage::FindInt32(const char* name, int32* value) const {
    return FindInt32(name, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const {
    return Find(name, B_INT32_TYPE, index, value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const {
    return FindInt64(name, 0, value);
}

status_t BMessage::FindInt64(const char* name, int32 index, int64* value) const {
    return Find(name, B_INT64_TYPE, index, value);
}

status_t BMessage::FindBool(const char* name, bool* value) const {
    return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const {
    return Find(name, B_BOOL_TYPE, index, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const {
    return FindFloat(name, 0, value);
}

status_t BMessage::FindFloat(const char* name, int32 index, float* value) const {
    return Find(name, B_FLOAT_TYPE, index, value);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const {
    return FindPoint(name, 0, point);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const {
    return Find(name, B_POINT_TYPE, index, point);
}

status_t BMessage::FindRect(const char* name, BRect* rect) const { return FindRect(name, 0, rect); }

status_t BMessage::FindRect(const char* name, int32 index, BRect* rect) const {
    return Find(name, B_RECT_TYPE, index, rect);
}

status_t BMessage::FindPointer(const char* name, void** pointer) const {
    return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const {
    // Values are stored as const void*, and std::get needs that exact type, so the lookup uses a
    // const local and casts afterwards. A null output is accepted here: the status is still
    // returned and nothing is written.
    const void* found = nullptr;
    const status_t status = Find(name, B_POINTER_TYPE, index, &found);
    if (status == B_OK && pointer != nullptr) *pointer = const_cast<void*>(found);
    return status;
}
