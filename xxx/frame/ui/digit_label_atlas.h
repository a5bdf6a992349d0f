#pragma once
#include <string>

#include "xxx/frame/ui/label_atlas.h"

namespace xxx {

// An integer drawn from a digit strip starting at '0', with a fixed number of characters: padded
// with leading zeros, or cut to its last digits. Changes show at the next frame on stage, one
// redraw however many changes came in between. It can count towards a target on a timer.
class DigitLabelAtlas : public LabelAtlas {
public:
    DigitLabelAtlas(const std::string& charMapFile, int itemWidth, int itemHeight, int value);

    // Length of the decimal text, the minus sign included.
    static int getDefaultDigit(int v);

    // 0: the width of the value shown at the next redraw, fixed from then on.
    void setDigit(int d);
    void setValue(int v);
    int getValue() const { return value; }
    int getDigit() const { return digits; }
    bool isStepping() const { return stepping; }

    void onRegister() override;
    void onRemove() override;
    void update(float dt) override;

    // Counts to newTarget by newStep every `interval` seconds; the last step may be shorter.
    void goToValue(int newTarget, float interval, int newStep);
    // One counting tick (a timer call-back).
    void stepValue(float dt);
    // Counts to newTarget by newStep so that it arrives after about `duration` seconds.
    void goToValueWithDuration(int newTarget, float duration, int newStep);

protected:
    // Rebuilds the text from value and digits.
    virtual void updateView();

    int value;
    int digits;
    bool dirty = true;
    int target = 0;
    int step = 1;
    bool stepping = false;

private:
    void stopCounting();
};

}  // namespace xxx
