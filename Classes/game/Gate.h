// The loaded level of one game: reads the gate's tile map, builds its static
// targets, moving targets and clouds, hands the level's settings to the game,
// adds everything to the game layer in depth order with the scenery and music
// of its style, and on every frame moves the clouds, steps the targets, pays
// what was collected and removes what is off the game. Level files are outside
// input: whatever they hold is logged and replaced by a safe value or skipped.
// Depends on Frame, Target, DynamicTarget, GateGame, the shell's Global,
// DateManger and MusicControl, and engine/tilemap, particles and skeleton.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace qh {

class DynamicTarget;
class Frame;
class GateGame;
class Node;
class Target;
class TileMapNode;
struct TileMapObject;

class Gate {
public:
    /// The scenery style whose targets ride clouds.
    static constexpr int kCloudStyle = 4;
    /// Used when a level has no settings object or a clock of 0 s or less: a game that ends.
    static constexpr int kDefaultTime = 60;
    /// Used when a level has no settings object.
    static constexpr int kDefaultCoins = 1000;
    /// Next gate of a level that names none, or names one that does not exist.
    static constexpr int kNoNextGate = -1;
    /// Largest number of path points of a moving target, its own position included.
    static constexpr int kMaxPointCount = 4;

    /// Makes the moving target of a DynamicTargetId at a level position; null for a kind it
    /// cannot make. None given: the moving targets' own factory, DynamicTargetControl.
    using MoverFactory = std::function<DynamicTarget*(int id, int startType, double x, double y)>;

    /// True for the gate ids that have a level: 0, 1..90 and 994..999.
    static bool isGateId(int gateId);
    /// The level file of a gate id: "tmx/1_01.tmx" for 0, "tmx/%d.tmx" otherwise.
    static std::string fileOf(int gateId);
    /// The gate of the id loaded into the game; null (logged) for an id that has no level or a
    /// map that cannot be read, so the caller goes back instead of starting a game.
    static std::unique_ptr<Gate> getInstance(int gateId, GateGame* game, MoverFactory movers = {});

    explicit Gate(int gateId, MoverFactory movers = {});
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    /// Reads the level of the map into the game (the map goes onto the game layer).
    void initSelf(GateGame* game, TileMapNode* map);
    /// The gate's part of the frame tick; dt in seconds.
    void doAction(float dt, GateGame* game);

    int getGateId() const { return gateId_; }
    /// The scenery style read from "map" (-1 without settings).
    int getStyle() const { return style_; }
    const std::vector<RefPtr<Target>>& getTargets() const { return targets_; }
    const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const { return dynamicTargets_; }
    const std::vector<RefPtr<Frame>>& getFrames() const { return frames_; }
    /// Static and moving targets still on the gate; the game ends at 0.
    int getTargetTotalNum() const { return targetTotalNum_; }
    int getGoldenNum() const { return goldenNum_; }
    int getCanGoundDynamicTargetNum() const { return canGoundDynamicTargetNum_; }
    void setIsDynamicTargetMoving(bool moving) { isDynamicTargetMoving_ = moving; }
    void setIsFrameMoving(bool moving) { isFrameMoving_ = moving; }
    /// Hides the target for the current frame; false when it already is.
    bool addHideTarget(Target* target);
    bool addHideDynamicTarget(DynamicTarget* mover);

private:
    /// One entry of an ordered adding list: a static target, a moving target or a cloud.
    struct Placed {
        RefPtr<Target> target;
        RefPtr<DynamicTarget> mover;
        RefPtr<Frame> frame;
    };

    void readObject(const TileMapObject& object, GateGame* game);
    void readStaticTarget(const TileMapObject& object, int typeId, GateGame* game);
    void readMovingTarget(const TileMapObject& object, int typeId);
    void readCloud(const TileMapObject& object, int typeId);
    void readSettings(const TileMapObject& object, GateGame* game);
    void applyMissingSettings(GateGame* game);
    void teachSteps(GateGame* game);
    void placeOnClouds();
    void addCloudStyle(Node* layer);
    void addScenery(Node* layer) const;
    void addDepthList(Node* layer);
    /// Adds a mover's figure with its pearl or pen, that one under the figure or over it.
    static void addMover(DynamicTarget* mover, Node* layer, bool ownPictureUnder);
    static double yOf(const Placed& entry);
    /// Puts the entry into its list by falling y (y: the new object's lower edge).
    static void insertByY(std::vector<Placed>& list, Placed entry, double y);
    void tickTargets(float dt, GateGame* game);
    void tickMovers(float dt, GateGame* game);
    void applyHideLists();
    void releaseGoneRiders();
    std::string where(const TileMapObject& object) const;

    int gateId_;
    MoverFactory movers_;
    std::vector<RefPtr<Frame>> frames_;
    std::vector<RefPtr<Target>> targets_;
    std::vector<RefPtr<DynamicTarget>> dynamicTargets_;
    std::vector<RefPtr<Target>> hideTargets_;
    std::vector<RefPtr<DynamicTarget>> hideDynamicTargets_;
    bool isFrameMoving_ = true;
    bool isDynamicTargetMoving_ = true;
    int goldenNum_ = 0;
    int targetTotalNum_ = 0;
    int canGoundDynamicTargetNum_ = 0;
    int style_ = -1;
    bool hasSettings_ = false;
    std::string file_;
    RefPtr<TileMapNode> map_;

    // Lists of the reading, emptied when it ends.
    std::vector<Placed> depthList_;
    std::vector<Placed> cloudList_;
    std::vector<std::pair<int, RefPtr<Target>>> stepList_;
    /// Fire lotuses (5015) with their point and cloud index, for the cloud style.
    std::vector<std::pair<RefPtr<DynamicTarget>, std::pair<int, int>>> lotuses_;
};

} // namespace qh
