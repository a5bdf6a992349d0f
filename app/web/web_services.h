#pragma once
#include <optional>
#include <string>

#include "engine/platform/host_services.h"

namespace web {

// The page's answers to the calls the game makes into the app's Java part. A page has no quit
// dialog and no ad network: those calls are logged ("Host: ...", as the desktop host logs them, so
// scripts can wait for them) and do nothing else.
class WebServices : public engine::HostServices {
public:
    WebServices();
    ~WebServices() override;
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
               int margin3) override;
    void destroyAd() override;
    // The country of the browser's language ("zh-TW" gives "TW"); none when it names none.
    std::optional<std::string> getCountry() override;
    void showIsQuitDialog() override;
    // A "storage" folder inside the writable folder, made when missing.
    std::string getSDCardPath() override;

    // What the quit dialog answers in a script run (the page itself never quits): "stay" unless the
    // script said otherwise.
    void setQuitAnswer(bool quit) { quitAnswer_ = quit; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitAnswer_ = false;
    bool quitRequested_ = false;
};

}  // namespace web
