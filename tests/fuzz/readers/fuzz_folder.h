#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A private asset root for one fuzz target: the readers under test find the fuzz input there as
// an ordinary pack file. Set up once per process; the engine's log goes quiet so the fuzzer runs
// at full speed (sanitizer reports still reach stderr).
class FuzzFolder {
public:
    static FuzzFolder& shared();

    // Writes the input to the pack file `relative` (e.g. "aInfo/fuzz.xml") and returns that name.
    const std::string& write(const std::string& relative, const uint8_t* data, size_t size);
    const std::string& root() const { return root_; }

private:
    FuzzFolder();
    ~FuzzFolder();
    std::string root_;
    std::string lastName_;
};

}  // namespace fuzz
