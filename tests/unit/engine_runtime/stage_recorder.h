#pragma once
#include <string>
#include <vector>

#include "engine/node/node.h"

// A node that writes its stage call-backs, prefixed by its name, into a shared call log.
class StageRecorder : public engine::Node {
public:
    StageRecorder(std::string name, std::vector<std::string>* calls)
        : name_(std::move(name)), calls_(calls) {}
    void onEnter() override {
        engine::Node::onEnter();
        calls_->push_back(name_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Node::onEnterTransitionDidFinish();
        calls_->push_back(name_ + ".finished");
    }
    void onExit() override {
        engine::Node::onExit();
        calls_->push_back(name_ + ".exit");
    }

private:
    std::string name_;
    std::vector<std::string>* calls_;
};

// A scene holding a StageRecorder, counted while alive.
class RecordedScene : public engine::Scene {
public:
    static int alive;
    RecordedScene(const std::string& name, std::vector<std::string>* calls) {
        ++alive;
        addChild(engine::make<StageRecorder>(name, calls));
    }
    ~RecordedScene() override { --alive; }
};
