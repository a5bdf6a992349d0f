#pragma once
#include <optional>
#include <string>

#include "engine/platform/host_services.h"

namespace desktop {

// What the desktop host and the web host answer alike to the calls the game makes into the app's
// Java part, when no Java VM is there. Each call is logged ("Host: ..."), so scripts and tests can
// wait for it. Registered as the host services while it lives.
class LoggedServices : public engine::HostServices {
public:
    LoggedServices();
    ~LoggedServices() override;
    LoggedServices(const LoggedServices&) = delete;
    LoggedServices& operator=(const LoggedServices&) = delete;

    // Only logged; a host with an ad slot shows it as well.
    void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
               int margin3) override;
    void destroyAd() override;
    // The country of the language the host runs in (the locale, the browser's language); none when
    // it names none.
    std::optional<std::string> getCountry() override;
    // A "storage" folder inside the writable folder, made when missing.
    std::string getSDCardPath() override;

    // The quit dialog was answered "quit": the host ends the app.
    bool quitRequested() const { return quitRequested_; }

protected:
    // Logs the quit dialog's answer; "quit" asks the host to end the app.
    void answerQuitDialog(bool quit);
    void requestQuit() { quitRequested_ = true; }

private:
    bool quitRequested_ = false;
};

}  // namespace desktop
