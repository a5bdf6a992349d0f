#pragma once
#include "app/host_common/logged_services.h"

namespace web {

// The page's answers to the calls the game makes into the app's Java part. A page has no quit
// dialog and no ad network: those calls are logged (as the desktop host logs them, so scripts can
// wait for them) and do nothing else.
class WebServices : public desktop::LoggedServices {
public:
    void showIsQuitDialog() override;

    // What the quit dialog answers in a script run (the page itself never quits): "stay" unless the
    // script said otherwise. A script that asks for the host's own question is refused.
    void setQuitAnswer(bool quit) { quitAnswer_ = quit; }

private:
    bool quitAnswer_ = false;
};

}  // namespace web
