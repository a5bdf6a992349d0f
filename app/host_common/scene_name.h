#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace desktop {

// The class name of a scene as written in code ("GameScene", "xxx::Director"), from its run-time
// type; "" for none.
std::string sceneClassName(const engine::Scene* scene);
// Whether `className` is `wanted`, or `wanted` is its last part ("FirstScene" matches
// "game::FirstScene").
bool isClassNamed(const std::string& className, const std::string& wanted);
// The scene on stage: the incoming one while a transition runs.
std::string runningSceneClassName();

}  // namespace desktop
