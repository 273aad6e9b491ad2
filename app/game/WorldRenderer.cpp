#include "app/game/WorldRenderer.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/game/GL.h"
#include "app/game/ShaderSources.h"
#include "app/game/art/PropModels.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/ui/Canvas.h"

namespace pd {

namespace {

// The cofactor matrix: the inverse transpose up to a positive factor when
// the placement does not mirror; the shader normalises anyway.
void normalMatrix(const Mat4& m, float out[9]) {
    auto a = [&](int row, int col) { return m.m[col * 4 + row]; };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Taking the other two rows and columns in cyclic order gives each cofactor its sign.
            // A scale of (2, 1, 1) gives the diagonal 1, 2, 2, in proportion to the inverse 0.5,
            // 1, 1, and with no division a zero scale does no harm.
            int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
            out[col * 3 + row] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
        }
    // A mirroring placement has a negative determinant, which points the cofactors against the
    // true normals; negating them turns them back.
    if (m.mirrors())
        for (int i = 0; i < 9; ++i) out[i] = -out[i];
}

Vec3 translationOf(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }

float axisLength(const Mat4& m, int col) {
    return std::sqrt(m.m[col * 4] * m.m[col * 4] + m.m[col * 4 + 1] * m.m[col * 4 + 1] + m.m[col * 4 + 2] * m.m[col * 4 + 2]);
}

// Every mesh fits in the unit cube around its origin; half the placed axes'
// lengths reach its farthest corner even when a parent's scale shears it.
float boundingRadius(const Mat4& m) { return (axisLength(m, 0) + axisLength(m, 1) + axisLength(m, 2)) * 0.5f; }

// Whether the segment a-b passes through the unit cube `m` places.
bool segmentHitsBox(const Mat4& m, Vec3 a, Vec3 b) {
    float inv[9];
    normalMatrix(m, inv);  // cofactors: inverse transpose times the determinant
    auto col = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; };
    float det = dot(col(0), cross(col(1), col(2)));
    if (std::fabs(det) < 1e-9f) return false;
    if (m.mirrors()) det = -det;
    Vec3 origin = translationOf(m);
    auto local = [&](Vec3 p) {
        Vec3 d = p - origin;
        // Rows of the inverse are the columns of the cofactor matrix over det.
        return Vec3{(inv[0] * d.x + inv[1] * d.y + inv[2] * d.z) / det, (inv[3] * d.x + inv[4] * d.y + inv[5] * d.z) / det,
                    (inv[6] * d.x + inv[7] * d.y + inv[8] * d.z) / det};
    };
    Vec3 p = local(a), q = local(b), d = q - p;
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
        float start = p[axis], step = d[axis];
        if (std::fabs(step) < 1e-7f) {
            if (start < -0.5f || start > 0.5f) return false;
            continue;
        }
        float ta = (-0.5f - start) / step, tb = (0.5f - start) / step;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

const Light* findLight(GameObject& object) {
    // An inactive object hides its whole subtree from the search, while a disabled light still
    // lets its children be searched.
    if (object.isDestroyed() || !object.activeSelf()) return nullptr;
    if (auto* light = object.getComponent<Light>(); light && light->enabled()) return light;
    for (const auto& child : object.children())
        if (const Light* light = findLight(*child)) return light;
    return nullptr;
}

const SkyLook kWinterSky{{0.42f, 0.56f, 0.78f}, {0.82f, 0.86f, 0.92f}};
const SkyLook kSummerSky{{0.26f, 0.52f, 0.88f}, {0.78f, 0.88f, 0.97f}};

constexpr float kSnowCell = 36.0f, kSnowHeight = 18.0f;
constexpr float kPlainFacadeBeyond = 45.0f;
// Metres of the view that get the sun's shadows; how far beyond them
// towards the sun a caster may stand (a block's top).
constexpr float kShadowReach = 16.0f, kShadowHeadroom = 60.0f;
// Metres from a beacon's axis within which the camera sees its beam as a wall, not a beam.
constexpr float kBeamClearOfEye = 2.5f;

// The six sides of a view volume as planes (x, y, z, w), with what is
// inside on their positive side.
struct ViewPlanes {
    std::array<std::array<float, 4>, 6> planes;

    explicit ViewPlanes(const Mat4& viewProjection) {
        auto row = [&](int r) {
            return std::array<float, 4>{viewProjection.m[r], viewProjection.m[4 + r], viewProjection.m[8 + r],
                                        viewProjection.m[12 + r]};
        };
        std::array<float, 4> w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            std::array<float, 4> a = row(axis);
            for (int k = 0; k < 4; ++k) {
                planes[axis * 2][k] = w[k] + a[k];
                planes[axis * 2 + 1][k] = w[k] - a[k];
            }
        }
        for (auto& p : planes) {
            float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (float& v : p) v /= length;
        }
    }
    bool outside(Vec3 c, float radius) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return true;
        return false;
    }
    bool outside(const Mat4& model) const { return outside(translationOf(model), boundingRadius(model)); }
    // Whether a thing's shadow can fall into the view: the sphere swept
    // along the sun's rays down to the ground, taken as one round its middle.
    bool shadowOutside(Vec3 c, float radius, Vec3 sun) const {
        float drop = std::max(c.y + radius, 0.0f) / std::max(-sun.y, 0.05f);
        return outside(c + sun * (drop * 0.5f), radius + drop * 0.5f);
    }
};

}  // namespace

WorldRenderer::WorldRenderer() {
    haze_.color = kSummerSky.horizon;
    haze_.start = 70.0f;
    haze_.end = 300.0f;
    fog_.color = kWinterSky.horizon;
}

WorldRenderer::~WorldRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool WorldRenderer::Program::build(const char* defines, std::string& error) {
    std::string header = std::string(ShaderProgram::kDesktopVersion) + defines;
    if (!program.build(header.c_str(), shaders::worldVertex(), shaders::worldFragment(), error)) return false;
    model = program.uniform("uModel");
    viewProjection = program.uniform("uViewProjection");
    normalMatrix = program.uniform("uNormalMatrix");
    camera = program.uniform("uCameraPosition");
    cameraForward = program.uniform("uCameraForward");
    color = program.uniform("uColor");
    alpha = program.uniform("uAlpha");
    twoSided = program.uniform("uTwoSided");
    sunToward = program.uniform("uSunToward");
    lightColor = program.uniform("uLightColor");
    skyAmbient = program.uniform("uSkyAmbient");
    groundAmbient = program.uniform("uGroundAmbient");
    emissive = program.uniform("uEmissive");
    fogColor = program.uniform("uFogColor");
    fogLine = program.uniform("uFogLine");
    scale = program.uniform("uScale");
    winter = program.uniform("uWinter");
    shadowMatrix = program.uniform("uShadowMatrix");
    shadowMap = program.uniform("uShadowMap");
    shadowStep = program.uniform("uShadowStep");
    shadowOffset = program.uniform("uShadowOffset");
    program.use();
    glUniform1i(shadowMap, SunShadow::kUnit);
    return true;
}

bool WorldRenderer::create(std::string& error) {
    if (!plain_[0].build("#define NO_SHADOW\n", error) || !plain_[1].build("", error) ||
        !batched_[0].build("#define BATCHED\n#define NO_SHADOW\n", error) ||
        !batched_[1].build("#define BATCHED\n", error) || !flakes_.build("#define FLAKES\n", error))
        return false;
    for (int shaded = 0; shaded < 2; ++shaded)
        for (int surface = 0; surface < kSurfaces; ++surface) {
            std::string defines = std::string(shaded ? "" : "#define NO_SHADOW\n") + "#define PATTERNED\n#define SURFACE " +
                                  std::to_string(surface) + "\n";
            if (!patterned_[shaded][surface].build(defines.c_str(), error)) return false;
        }
    if (!skyProgram_.build(ShaderProgram::kDesktopVersion, shaders::skyVertex(), shaders::skyFragment(), error))
        return false;
    uSkyZenith_ = skyProgram_.uniform("uZenith");
    uSkyHorizon_ = skyProgram_.uniform("uHorizon");
    uSkyView_ = skyProgram_.uniform("uView");
    glGenVertexArrays(1, &skyVao_);
    meshes_.create();
    batch_.create();
    std::string shadowError;
    if (!sun_.create(shadowError)) Log::warning("World: no sun shadows: " + shadowError);
    opaque_.reserve(2048);
    parts_.reserve(4096);
    return true;
}

WorldRenderer::SunLight WorldRenderer::findSun(Engine& engine) {
    SunLight sun;
    for (Scene* scene : engine.scenes().searchOrder()) {
        const Light* light = nullptr;
        for (const auto& root : scene->roots())
            if ((light = findLight(*root))) break;
        if (!light) continue;
        sun.direction = light->transform().forward().normalized();
        sun.color = light->color;
        sun.intensity = light->intensity;
        sun.ambient = light->ambient;
        break;
    }
    return sun;
}

bool WorldRenderer::sunShines() const { return sun_.ready() && skyOn_ && sunLight_.direction.y < -0.05f; }

void WorldRenderer::drawQueuedShadow() {
    // The map the last frame fitted, from the casters it left in the batch:
    // drawn before anything else, its rasterising runs beside this frame's
    // posing and sorting instead of after them. Moving casters' shadows are
    // a frame old, every frame alike. A cut to another view or a new sun
    // waits for draw(), which draws a map of its own at once.
    bool sameView = queuedShadow_ && camera_ && distance(camera_->transform().position(), shadowEye_) <= 1.0f &&
                    dot(sunLight_.direction, shadowLight_) >= 0.9999f;
    shadowDrawnEarly_ = sameView && sunShines();
    if (shadowDrawnEarly_) {
        drawShadowMap(*queuedShadow_, queuedSunFirst_, queuedSunCount_);
        glFlush();
        heldShadow_ = queuedShadow_;
        shadowCasters_ = queuedCasters_;
    }
    queuedShadow_.reset();
}

const SkyLook& WorldRenderer::sky() const { return fogOn_ ? kWinterSky : kSummerSky; }

void WorldRenderer::clear(const Viewport& viewport, FrameRecord& record) {
    Engine& engine = Engine::current();
    Scene* active = engine.scenes().activeScene();
    bool fog = active && active->fog;
    record.fog = fog;
    fogOn_ = fog;
    camera_ = Camera::main();
    record.camera = camera_ ? camera_->gameObject().path() : "";
    // The town has a sky; the other scenes keep their cameras' backgrounds.
    skyOn_ = camera_ && dressing_.outdoors();

    sunLight_ = findSun(engine);
    if (camera_ && camera_->isActiveAndEnabled()) drawQueuedShadow();

    Color background = camera_ ? camera_->background : kNoCameraBackground;
    if (fog && camera_) background = fog_.color;
    if (skyOn_) background = sky().horizon;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (skyOn_) drawSky(viewport);
}

void WorldRenderer::drawSky(const Viewport& viewport) {
    // The view's pitch and half-height of the field in one vector; the
    // shader turns each row into its elevation above the horizon.
    Vec3 forward = camera_->transform().rotation() * Vec3::forward();
    float pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
    float halfHeight = std::tan(camera_->fieldOfView * 0.5f * kDegToRad);
    // Below the horizon the ground covers everything: the sky is drawn only
    // above it (less a margin for the far fogged edge).
    float horizonRow = std::tan(-pitch) / halfHeight;  // -1 bottom .. 1 top of the view
    float bottom = std::clamp(horizonRow - 0.08f, -1.0f, 1.0f);
    // A sliver of sky over a street looking down: the clear's horizon colour
    // (the fog's) shows there, and the pass is saved for views with a sky.
    if (bottom > 0.4f) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.use();
    const SkyLook& look = sky();
    glUniform3f(uSkyZenith_, look.zenith.r, look.zenith.g, look.zenith.b);
    glUniform3f(uSkyHorizon_, look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform3f(uSkyView_, pitch, halfHeight, bottom);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 34);
    glBindVertexArray(0);
}

void WorldRenderer::draw(const Viewport& viewport, double time, FrameRecord& record) {
    deltaTime_ = std::clamp(time - time_, 0.0, 0.25);
    time_ = time;
    if (!camera_ || !camera_->isActiveAndEnabled()) {
        dressing_.begin({time_, static_cast<float>(deltaTime_), fogOn_, false, {}});
        return;
    }
    Engine& engine = Engine::current();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    opaque_.clear();
    floors_.clear();
    transparent_.clear();
    parts_.clear();
    beacons_.clear();
    casters_.clear();
    posed_ = 0;
    winter_ = fogOn_;
    cameraRotation_ = camera_->transform().rotation();
    Vec3 eye = camera_->transform().position();
    eye_ = eye;
    bool cutscene = camera_->gameObject().name() == "CutsceneCamera";
    dressing_.begin({time_, static_cast<float>(deltaTime_), winter_, cutscene, eye});
    for (Scene* scene : engine.scenes().searchOrder())
        for (const auto& root : scene->roots()) visit(*root, Mat4{}, {});
    dressing_.finish(parts_);
    if (winter_ && skyOn_) addSnow(eye);

    const Vec3 lightDirection = sunLight_.direction;
    const Color lightColor = sunLight_.color;
    const float intensity = sunLight_.intensity, ambient = sunLight_.ambient;

    const float aspect = 1280.0f / 720.0f;
    Mat4 viewProjection = Mat4::perspective(camera_->fieldOfView, aspect, camera_->nearClip, camera_->farClip) *
                          Mat4::viewFrom(eye, cameraRotation_);
    // The sun's shadows where there is a sun: the town's streets (indoors a
    // roof would shade everything). `fitted` is this view's box, whose
    // casters go into the batch for the next frame's map; `shadow` is the
    // map this frame reads.
    std::optional<ShadowFit> fitted, shadow;
    bool drawShadow = false;
    if (sunShines()) {
        fitted.emplace(ShadowView{eye, cameraRotation_, camera_->fieldOfView, aspect, camera_->nearClip}, lightDirection,
                       SunShadow::kMapSize, kShadowReach, kShadowHeadroom);
        drawShadow = !shadowDrawnEarly_;
        if (drawShadow) heldShadow_ = fitted;
        shadow = heldShadow_;
    } else {
        heldShadow_.reset();
    }
    addParts(eye, shadow ? &*shadow : nullptr);
    record.shapes = static_cast<int>(opaque_.size() + floors_.size() + transparent_.size() + batchedParts_.size());
    record.posedCharacters = posed_;
    record.people = dressing_.counts().people;
    record.shadows = dressing_.counts().shadows;
    record.wheels = dressing_.counts().wheels;

    if (fitted) collectCasters(*fitted, viewProjection, lightDirection);
    cullOutside(viewProjection);
    splitBatched(viewProjection, fitted ? &*fitted : nullptr, shadow ? &*shadow : nullptr, lightDirection);
    Vec3 target;
    // A cutscene looks at its subject about ten metres ahead: walls on the
    // way (the camera outside a house looking in) are seen through.
    if (cutscene) fadeBetween(eye, eye + (cameraRotation_ * Vec3::forward()) * 9.0f);
    if (!cutscene && dressing_.focus(target)) {
        fadeBetween(eye, target);
        fadeBetween(eye, target - Vec3{0, 1.0f, 0});  // the legs too, over a low wall
        // The next place too, when it is near enough to walk to.
        for (Vec3 beacon : beacons_)
            if (distance(beacon, target) < 20.0f) fadeBetween(eye, beacon + Vec3{0, 0.5f, 0});
    }
    record.faded = 0;
    for (const Item& item : transparent_) record.faded += item.color.a == 0.3f;
    Vec3 forward = cameraRotation_ * Vec3::forward();
    for (std::vector<Item>* list : {&opaque_, &transparent_})
        for (Item& item : *list) item.depth = dot(translationOf(item.model) - eye, forward);
    for (Item& item : floors_) {
        Vec3 up = Vec3{item.model.m[4], item.model.m[5], item.model.m[6]}.normalized();
        item.depth = std::fabs(dot(eye - translationOf(item.model), up));
    }
    FrameUniforms frame;
    frame.viewProjection = viewProjection;
    frame.eye = eye;
    frame.forward = forward;
    frame.lightDirection = lightDirection;
    frame.light = {lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity};
    // Ambient from the sky above and the ground below: blue-white in winter
    // (snow throws light back), warm green-brown in summer.
    const SkyLook& look = sky();
    frame.skyAmbient = {ambient * (0.95f + look.zenith.r * 0.5f), ambient * (0.95f + look.zenith.g * 0.4f),
                        ambient * (1.0f + look.zenith.b * 0.3f)};
    frame.groundAmbient = winter_ ? Vec3{ambient * 1.0f, ambient * 1.03f, ambient * 1.1f}
                                  : Vec3{ambient * 0.9f, ambient * 0.85f, ambient * 0.7f};
    // Fog from view depth as one multiply-add: winter fog, or the summer
    // haze in the town; elsewhere none.
    const FogLook* mist = fogOn_ ? &fog_ : skyOn_ ? &haze_ : nullptr;
    frame.fogColor = mist ? mist->color : fog_.color;
    float fogScale = mist && mist->end > mist->start ? 1.0f / (mist->end - mist->start) : 0.0f;
    frame.fogLine = {fogScale, mist ? -mist->start * fogScale : 0.0f};
    // Without a map every look-up lands on depth 0, which nothing lies in front of: full sun.
    Mat4 allLit;
    allLit.m[0] = allLit.m[5] = allLit.m[10] = 0;
    frame.shadowMatrix = shadow ? shadow->textureMatrix() : allLit;
    frame.shadowOffset = shadow ? shadow->texelSize() * 1.5f : 0.0f;
    for (Program& p : batched_) setFrameUniforms(p, frame);
    setFrameUniforms(flakes_, frame);
    for (int shaded = 0; shaded < 2; ++shaded) {
        setFrameUniforms(plain_[shaded], frame);
        for (Program& p : patterned_[shaded]) setFrameUniforms(p, frame);
    }
    // What takes the sun's shadows: the ground layers and the models (people,
    // cars, trees, furniture). Blocks and walls stay in full light, as a
    // look-up on every pixel of their big faces would cost a software
    // renderer more than the whole frame can spare.
    if (shadow) {
        auto inMap = [&](const Item& item) {
            return !item.emissive && shadow->mayCast(translationOf(item.model), boundingRadius(item.model));
        };
        for (Item& item : floors_) item.shaded = inMap(item);
        splitFloorsAtMap(*shadow);
        // Slabs are floors too (a room's, a kerb): thin ones take shadows.
        for (Item& item : opaque_) item.shaded = axisLength(item.model, 1) < 0.35f && inMap(item);
    }
    // Patterned shapes go apart: their program is dearer per pixel.
    patternedOpaque_.clear();
    auto split = std::stable_partition(opaque_.begin(), opaque_.end(),
                                       [](const Item& i) { return i.surface == art::Surface::Plain; });
    patternedOpaque_.assign(split, opaque_.end());
    opaque_.erase(split, opaque_.end());

    batch_.clear();
    // The shapes that cast join the sun's stretch: the whole depth pass is
    // one draw, where a draw a shape cost the GL's setup each. Only faces
    // turned to the sun reach its map, and the camera looks the map up only
    // on triangles the sun lights.
    Vec3 sunToward = -lightDirection;
    constexpr int kOut = PartBatch::kLeftOut;
    const PartBatch::Route sunAlone{kSunAlone, kSunAlone, kOut, kOut};
    const PartBatch::Route routes[4] = {sunAlone,
                                        {kBothLookedUp, kBothDark, kLookedUp, kDark},
                                        {kLookedUp, kDark, kLookedUp, kDark},
                                        {kDark, kDark, kDark, kDark}};
    for (const Caster& c : casters_)
        batch_.add(meshes_.vertices(c.mesh), meshes_.indices(c.mesh), c.model, Color(), false, sunToward, sunAlone);
    const int groupEnds[4] = {sunOnlyParts_, sunOnlyParts_ + sharedParts_, sunOnlyParts_ + sharedParts_ + receivingParts_,
                              static_cast<int>(batchedParts_.size())};
    for (int i = 0, group = 0; i < static_cast<int>(batchedParts_.size()); ++i) {
        while (i >= groupEnds[group]) ++group;
        const art::Part* part = batchedParts_[static_cast<std::size_t>(i)];
        batch_.add(meshes_.vertices(part->mesh), meshes_.indices(part->mesh), part->model, part->color, part->emissive,
                   sunToward, routes[group]);
    }
    batch_.upload();
    int casters = static_cast<int>(casters_.size()) + sunOnlyParts_ + sharedParts_;
    const int sunFirst = batch_.first(kBothLookedUp), sunCount = batch_.first(kDark) - sunFirst;
    if (drawShadow) {
        drawShadowMap(*shadow, sunFirst, sunCount);
        shadowCasters_ = casters;
    }
    if (fitted) {
        queuedShadow_ = fitted;
        queuedSunFirst_ = sunFirst;
        queuedSunCount_ = sunCount;
        queuedCasters_ = casters;
        shadowLight_ = lightDirection;
        shadowEye_ = eye;
    }
    shadowDrawnEarly_ = false;
    record.shadowCasters = shadow ? shadowCasters_ : 0;
    if (shadow && dressing_.focusOnFoot() && dressing_.focus(target))
        probeShadow(viewProjection, viewport, lightDirection, record);
    sun_.bindForReading();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawBatch();
    auto flakes = std::stable_partition(opaque_.begin(), opaque_.end(),
                                        [](const Item& i) { return i.mesh != MeshKind::Flakes; });
    std::vector<Item> snow(flakes, opaque_.end());
    opaque_.erase(flakes, opaque_.end());
    drawRuns(opaque_, true);
    drawItems(flakes_, snow, true);
    record.snowflakes = static_cast<int>(snow.size());
    for (Item& item : patternedOpaque_) item.depth = dot(translationOf(item.model) - eye, forward);
    drawRuns(patternedOpaque_, true);
    // Flat layers (ground, roads, parks) lie under everything and on top of
    // each other: drawn after the rest, the layer nearest the eye first, so
    // the pixels hidden under objects and upper layers are never shaded.
    // LESS keeps the first layer drawn where depths are equal; going
    // last-listed first, a copy in the very same place still shows the
    // later one, as drawing in order would.
    std::reverse(floors_.begin(), floors_.end());
    glDepthFunc(GL_LESS);
    std::stable_sort(floors_.begin(), floors_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    drawRuns(floors_, false);
    glDepthFunc(GL_LEQUAL);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(plain_[1], transparent_, false);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Beacons and flakes that survived the cut, for the record.
    record.beacons = 0;
    for (const std::vector<Item>* list : {&opaque_, &patternedOpaque_, &transparent_})
        for (const Item& item : *list) {
            if (item.mesh == MeshKind::Disc && item.emissive && item.color.a == 0.55f) ++record.beacons;
        }
}

void WorldRenderer::cullOutside(const Mat4& viewProjection) {
    ViewPlanes view(viewProjection);
    auto outside = [&](const Item& item) { return view.outside(item.model); };
    for (std::vector<Item>* list : {&opaque_, &floors_, &transparent_})
        list->erase(std::remove_if(list->begin(), list->end(), outside), list->end());
}

void WorldRenderer::collectCasters(const ShadowFit& shadow, const Mat4& viewProjection, Vec3 sun) {
    ViewPlanes view(viewProjection);
    for (const Item& item : opaque_) {
        if (ShapeMeshes::twoSided(item.mesh)) continue;  // ground layers, sprites and flakes take shadows only
        Vec3 centre = translationOf(item.model);
        float radius = boundingRadius(item.model);
        if (shadow.mayCast(centre, radius) && !view.shadowOutside(centre, radius, sun)) casters_.push_back({item.model, item.mesh});
    }
}

void WorldRenderer::splitBatched(const Mat4& viewProjection, const ShadowFit* casting, const ShadowFit* receiving,
                                 Vec3 sun) {
    ViewPlanes view(viewProjection);
    // 0: the sun's alone, 1: both, 2: the camera's alone inside the map,
    // 3: the camera's alone beyond it, 4: neither.
    auto use = [&](const art::Part* p) {
        bool seen = !view.outside(p->model);
        // Buttons and eyes throw nothing a player would see.
        float radius = boundingRadius(p->model);
        Vec3 centre = translationOf(p->model);
        bool casts = casting && radius > 0.05f && casting->mayCast(centre, radius) && !view.shadowOutside(centre, radius, sun);
        if (casts) return seen ? 1 : 0;
        if (!seen) return 4;
        return receiving && receiving->receives(centre, radius) ? 2 : 3;
    };
    std::vector<const art::Part*> groups[5];
    for (const art::Part* p : batchedParts_) groups[use(p)].push_back(p);
    batchedParts_.clear();
    for (int g = 0; g < 4; ++g) batchedParts_.insert(batchedParts_.end(), groups[g].begin(), groups[g].end());
    sunOnlyParts_ = static_cast<int>(groups[0].size());
    sharedParts_ = static_cast<int>(groups[1].size());
    receivingParts_ = static_cast<int>(groups[2].size());
}

void WorldRenderer::splitFloorsAtMap(const ShadowFit& shadow) {
    cutFloors_.clear();
    for (const Item& item : floors_) {
        const float* m = item.model.m;
        // Only a level rectangle square to the axes is cut; asphalt stays
        // whole, as its lane lines are laid out from the piece's own middle.
        bool level = std::fabs(m[1]) < 1e-4f && std::fabs(m[2]) < 1e-4f && std::fabs(m[8]) < 1e-4f &&
                     std::fabs(m[9]) < 1e-4f;
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        if (!item.shaded || !level || item.surface == art::Surface::Asphalt ||
            !shadow.groundBounds(m[13], minX, maxX, minZ, maxZ)) {
            cutFloors_.push_back(item);
            continue;
        }
        float halfX = std::fabs(m[0]) * 0.5f, halfZ = std::fabs(m[10]) * 0.5f;
        float x0 = m[12] - halfX, x1 = m[12] + halfX, z0 = m[14] - halfZ, z1 = m[14] + halfZ;
        float ix0 = std::max(x0, minX), ix1 = std::min(x1, maxX), iz0 = std::max(z0, minZ), iz1 = std::min(z1, maxZ);
        if (ix0 >= ix1 || iz0 >= iz1) {
            Item beyond = item;
            beyond.shaded = false;
            cutFloors_.push_back(beyond);
            continue;
        }
        // The pieces beyond overlap the inner one a little: no crack where
        // they meet, and the map's edge is in full sun already.
        constexpr float kOverlap = 0.05f;
        auto piece = [&](float ax, float bx, float az, float bz, bool shaded) {
            if (bx - ax < 1e-3f || bz - az < 1e-3f) return;
            Item cut = item;
            cut.shaded = shaded;
            cut.model.m[0] = std::copysign(bx - ax, m[0]);
            cut.model.m[10] = std::copysign(bz - az, m[10]);
            cut.model.m[12] = (ax + bx) * 0.5f;
            cut.model.m[14] = (az + bz) * 0.5f;
            cutFloors_.push_back(cut);
        };
        piece(ix0, ix1, iz0, iz1, true);
        piece(x0, x1, z0, std::min(iz0 + kOverlap, z1), false);
        piece(x0, x1, std::max(iz1 - kOverlap, z0), z1, false);
        piece(x0, std::min(ix0 + kOverlap, x1), iz0, iz1, false);
        piece(std::max(ix1 - kOverlap, x0), x1, iz0, iz1, false);
    }
    floors_.swap(cutFloors_);
}

void WorldRenderer::drawShadowMap(const ShadowFit& shadow, int first, int count) {
    sun_.begin(shadow.lightViewProjection());
    sun_.drawBatch(batch_, first, count);
    sun_.end();
}

void WorldRenderer::probeShadow(const Mat4& viewProjection, const Viewport& viewport, Vec3 lightDirection,
                                FrameRecord& record) {
    Vec3 chest;
    if (!dressing_.focus(chest)) return;
    Vec3 feet = chest - Vec3{0, 1.3f, 0};
    auto toScreen = [&](Vec3 p, Vec2& out) {
        float x = viewProjection.m[0] * p.x + viewProjection.m[4] * p.y + viewProjection.m[8] * p.z + viewProjection.m[12];
        float y = viewProjection.m[1] * p.x + viewProjection.m[5] * p.y + viewProjection.m[9] * p.z + viewProjection.m[13];
        float w = viewProjection.m[3] * p.x + viewProjection.m[7] * p.y + viewProjection.m[11] * p.z + viewProjection.m[15];
        if (w < 0.1f) return false;
        out = {static_cast<float>(viewport.x) + (x / w * 0.5f + 0.5f) * static_cast<float>(viewport.width),
               (1.0f - (y / w * 0.5f + 0.5f)) * static_cast<float>(viewport.height)};
        return out.x >= 4 && out.y >= 4 && out.x < static_cast<float>(viewport.width) - 4 &&
               out.y < static_cast<float>(viewport.height) - 4;
    };
    // Solid things near the player, to see past and into the sun from a probe.
    std::vector<Mat4> near;
    auto consider = [&](const Mat4& model, MeshKind mesh, Color color) {
        if (ShapeMeshes::twoSided(mesh) || color.a < 0.999f) return;
        if (distance(translationOf(model), feet) < 6.0f + boundingRadius(model)) near.push_back(model);
    };
    for (const art::Part& p : parts_) consider(p.model, p.mesh, p.color);
    for (const std::vector<Item>* list : {&opaque_, &patternedOpaque_})
        for (const Item& item : *list) consider(item.model, item.mesh, item.color);
    auto blocked = [&](Vec3 from, Vec3 to) {
        return std::any_of(near.begin(), near.end(), [&](const Mat4& m) { return segmentHitsBox(m, from, to); });
    };
    // Round parts fill less than their boxes: for a sure shadow, boxes a third smaller.
    const Mat4 shrink = Mat4::scaling({0.66f, 0.66f, 0.66f});
    auto surelyBlocked = [&](Vec3 from, Vec3 to) {
        return std::any_of(near.begin(), near.end(), [&](const Mat4& m) { return segmentHitsBox(m * shrink, from, to); });
    };
    Vec3 towardSun = -lightDirection * 6.0f;
    Vec3 lift{0, 0.12f, 0};  // just above the ground, clear of a floor slab
    auto seen = [&](Vec3 p, Vec2& s) { return toScreen(p, s) && !blocked(eye_ + (p - eye_) * 0.98f, eye_); };
    // Along the ground, a point of the body `h` high throws its shadow this far from the feet.
    Vec3 along = Vec3{lightDirection.x, 0, lightDirection.z} * (1.0f / -lightDirection.y);
    Vec3 aside = Vec3{-along.z, 0, along.x};
    for (float h : {1.2f, 1.0f, 1.4f, 1.6f, 0.8f, 1.1f, 1.3f}) {
        Vec3 shaded = feet + along * h + lift;
        Vec2 shade, lit;
        // Well inside the shadow, not on its soft edge: the ground round it is shaded too.
        auto deepInShadow = [&](Vec3 p) {
            for (Vec3 d : {Vec3{}, Vec3{0.12f, 0, 0}, Vec3{-0.12f, 0, 0}, Vec3{0, 0, 0.12f}, Vec3{0, 0, -0.12f}})
                if (!surelyBlocked(p + d, p + d + towardSun)) return false;
            return true;
        };
        if (!seen(shaded, shade) || !deepInShadow(shaded)) continue;
        for (Vec3 sunny : {feet - along * h, feet + aside * h, feet - aside * h}) {
            sunny += lift;
            if (!seen(sunny, lit) || blocked(sunny, sunny + towardSun)) continue;
            record.shadowProbe = {static_cast<int>(shade.x), static_cast<int>(shade.y), static_cast<int>(lit.x),
                                  static_cast<int>(lit.y)};
            return;
        }
    }
}

void WorldRenderer::fadeBetween(Vec3 eye, Vec3 target) {
    // Walls and blocks on the line of sight turn see-through, so the camera
    // never loses the player behind the near wall of a house.
    auto between = [&](const Item& item) {
        if (item.mesh != MeshKind::Box && item.mesh != MeshKind::Bevel) return false;
        if (boundingRadius(item.model) < 0.8f) return false;  // props and limbs never hide a person
        return segmentHitsBox(item.model, eye, target);
    };
    auto split = std::stable_partition(opaque_.begin(), opaque_.end(), [&](const Item& i) { return !between(i); });
    for (auto it = split; it != opaque_.end(); ++it) {
        Item faded = *it;
        faded.color.a = 0.3f;
        transparent_.push_back(faded);
    }
    opaque_.erase(split, opaque_.end());
}

void WorldRenderer::setFrameUniforms(Program& p, const FrameUniforms& f) {
    p.program.use();
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, f.viewProjection.m);
    glUniform3f(p.camera, f.eye.x, f.eye.y, f.eye.z);
    glUniform3f(p.cameraForward, f.forward.x, f.forward.y, f.forward.z);
    glUniform3f(p.sunToward, -f.lightDirection.x, -f.lightDirection.y, -f.lightDirection.z);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, f.shadowMatrix.m);
    glUniform1f(p.shadowOffset, f.shadowOffset);
    glUniform1f(p.shadowStep, 0.7f / static_cast<float>(SunShadow::kMapSize));
    glUniform3f(p.lightColor, f.light.x, f.light.y, f.light.z);
    glUniform3f(p.skyAmbient, f.skyAmbient.x, f.skyAmbient.y, f.skyAmbient.z);
    glUniform3f(p.groundAmbient, f.groundAmbient.x, f.groundAmbient.y, f.groundAmbient.z);
    glUniform3f(p.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform2f(p.fogLine, f.fogLine.x, f.fogLine.y);
    glUniform1f(p.winter, winter_ ? 1.0f : 0.0f);
    glUniform1f(p.alpha, 1.0f);
}

WorldRenderer::Program& WorldRenderer::programFor(art::Surface surface, bool shaded) {
    int index = static_cast<int>(surface);
    return patterned_[shaded ? 1 : 0][index > 0 && index < kSurfaces ? index : 0];
}

void WorldRenderer::drawRuns(std::vector<Item>& items, bool bySurface) {
    // Grouped by build (surface, then whether it reads the map) and each
    // group near to far: one program switch a group. Floors keep their
    // near-to-far order across groups and switch where the build changes.
    auto key = [](const Item& i) { return static_cast<int>(i.surface) * 2 + (i.shaded ? 1 : 0); };
    if (bySurface) std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });
    for (auto from = items.begin(); from != items.end();) {
        auto to = std::find_if(from, items.end(), [&](const Item& i) { return key(i) != key(*from); });
        std::vector<Item> run(from, to);
        Program& program = from->surface == art::Surface::Plain && bySurface ? plain_[from->shaded ? 1 : 0]
                                                                              : programFor(from->surface, from->shaded);
        drawItems(program, run, true);
        from = to;
    }
}

void WorldRenderer::drawBatch() {
    int lookedUpFirst = batch_.first(kLookedUp), darkFirst = batch_.first(kBothDark);
    int lookedUp = batch_.first(kSunAlone) - lookedUpFirst, dark = batch_.first(PartBatch::kStretches) - darkFirst;
    if (lookedUp <= 0 && dark <= 0) return;
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (lookedUp > 0) {
        batched_[1].program.use();
        batch_.drawRange(lookedUpFirst, lookedUp);
    }
    if (dark > 0) {
        batched_[0].program.use();
        batch_.drawRange(darkFirst, dark);
    }
}

void WorldRenderer::drawItems(Program& p, std::vector<Item>& items, bool frontToBack) {
    if (items.empty()) return;
    p.program.use();
    // Near things first, so a software renderer's early depth test skips the
    // pixels they hide; see-through things last and far to near, so they blend.
    std::stable_sort(items.begin(), items.end(), [frontToBack](const Item& a, const Item& b) {
        return frontToBack ? a.depth < b.depth : a.depth > b.depth;
    });
    int cullState = -1;  // 0 off, 1 counter-clockwise, 2 clockwise
    for (const Item& item : items) {
        bool twoSided = ShapeMeshes::twoSided(item.mesh);
        int cull = twoSided || item.color.a < 0.999f ? 0 : item.model.mirrors() ? 2 : 1;
        if (cull != cullState) {
            if (cull == 0) glDisable(GL_CULL_FACE);
            else {
                glEnable(GL_CULL_FACE);
                glFrontFace(cull == 2 ? GL_CW : GL_CCW);
            }
            cullState = cull;
        }
        if (p.scale >= 0 && item.surface != art::Surface::Plain)
            glUniform2f(p.scale, axisLength(item.model, 0), axisLength(item.model, 2));
        float normals[9];
        normalMatrix(item.model, normals);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normals);
        glUniform4f(p.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform1f(p.alpha, item.color.a);
        glUniform1f(p.emissive, item.emissive ? 1.0f : 0.0f);
        glUniform1f(p.twoSided, twoSided ? 1.0f : 0.0f);
        meshes_.draw(item.mesh);
    }
    glFrontFace(GL_CCW);
}

void WorldRenderer::visit(GameObject& object, const Mat4& parent, WorldDressing::Inherited inherited) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    // The interface is drawn on its own, on top.
    if (object.getComponent<Canvas>()) return;
    const Transform& t = object.transform();
    Mat4 world = parent * Mat4::trs(t.localPosition, t.localRotation, t.localScale);

    int kept = dressing_.dress(object, world, inherited, parts_);
    if (kept & WorldDressing::kPosed) ++posed_;
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* marker = dynamic_cast<const HudNavigationElement*>(c.get())) {
            // The mission's next place: a beacon on the ground, not a sign in the air.
            Vec3 at = marker->ground ? marker->groundPosition() : translationOf(world);
            beacons_.push_back(at);
            // A stop the car drives into is wide, and seen from the wheel far off: so is its ring.
            const auto* zone = marker->ground ? nullptr : object.getComponent<BoxCollider>();
            const Vec3 size = zone && zone->isTrigger ? Vec3(zone->size) : Vec3{};
            const float scale = std::min(size.x, size.z) >= 5.0f ? 2.2f : 1.0f;
            const bool onPerson = object.parent() && object.parent()->getComponent<Animator>();
            // A camera standing in the beam would see it as a yellow wall across the view.
            const float beside = std::hypot(eye_.x - at.x, eye_.z - at.z);
            const bool beamInTheWay = beside < kBeamClearOfEye * scale;
            art::buildBeacon(art::PartBuilder(parts_, Mat4::translation({at.x, 0, at.z})), static_cast<float>(time_), scale,
                             !onPerson && !beamInTheWay);
            continue;
        }
        if (kept & WorldDressing::kHideShapes) continue;
        if (auto* shape = dynamic_cast<const ShapeRenderer*>(c.get())) {
            Color color = shape->color;
            art::Surface surface = dressing_.surfaceOf(object, color);
            // Far facades are a few pixels a window: their plain colour reads the same.
            if (surface == art::Surface::Facade) {
                Vec3 d = translationOf(world) - eye_;
                if (dot(d, d) > kPlainFacadeBeyond * kPlainFacadeBeyond) surface = art::Surface::Plain;
            }
            addShape(world, *shape, surface, color);
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            addSprite(world, *sprite);
        }
    }
    if (kept & WorldDressing::kHideChildren) return;
    for (const auto& child : object.children()) visit(*child, world, inherited);
}

void WorldRenderer::addParts(Vec3 eye, const ShadowFit* shadow) {
    batchedParts_.clear();
    for (art::Part& p : parts_) {
        if (p.blobShadow && shadow && shadow->inside(translationOf(p.model)) > 0.25f) continue;
        bool plain = p.surface == art::Surface::Plain || p.surface == art::Surface::Fabric;
        if (plain && p.color.a >= 0.999f && !ShapeMeshes::twoSided(p.mesh)) {
            // By the size it shows at: under about four pixels it is left
            // out, under twenty across it needs less round detail.
            Vec3 d = translationOf(p.model) - eye;
            float distanceSquared = dot(d, d);
            float reach = boundingRadius(p.model);
            if (reach * reach < distanceSquared * 3e-5f) continue;
            float thinnest = std::min({axisLength(p.model, 0), axisLength(p.model, 1), axisLength(p.model, 2)});
            if (thinnest * thinnest < distanceSquared * 1.4e-4f) {
                // Under about eight pixels: a gem or a box is as round as it looks.
                if (p.mesh == MeshKind::Sphere || p.mesh == MeshKind::Cone) p.mesh = MeshKind::Gem;
                else if (p.mesh == MeshKind::Cylinder || p.mesh == MeshKind::Bevel) p.mesh = MeshKind::Box;
            } else if (thinnest * thinnest < distanceSquared * 9e-4f) {
                if (p.mesh == MeshKind::Sphere) p.mesh = MeshKind::SmallSphere;
                else if (p.mesh == MeshKind::Cylinder) p.mesh = MeshKind::SmallCylinder;
                else if (p.mesh == MeshKind::Bevel) p.mesh = MeshKind::Box;
            }
            batchedParts_.push_back(&p);
            continue;
        }
        Item item{p.model, p.color, p.mesh, p.emissive, p.surface};
        (p.color.a < 0.999f ? transparent_ : p.mesh == MeshKind::Plane ? floors_ : opaque_).push_back(item);
    }
}

void WorldRenderer::addSnow(Vec3 eye) {
    // Flakes fill cells round the eye, falling and wrapping over their height;
    // the cells stay put in the world, so walking through the snow looks right.
    float fall = std::fmod(static_cast<float>(time_) * 1.1f, kSnowHeight);
    // The four cells whose corner is nearest the eye cover 15 to 45 m round it.
    float baseX = std::round(eye.x / kSnowCell) * kSnowCell, baseZ = std::round(eye.z / kSnowCell) * kSnowCell;
    for (int i = -1; i <= 0; ++i)
        for (int j = -1; j <= 0; ++j)
            for (int layer = 0; layer < 2; ++layer) {
                float y = eye.y - 6.0f + kSnowHeight * 0.5f - fall + kSnowHeight * static_cast<float>(layer);
                Vec3 centre{baseX + kSnowCell * (static_cast<float>(i) + 0.5f), y, baseZ + kSnowCell * (static_cast<float>(j) + 0.5f)};
                Item item{Mat4::translation(centre) * Mat4::scaling({kSnowCell, kSnowHeight, kSnowCell}),
                          Color(1.0f, 1.0f, 1.0f), MeshKind::Flakes, true};
                opaque_.push_back(item);
            }
}

void WorldRenderer::addShape(const Mat4& world, const ShapeRenderer& shape, art::Surface surface, Color color) {
    bool emissive = shape.emissive;
    auto push = [&](const Mat4& model, MeshKind mesh) {
        Item item{model, color, mesh, emissive, surface};
        (color.a < 0.999f ? transparent_ : mesh == MeshKind::Plane ? floors_ : opaque_).push_back(item);
    };
    Mat4 placed = world * Mat4::translation(shape.offset);
    Vec3 size = shape.size;
    switch (shape.shape) {
        case Shape::Box: push(placed * Mat4::scaling(size), MeshKind::Box); break;
        case Shape::Sphere: push(placed * Mat4::scaling(size), MeshKind::Sphere); break;
        case Shape::Cylinder: push(placed * Mat4::scaling(size), MeshKind::Cylinder); break;
        case Shape::Plane: push(placed * Mat4::scaling(size), MeshKind::Plane); break;
        case Shape::Quad: push(placed * Mat4::scaling(size), MeshKind::Quad); break;
        case Shape::Capsule: {
            // Height along Y includes the two round ends of diameter size.x.
            float diameter = size.x;
            float body = std::max(size.y - diameter, 0.0f);
            push(placed * Mat4::scaling({size.x, body, size.z}), MeshKind::Cylinder);
            push(placed * Mat4::translation({0, body * 0.5f, 0}) * Mat4::scaling({size.x, diameter, size.z}), MeshKind::Sphere);
            push(placed * Mat4::translation({0, -body * 0.5f, 0}) * Mat4::scaling({size.x, diameter, size.z}), MeshKind::Sphere);
            break;
        }
    }
}

void WorldRenderer::addSprite(const Mat4& world, const SpriteRenderer& sprite) {
    Mat4 model;
    if (sprite.billboard) {
        // A billboard takes only its position from the object; the object's own rotation and scale
        // have no effect on it.
        model = Mat4::translation(translationOf(world)) * Mat4::rotation(cameraRotation_) *
                Mat4::scaling({sprite.size.x, sprite.size.y, 1});
    } else {
        // Lying flat, a little above the ground so it does not flicker into it.
        model = world * Mat4::translation({0, 0.02f, 0}) * Mat4::rotation(Quat::euler(90, 0, 0)) *
                Mat4::scaling({sprite.size.x, sprite.size.y, 1});
    }
    // A solid flat sprite is a Disc, so it joins the opaque list and is drawn before the floors
    // beneath it.
    Item item{model, sprite.color, MeshKind::Disc, true};
    (sprite.color.a < 0.999f ? transparent_ : opaque_).push_back(item);
}

}  // namespace pd
