/*
 * Builds a fixed screen in its constructor, a light blue layer with a caption in the middle, and
 * logs when it comes on stage.
 */
#include "app/shell/first_scene.h"

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"

const char* const FirstScene::CAPTION = "First scene\nthe logo scene comes here";

FirstScene::FirstScene() {
    addChild(engine::make<engine::LayerColor>(engine::Color4B(120, 200, 240, 255)));
    auto* caption = engine::make<engine::LabelTTF>(CAPTION, "Arial", 32.0f);
    // Taken from the design size, so the position does not depend on the surface's pixels.
    caption->setPosition(engine::designSize().width / 2, engine::designSize().height / 2);
    caption->setColor(engine::Color3B(40, 40, 90));
    addChild(caption);
}

void FirstScene::onEnter() {
    engine::Scene::onEnter();
    engine::log("FirstScene: on stage (the logo scene takes its place once it is built)");
}
