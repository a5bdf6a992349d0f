#pragma once
#include <string>

#include "xxx/frame/scene/game_controller.h"

// The first screen of the process: the maker's picture and the notice line on white. It hands
// over to the welcome screen, which preloads its resources while this screen stays up.
class LogoScene : public xxx::GameController {
public:
    static const char* const NOTICE_OPENING;
    static const char* const NOTICE_CLOSING;

    void onRegister() override;
    void onRemove() override;
    void startup() override;
    void replace(float dt);

    // The notice line for a four-digit year, in English.
    static std::string noticeText(const std::string& year);
    // The notice line in the running language (the values "box.notice_opening" and
    // "box.notice_closing") and its font family ("box.notice_font").
    static std::string localNoticeText(const std::string& year);
    static std::string noticeFont();
};
