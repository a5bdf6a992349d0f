#pragma once
#include <string>

#include "engine/base/ref.h"

namespace engine {

// A text as an engine object, so a returned C string can live until the autorelease pool drains.
class RefString : public Ref {
public:
    explicit RefString(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }

private:
    std::string text_;
};

}  // namespace engine
