// The headless host: no window and no sound card. It steps frames of exactly
// 1/60 s, injects input, answers the bridge from a script, draws into an
// off-screen surface and writes PNG snapshots. Deterministic under its seed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "hosts/common/FrameTimeRecord.h"
#include "hosts/common/HostServices.h"
#include "hosts/common/InputScript.h"

namespace qh {

class Application;
class BridgeEndpoint;
class KeyValueStore;
class Node;
class Scene;
class ScriptedEndpoint;
class SdlRenderer;
class SilentAudio;

struct HeadlessOptions {
    HostConfig config;
    /// Draw every frame; off makes runs faster (snapshots still draw). Off, the off-screen surface
    /// is made only when a frame is first drawn.
    bool draw = true;
    /// Answers bridge messages instead of the host's scripted endpoint (not owned).
    BridgeEndpoint* endpoint = nullptr;
    /// Write each frame's update and draw time here (empty: no record).
    std::string frameTimesPath;
};

class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    /// Hands the application its launch; false when it reports it cannot start.
    bool launch(std::unique_ptr<Application> app);
    Application* application() const { return app_.get(); }

    /// Runs frames, injecting the events of a played script at their frames.
    void step(int frames = 1);
    /// Frames run so far.
    int frame() const { return frame_; }
    /// Replays a script: each event is injected just before the frame it names.
    void play(const InputScript& script);
    /// Called after every frame with the number of the frame just run.
    void setFrameObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }
    /// Called before every frame, after the script's events for it, with the number of frames run
    /// so far: a player bot puts its input in here.
    void setFrameStarter(std::function<void(int)> starter) { starter_ = std::move(starter); }

    // Input at design coordinates, delivered in the next frame.
    void touchDown(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchUp(Vec2 point, int id = 0);
    /// Down in the next frame, up in the frame after.
    void tap(Vec2 point);
    void back();
    void text(const std::string& typed);
    void enterBackground();
    void enterForeground();

    ScriptedEndpoint& bridge() { return *endpoint_; }
    SilentAudio& audio() { return *audio_; }
    KeyValueStore& store();

    Scene* runningScene() const;
    Node* findNode(const std::function<bool(Node*)>& match) const;
    Node* findByTag(int tag) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& match) const;
    std::string dumpTree() const;
    uint64_t treeHash() const;

    /// Draws the current scene and writes it to a PNG file.
    bool snapshot(const std::string& path);
    /// Colour at a design point of the last drawn frame.
    Color4B pixelAt(Vec2 designPoint) const;
    /// Draws the current scene now (for pixel checks without stepping).
    void drawNow();
    SdlRenderer& renderer() { return surface(); }

private:
    void inject(const ScriptEvent& e);
    /// The off-screen surface, made at the first frame drawn: a host that draws nothing needs none.
    SdlRenderer& surface() const;

    HeadlessOptions options_;
    std::unique_ptr<ScriptedEndpoint> endpoint_;
    SilentAudio* audio_ = nullptr;
    std::unique_ptr<HostServices> services_;
    mutable std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Application> app_;
    std::vector<ScriptEvent> script_;
    size_t scriptNext_ = 0;
    std::vector<Vec2> pendingUps_;
    std::function<void(int)> observer_;
    std::function<void(int)> starter_;
    FrameTimeRecord frameTimes_;
    int frame_ = 0;
};

} // namespace qh
