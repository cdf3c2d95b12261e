#ifndef PENTOVA_TESTS_SUPPORT_ENV_ENVSETTING_H
#define PENTOVA_TESTS_SUPPORT_ENV_ENVSETTING_H

#include <stdlib.h>

#include <optional>
#include <string>

// Sets (value) or unsets (nullptr) an environment variable for its
// lifetime, then puts back what was there.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvSetting() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

#endif
