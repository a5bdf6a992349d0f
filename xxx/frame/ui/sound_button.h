#pragma once
#include <string>

#include "xxx/frame/ui/button.h"

namespace xxx {

// A two-image switch for the current scene's sound: kind bit 1 background music, bit 2 effects.
// It shows onImage while the scene's switch is on and offImage while it is off; a press flips the
// switch through Audio (which also sets the volume).
class SoundButton : public Button {
public:
    SoundButton(int kind, const std::string& onImage, const std::string& offImage,
                const engine::Point& position, int priority);

    void handle() override;

    int getKind() const { return kind; }

protected:
    int kind;
    std::string onImage;
    std::string offImage;
};

}  // namespace xxx
