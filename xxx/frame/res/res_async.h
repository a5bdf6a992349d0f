#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/node/node.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/object.h"

namespace xxx {

// One preload of a manifest: waits until the texture loader has delivered every image, registers
// all their frames at once, has the rest of the manifest (values, effects, animations) loaded by a
// worker, and at the end step, on the rendering thread, switches to the scene. Registered in the
// registry, which owns it, under "_xxx_mvc_ResAsync_N_". The worker is a KaThread: on a thread,
// or without threads a wait on the main loop that loads pieces within each frame's budget
// (res_async.*.cpp, chosen by GAME_THREADS).
class ResAsync : public Object {
public:
    static const char* const TAG;
    static const char* const _MSG_LOAD_END_;
    static int k;

    // `scene` may be null; the reference the preload took on it is handed on to the switch.
    ResAsync(const std::vector<std::string>& images, const std::string& manifest, engine::Scene* scene);
    ~ResAsync() override;

    // TAG filled with the counter, which then advances.
    static std::string getTAG();

    // Completion of one asynchronous texture load (the texture itself is not used).
    void addImage(engine::Ref* texture);
    // Registers the frames of every image, then addOther.
    void addImage_();
    // The non-image stage, on a KaThread (res_async.*.cpp).
    void addOther();
    // Worker thread: reads and prepares the manifest's values, effects and animations.
    void preloadOther(engine::Node* node, void* data);
    // The same in pieces, as many as the frame's budget allows; true once all are done.
    bool preloadPieces(engine::Node* node, void* data);
    // Rendering thread: applies what the worker prepared, switches, posts the end message, leaves
    // the registry.
    void loadEnd(engine::Node* node, void* data);

    int getRemaining() const { return remaining; }

private:
    std::vector<std::string> images;
    int remaining;
    engine::Scene* scene;
    std::string manifest;
    // Written by the worker, read by the end step after the KaThread's hand-off.
    std::unique_ptr<ResLoader::BackgroundLoad> prepared_;
};

}  // namespace xxx
