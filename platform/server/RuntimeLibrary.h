#ifndef KIT_SERVER_RUNTIMELIBRARY_H
#define KIT_SERVER_RUNTIMELIBRARY_H

#include <string>

namespace kit::server {

// A shared library opened when a driver that needs it is chosen, so that a
// program that never chooses it does not map it and all it links. Never
// closed: the library's threads and handlers may outlive its last use.
class RuntimeLibrary {
public:
    // package: the Debian package that installs the library, for the message.
    RuntimeLibrary(const char* soname, const char* package) : soname_(soname), package_(package) {}

    // Opens the library the first time; false with "cannot load <soname>:
    // <why>; install <package>".
    bool Open(std::string* error);
    // Sets *function to the library's symbol; false with the same kind of
    // message when the library is too old to have it.
    template <typename Function>
    bool Bind(Function* function, const char* symbol, std::string* error) {
        void* address = Find(symbol, error);
        *function = reinterpret_cast<Function>(address);
        return address != nullptr;
    }

private:
    void* Find(const char* symbol, std::string* error);
    std::string Failure(const std::string& why) const;

    const char* soname_;
    const char* package_;
    void* handle_ = nullptr;
};

}  // namespace kit::server

#endif
