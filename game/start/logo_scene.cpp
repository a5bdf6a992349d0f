#include "game/start/logo_scene.h"

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "game/start/start_values.h"
#include "game/start/welcome_scene.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"
#include "xxx/frame/util/date_util.h"

namespace {

const char* const kManifest = "Box/Load.xml";
const char* const kPicture = "Box/welcome.png";
const char* const kNoticeFont = "Arial:bold";
// The notice in the running language: its face (a family name fontconfig or the web pack
// resolves, one with the language's script) and its two fixed parts.
const char* const kNoticeFontValue = "box.notice_font";
const char* const kNoticeOpeningValue = "box.notice_opening";
const char* const kNoticeClosingValue = "box.notice_closing";
const float kNoticeSize = 16.0f;
const float kReplaceDelay = 0.1f;

// A text value; a missing one is logged by the store and the English text stands.
std::string textValue(const char* name, const char* fallback) {
    const auto* text = static_cast<const std::string*>(xxx::Value::get(name));
    return text ? *text : fallback;
}

}  // namespace

const char* const LogoScene::NOTICE_OPENING = "\xC2\xA9 2019-";
const char* const LogoScene::NOTICE_CLOSING = " Quorvel. All rights reserved.";

std::string LogoScene::noticeText(const std::string& year) {
    return NOTICE_OPENING + year + NOTICE_CLOSING;
}

std::string LogoScene::localNoticeText(const std::string& year) {
    return textValue(kNoticeOpeningValue, NOTICE_OPENING) + year +
           textValue(kNoticeClosingValue, NOTICE_CLOSING);
}

std::string LogoScene::noticeFont() {
    return textValue(kNoticeFontValue, kNoticeFont);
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
    auto* notice = engine::make<engine::LabelTTF>(localNoticeText(year), noticeFont(), kNoticeSize);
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
