#pragma once
#include <stdlib.h>

#include <string>

// Keeps an environment variable's value (or its absence) and puts it back at the end of the scope;
// given a value, sets it for the scope.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        if (const char* old = getenv(name)) old_ = old, had_ = true;
    }
    EnvironmentVariable(const char* name, const std::string& value) : EnvironmentVariable(name) {
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};
