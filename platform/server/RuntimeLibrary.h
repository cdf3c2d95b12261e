#ifndef KIT_SERVER_RUNTIMELIBRARY_H
#define KIT_SERVER_RUNTIMELIBRARY_H

#include <Errors.h>

#include <string>

namespace kit::server {

// A shared library opened when a driver that needs it is chosen, so that a
// program that never chooses it does not map it and all it links. Never
// closed: the library's threads and handlers may outlive its last use.
class RuntimeLibrary {
public:
    // package: the Debian package that installs the library, for the message.
    RuntimeLibrary(const char* soname, const char* package) : soname_(soname), package_(package) {}

    // Opens the library the first time; B_ENTRY_NOT_FOUND with "cannot
    // load <soname>: <cause>; install <package>".
    status_t Load(std::string* error);
    // Sets *function to the library's symbol; B_NAME_NOT_FOUND with the same
    // kind of message when the library is too old to have it.
    template <typename Function>
    status_t Bind(Function* function, const char* symbol, std::string* error) {
        void* address = nullptr;
        const status_t status = Find(symbol, &address, error);
        *function = reinterpret_cast<Function>(address);
        return status;
    }

private:
    status_t Find(const char* symbol, void** address, std::string* error);
    std::string Message(const std::string& cause) const;

    const char* soname_;
    const char* package_;
    void* handle_ = nullptr;
};

}  // namespace kit::server

#endif
