#pragma once
// Draws the world from the camera that draws this frame: a sky, the scenes'
// shapes and the models the dressing turns them into, lit by the sun and the
// sky, with the sun's real-time shadows in the town (a shadow map fitted to
// the near part of the view; soft blobs under people beyond it and indoors),
// their surface patterns, fog or haze by season, the mission beacons,
// falling snow, and a clear view to the player (what stands between fades).

#include <optional>
#include <string>
#include <vector>

#include "app/game/FrameRecord.h"
#include "app/game/Mat4.h"
#include "app/game/Painter2D.h"
#include "app/game/PartBatch.h"
#include "app/game/ShaderProgram.h"
#include "app/game/ShadowFit.h"
#include "app/game/ShapeMeshes.h"
#include "app/game/SunShadow.h"
#include "app/game/WorldDressing.h"
#include "app/game/art/Part.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace pd {

class Camera;
class GameObject;

// Fog of the winter scenes and the haze of summer: colour and the distances
// where it starts and where it hides everything.
struct FogLook {
    Color color{0.80f, 0.84f, 0.90f};
    float start = 20.0f;
    float end = 140.0f;
};

// The sky by season: the colour overhead and at the horizon (the fog's).
struct SkyLook {
    Color zenith, horizon;
};

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool create(std::string& error);
    // Picks this frame's camera and clears the viewport to its sky (or the
    // fog); what draws behind the world goes between this and draw().
    void clear(const Viewport& viewport, FrameRecord& record);
    // Draws the world from the camera clear() picked, if any; `time` drives
    // the clips, the flashing lights and the particles.
    void draw(const Viewport& viewport, double time, FrameRecord& record);

    static constexpr Color kNoCameraBackground{0.08f, 0.10f, 0.16f};
    const FogLook& fog() const { return fog_; }
    // Characters whose walk cycle put a foot down this frame: the front end
    // turns these into the characters' step events, as animations would.
    const std::vector<Ref<GameObject>>& footfalls() const { return dressing_.footfalls(); }

private:
    struct Item {
        Mat4 model;
        Color color;
        MeshKind mesh;
        bool emissive;
        art::Surface surface = art::Surface::Plain;
        float depth = 0;  // along the camera's view (floors: the eye's height above them), for drawing order
        bool shaded = false;  // within the sun's shadow map: drawn by the builds that read it
    };
    // One build of the world shader and where its uniforms are.
    struct Program {
        ShaderProgram program;
        int model = -1, viewProjection = -1, normalMatrix = -1, camera = -1, cameraForward = -1, color = -1,
            alpha = -1, sunToward = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1, emissive = -1,
            twoSided = -1, fogColor = -1, fogLine = -1, scale = -1, winter = -1, shadowMatrix = -1, shadowMap = -1,
            shadowStep = -1, shadowOffset = -1;
        bool build(const char* defines, std::string& error);
    };
    struct FrameUniforms {
        Mat4 viewProjection;
        Vec3 eye, forward, lightDirection, light, skyAmbient, groundAmbient;
        Color fogColor;
        Vec2 fogLine;
        Mat4 shadowMatrix;
        float shadowOffset = 0;
    };
    struct Caster {
        Mat4 model;
        MeshKind mesh;
    };
    void setFrameUniforms(Program& p, const FrameUniforms& f);
    void drawBatch();
    void visit(GameObject& object, const Mat4& parent, WorldDressing::Inherited inherited);
    void addShape(const Mat4& world, const class ShapeRenderer& shape, art::Surface surface, Color color);
    void addSprite(const Mat4& world, const class SpriteRenderer& sprite);
    // `shadow`, when the sun's map is on: blob shadows inside it give way to the real ones.
    void addParts(Vec3 eye, const ShadowFit* shadow);
    // The shapes and parts that may throw a shadow into the map, then the
    // view's own: the batch holds the sun's and the camera's parts in one
    // upload, each pass drawing its stretch of it.
    void collectCasters(const ShadowFit& shadow, const Mat4& viewProjection, Vec3 sun);
    // `casting`: the map being drawn this frame, if it is; `receiving`: the
    // map this frame reads, if any (parts beyond it skip the look-up).
    void splitBatched(const Mat4& viewProjection, const ShadowFit* casting, const ShadowFit* receiving, Vec3 sun);
    // Cuts the floors that reach past the map's footprint along it, so the
    // parts beyond (full sun there anyway) take the build without the look-up.
    void splitFloorsAtMap(const ShadowFit& shadow);
    void drawShadowMap(const ShadowFit& shadow, int first, int count);
    struct SunLight {
        Vec3 direction = Vec3{0.35f, -1.0f, 0.55f}.normalized();
        Color color{1, 1, 1};
        float intensity = 0.8f, ambient = 0.45f;
    };
    static SunLight findSun(class Engine& engine);
    bool sunShines() const;
    void drawQueuedShadow();
    // Where the ground is in the player's shadow and where beside it in sun,
    // on the screen, for the screenshots' checks.
    void probeShadow(const Mat4& viewProjection, const Viewport& viewport, Vec3 lightDirection, FrameRecord& record);
    void addSnow(Vec3 eye);
    // Drops what lies wholly outside the camera's view before it costs
    // vertex and setup work: most of the town, most of the time.
    void cullOutside(const Mat4& viewProjection);
    // What stands between the eye and the one it follows is seen through.
    void fadeBetween(Vec3 eye, Vec3 target);
    void drawSky(const Viewport& viewport);
    void drawItems(Program& p, std::vector<Item>& items, bool frontToBack);
    const SkyLook& sky() const;


    static constexpr int kSurfaces = 9;  // art::Surface values up to Tiles
    // Each shape build twice: [1] reads the shadow map, [0] is for what lies
    // beyond it (a look-up per pixel is much of a software renderer's frame).
    Program plain_[2], batched_[2], flakes_;
    Program patterned_[2][kSurfaces];  // [.][0] paints nothing, for plain floors
    Program& programFor(art::Surface surface, bool shaded);
    void drawRuns(std::vector<Item>& items, bool bySurface);
    ShaderProgram skyProgram_;
    unsigned skyVao_ = 0;
    ShapeMeshes meshes_;
    PartBatch batch_;
    SunShadow sun_;
    WorldDressing dressing_;
    FogLook fog_, haze_;
    int uSkyZenith_ = -1, uSkyHorizon_ = -1, uSkyView_ = -1;

    // Per frame.
    double time_ = 0, deltaTime_ = 0;
    const Camera* camera_ = nullptr;
    bool fogOn_ = false, skyOn_ = false, winter_ = false;
    Quat cameraRotation_;
    Vec3 eye_;
    std::vector<Item> opaque_, patternedOpaque_, floors_, transparent_;
    // The sun's alone, both passes', the camera's alone inside the map, the camera's beyond it.
    std::vector<const art::Part*> batchedParts_;
    int sunOnlyParts_ = 0, sharedParts_ = 0, receivingParts_ = 0;
    // The batch's stretches, so that each pass draws one run of them: the
    // camera's with the map's look-up, the sun's, the camera's without.
    enum BatchStretch { kLookedUp, kBothLookedUp, kSunAlone, kBothDark, kDark };
    std::vector<Item> cutFloors_;
    std::vector<Caster> casters_;
    SunLight sunLight_;
    // The sun's map as last drawn (its box and casters), and the box the
    // last frame fitted with the sun and eye it was fitted for, whose
    // casters wait at the head of the batch for the next frame to draw.
    std::optional<ShadowFit> heldShadow_, queuedShadow_;
    int shadowCasters_ = 0, queuedSunFirst_ = 0, queuedSunCount_ = 0, queuedCasters_ = 0;
    Vec3 shadowLight_, shadowEye_;
    bool shadowDrawnEarly_ = false;
    std::vector<art::Part> parts_;
    std::vector<Vec3> beacons_;
    int posed_ = 0;
};

}  // namespace pd
