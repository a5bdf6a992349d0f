#pragma once
#include <optional>
#include <string>

namespace engine {

// What the app's Java part answers when no Java VM is attached: the desktop host and tests
// implement this and register it.
class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2, int margin3) = 0;
    virtual void destroyAd() = 0;
    // No value: the country cannot be learned.
    virtual std::optional<std::string> getCountry() = 0;
    virtual void showIsQuitDialog() = 0;
    // Root of external storage; "" when there is none.
    virtual std::string getSDCardPath() = 0;
};

// Null until a host registers one; the host keeps ownership.
void setHostServices(HostServices* services);
HostServices* hostServices();

}  // namespace engine
