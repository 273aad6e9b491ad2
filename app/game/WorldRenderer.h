#pragma once
// Draws the world from the camera that draws this frame: the scenes' shapes
// with their colours under one directional light, winter fog, the simple
// poses of characters from their animation bools, and the cars' lights.

#include <string>
#include <unordered_map>
#include <vector>

#include "app/game/FrameRecord.h"
#include "app/game/Mat4.h"
#include "app/game/Painter2D.h"
#include "app/game/ShaderProgram.h"
#include "app/game/ShapeMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace pd {

class Camera;
class GameObject;

// Fog of the winter scenes: colour and the distances where it starts and
// where it hides everything.
struct FogLook {
    Color color{0.80f, 0.84f, 0.90f};
    float start = 20.0f;
    float end = 140.0f;
};

class WorldRenderer {
public:
    bool create(std::string& error);
    // Picks this frame's camera and clears the viewport to its sky (or the
    // fog); what draws behind the world goes between this and draw().
    void clear(const Viewport& viewport, FrameRecord& record);
    // Draws the world from the camera clear() picked, if any; `time` drives
    // walk cycles and siren blinking.
    void draw(const Viewport& viewport, double time, FrameRecord& record);

    static constexpr Color kNoCameraBackground{0.08f, 0.10f, 0.16f};
    const FogLook& fog() const { return fog_; }
    // Characters whose walk cycle put a foot down this frame: the front end
    // turns these into the characters' step events, as animations would.
    const std::vector<Ref<GameObject>>& footfalls() const { return footfalls_; }

private:
    struct Item {
        Mat4 model;
        Color color;
        MeshKind mesh;
        bool emissive;
        float depth = 0;  // along the camera's view (floors: the eye's height above them), for drawing order
    };
    struct Pose {
        float phase = 0, bob = 0, lean = 0, swing = 0;
        bool hold = false;
    };
    struct Visit {
        Mat4 parent;
        Pose pose;
        bool posed = false;  // inside a character with an animation controller
        bool siren = false;
    };
    void visit(GameObject& object, const Visit& context);
    Pose poseOf(GameObject& object, const class Animator& animator);
    void addShape(const Mat4& world, const class ShapeRenderer& shape, bool siren, int index);
    void addSprite(const Mat4& world, const class SpriteRenderer& sprite);
    // Drops what lies wholly outside the camera's view before it costs
    // vertex and setup work: most of the town, most of the time.
    void cullOutside(const Mat4& viewProjection);
    void drawItems(std::vector<Item>& items, bool frontToBack);

    ShaderProgram program_;
    ShapeMeshes meshes_;
    FogLook fog_;
    int uModel_ = -1, uViewProjection_ = -1, uNormalMatrix_ = -1, uCamera_ = -1, uCameraForward_ = -1, uColor_ = -1,
        uAlpha_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1, uEmissive_ = -1, uTwoSided_ = -1,
        uFogColor_ = -1, uFogLine_ = -1;

    // Per frame.
    double time_ = 0, deltaTime_ = 0;
    const Camera* camera_ = nullptr;
    bool fogOn_ = false;
    Quat cameraRotation_;
    std::vector<Item> opaque_, floors_, transparent_;
    int posed_ = 0;
    std::vector<Ref<GameObject>> footfalls_;
    // Where each animated character stood last frame: moving means walking.
    struct Track { Vec3 position; double seen = 0; float speed = 0; long step = 0; };
    std::unordered_map<const GameObject*, Track> tracks_;
};

}  // namespace pd
