/*
 * Keeps the number and its width apart from the drawn text: the setters only mark the label dirty,
 * and update() rebuilds the string on the next frame. Counting is a repeating timer on
 * stepValue(), which moves value towards target and stops itself on arrival. Leaving the stage
 * ends both the frame updates and a running count; entering again restarts only the updates.
 */
#include "xxx/frame/ui/digit_label_atlas.h"

#include "engine/base/log.h"
#include "xxx/frame/util/string_util.h"

namespace xxx {

DigitLabelAtlas::DigitLabelAtlas(const std::string& charMapFile, int itemWidth, int itemHeight, int value)
    : LabelAtlas(StringUtil::valueOf(value), charMapFile, itemWidth, itemHeight, '0'),
      value(value),
      digits(getDefaultDigit(value)) {}

int DigitLabelAtlas::getDefaultDigit(int v) {
    return static_cast<int>(StringUtil::valueOf(v).size());
}

void DigitLabelAtlas::setDigit(int d) {
    if (d == digits) return;
    digits = d;
    dirty = true;
}

void DigitLabelAtlas::setValue(int v) {
    if (v == value) return;
    value = v;
    dirty = true;
}

void DigitLabelAtlas::onRegister() {
    scheduleUpdate();
}

void DigitLabelAtlas::onRemove() {
    stopCounting();
    unscheduleUpdate();
}

void DigitLabelAtlas::update(float) {
    if (!dirty) return;
    updateView();
    dirty = false;
}

void DigitLabelAtlas::updateView() {
    std::string text = StringUtil::valueOf(value);
    int n = static_cast<int>(text.size());
    if (digits <= 0) {
        digits = n;
    } else if (digits < n) {
        // Keeps the low digits: 12345 with digits 3 starts at index 2 and shows "345".
        text = text.substr(static_cast<size_t>(n - digits));
    } else if (digits > n) {
        text.insert(0, static_cast<size_t>(digits - n), '0');
    }
    setString(text);
}

void DigitLabelAtlas::stopCounting() {
    unschedule(engine::sel(&DigitLabelAtlas::stepValue));
    stepping = false;
}

void DigitLabelAtlas::goToValue(int newTarget, float interval, int newStep) {
    // Drops the timer of an earlier count, so that only the new interval is in force.
    stopCounting();
    if (newStep < 1) {
        engine::log("DigitLabelAtlas: counting step %d is below 1, counting by 1", newStep);
        newStep = 1;
    }
    target = newTarget;
    step = newStep;
    stepping = true;
    schedule(engine::sel(&DigitLabelAtlas::stepValue), interval);
}

void DigitLabelAtlas::stepValue(float) {
    stepping = true;
    int diff = target - value;
    // The quotient is 0 once less than a full step remains, so the count lands on the target
    // without overshooting: from 10 to 17 by 5 it goes 15, then 17.
    if (diff / step != 0) {
        value += diff > 0 ? step : -step;
    } else {
        value = target;
    }
    dirty = true;
    if (value == target) stopCounting();
}

void DigitLabelAtlas::goToValueWithDuration(int newTarget, float duration, int newStep) {
    int distance = newTarget > value ? newTarget - value : value - newTarget;
    if (distance == 0) {
        stopCounting();
        return;
    }
    int tickStep = newStep < 1 ? 1 : newStep;
    // Rounds up so that the shorter last step gets its own tick: distance 17 by 5 gives 21 / 5 = 4
    // ticks, and 2 seconds then means one every 0.5.
    int ticks = (distance + tickStep - 1) / tickStep;
    goToValue(newTarget, duration / static_cast<float>(ticks), newStep);
}

}  // namespace xxx
