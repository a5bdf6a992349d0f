#pragma once
#include "engine/node/node.h"

// The scene the launch starts until the logo scene exists: a plain screen that says what it is.
class FirstScene : public engine::Scene {
public:
    static const char* const CAPTION;

    FirstScene();
    void onEnter() override;
};
