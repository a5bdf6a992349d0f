#include "game/start/logo_scene.h"

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "game/start/start_values.h"
#include "game/start/welcome_scene.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"
#include "xxx/frame/util/date_util.h"

namespace {

const char* const kManifest = "Box/Load.xml";
const char* const kPicture = "Box/welcome.png";
const char* const kNoticeFont = "Arial";
const float kNoticeSize = 16.0f;
const float kReplaceDelay = 0.1f;

}  // namespace

const char* const LogoScene::NOTICE_OPENING = "\xC2\xA9 2019-";
const char* const LogoScene::NOTICE_CLOSING = " Quorvel. All rights reserved.";

std::string LogoScene::noticeText(const std::string& year) {
    return NOTICE_OPENING + year + NOTICE_CLOSING;
}

void LogoScene::onRegister() {
    xxx::ResLoader::load(kManifest, 15);
    xxx::Texture::load(kPicture, "");
}

// The picture stays: the welcome screen unloads it.
void LogoScene::onRemove() {}

void LogoScene::startup() {
    auto* root = new xxx::Layer();
    root->setKeyEnabled(true);
    root->addChild(engine::make<engine::LayerColor>(engine::Color4B(255, 255, 255, 255)));
    root->addChild(new xxx::Sprite(kPicture, start_values::point("center")));

    std::string year = xxx::DateUtil::formatTime("%Y", xxx::DateUtil::getCurrentDate());
    auto* notice = engine::make<engine::LabelTTF>(noticeText(year), kNoticeFont, kNoticeSize);
    notice->setColor(engine::Color3B(0, 0, 0));
    notice->setPosition(start_values::point("box.quorvel_info"));
    root->addChild(notice);

    addChild(root);
    schedule(engine::sel(&LogoScene::replace), kReplaceDelay);
}

void LogoScene::replace(float) {
    unschedule(engine::sel(&LogoScene::replace));
    xxx::Director::replaceScene(new WelcomeScene(), true, false);
}
