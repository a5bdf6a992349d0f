#pragma once
#include <string>
#include <vector>

namespace xxx {

// The entries of a resource manifest (aInfo/NAME), read with no side effect, so any thread may
// read one.
struct Manifest {
    enum class Status { Read, Unreadable, Malformed };

    Status status = Status::Unreadable;
    std::string error;  // why a manifest is malformed
    // "Values": in the default manifest its own text (hasValuesSection tells whether it exists);
    // in the others its entries.
    bool hasValuesSection = false;
    std::string valuesText;
    std::vector<std::string> values;
    std::vector<std::string> effects;
    std::vector<std::string> images;
    std::vector<std::string> animations;

    // Unreadable is already reported by the file reader; entries without text are logged and left
    // out.
    static Manifest read(const std::string& name);
};

}  // namespace xxx
