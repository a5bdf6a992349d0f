/*
 * Ad calls are passed to the logging base class and then mirrored in the banner, which keeps the
 * latest request for drawing. The quit dialog becomes a question to the host's callback, and only
 * an immediate answer goes on to answerQuitDialog().
 */
#include "app/desktop/desktop_services.h"

#include "engine/base/log.h"

namespace desktop {

DesktopServices::DesktopServices(QuitQuestion askQuit) : askQuit_(std::move(askQuit)) {}

void DesktopServices::addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
                            int margin3) {
    LoggedServices::addAd(setting, flag, placement, margin0, margin1, margin2, margin3);
    banner_.show(AdRequest{setting, flag, placement, margin0, margin1, margin2, margin3});
}

void DesktopServices::destroyAd() {
    LoggedServices::destroyAd();
    banner_.remove();
}

void DesktopServices::showIsQuitDialog() {
    // With no callback set the answer is "stay"; calling an empty std::function would throw.
    std::optional<bool> quit = askQuit_ ? askQuit_() : std::optional<bool>(false);
    if (!quit) {
        engine::log("Host: showIsQuitDialog() shows the host's quit question");
        return;
    }
    answerQuitDialog(*quit);
}

}  // namespace desktop
