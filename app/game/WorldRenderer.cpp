#include "app/game/WorldRenderer.h"


#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "app/game/GL.h"
#include "app/game/ShaderSources.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace pd {

namespace {

bool nameHas(const std::string& name, const char* word) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

// The cofactor matrix: the inverse transpose up to a positive factor when
// the placement does not mirror; the shader normalises anyway.
void normalMatrix(const Mat4& m, float out[9]) {
    auto a = [&](int row, int col) { return m.m[col * 4 + row]; };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
            out[col * 3 + row] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
        }
    if (m.mirrors())
        for (int i = 0; i < 9; ++i) out[i] = -out[i];
}

Vec3 translationOf(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }

// Every mesh fits in the unit cube around its origin; half the placed axes'
// lengths reach its farthest corner even when a parent's scale shears it.
float boundingRadius(const Mat4& m) {
    float sum = 0;
    for (int col = 0; col < 3; ++col)
        sum += std::sqrt(m.m[col * 4] * m.m[col * 4] + m.m[col * 4 + 1] * m.m[col * 4 + 1] +
                         m.m[col * 4 + 2] * m.m[col * 4 + 2]);
    return sum * 0.5f;
}

const Light* findLight(GameObject& object) {
    if (object.isDestroyed() || !object.activeSelf()) return nullptr;
    if (auto* light = object.getComponent<Light>(); light && light->enabled()) return light;
    for (const auto& child : object.children())
        if (const Light* light = findLight(*child)) return light;
    return nullptr;
}

}  // namespace

bool WorldRenderer::create(std::string& error) {
    if (!program_.build(ShaderProgram::kDesktopVersion, shaders::worldVertex(), shaders::worldFragment(), error))
        return false;
    uModel_ = program_.uniform("uModel");
    uViewProjection_ = program_.uniform("uViewProjection");
    uNormalMatrix_ = program_.uniform("uNormalMatrix");
    uCamera_ = program_.uniform("uCameraPosition");
    uCameraForward_ = program_.uniform("uCameraForward");
    uColor_ = program_.uniform("uColor");
    uAlpha_ = program_.uniform("uAlpha");
    uTwoSided_ = program_.uniform("uTwoSided");
    uLightDirection_ = program_.uniform("uLightDirection");
    uLightColor_ = program_.uniform("uLightColor");
    uAmbient_ = program_.uniform("uAmbient");
    uEmissive_ = program_.uniform("uEmissive");
    uFogColor_ = program_.uniform("uFogColor");
    uFogLine_ = program_.uniform("uFogLine");
    meshes_.create();
    opaque_.reserve(1024);
    return true;
}

void WorldRenderer::clear(const Viewport& viewport, FrameRecord& record) {
    Engine& engine = Engine::current();
    Scene* active = engine.scenes().activeScene();
    bool fog = active && active->fog;
    record.fog = fog;
    fogOn_ = fog;
    camera_ = Camera::main();
    record.camera = camera_ ? camera_->gameObject().path() : "";

    Color background = camera_ ? camera_->background : kNoCameraBackground;
    if (fog && camera_) background = fog_.color;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::draw(const Viewport& viewport, double time, FrameRecord& record) {
    footfalls_.clear();
    deltaTime_ = std::clamp(time - time_, 0.0, 0.25);
    time_ = time;
    if (!camera_ || !camera_->isActiveAndEnabled()) return;
    Engine& engine = Engine::current();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    opaque_.clear();
    floors_.clear();
    transparent_.clear();
    posed_ = 0;
    cameraRotation_ = camera_->transform().rotation();
    for (Scene* scene : engine.scenes().searchOrder())
        for (const auto& root : scene->roots()) visit(*root, Visit{});
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = time_ - it->second.seen > 1.0 ? tracks_.erase(it) : std::next(it);
    record.shapes = static_cast<int>(opaque_.size() + floors_.size() + transparent_.size());
    record.posedCharacters = posed_;

    Vec3 lightDirection = Vec3{0.35f, -1.0f, 0.55f}.normalized();
    Color lightColor{1, 1, 1};
    float intensity = 0.8f, ambient = 0.45f;
    for (Scene* scene : engine.scenes().searchOrder()) {
        const Light* light = nullptr;
        for (const auto& root : scene->roots())
            if ((light = findLight(*root))) break;
        if (!light) continue;
        lightDirection = light->transform().forward().normalized();
        lightColor = light->color;
        intensity = light->intensity;
        ambient = light->ambient;
        break;
    }

    Vec3 eye = camera_->transform().position();
    Mat4 viewProjection = Mat4::perspective(camera_->fieldOfView, 1280.0f / 720.0f, camera_->nearClip, camera_->farClip) *
                          Mat4::viewFrom(eye, cameraRotation_);
    cullOutside(viewProjection);
    program_.use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(uCamera_, eye.x, eye.y, eye.z);
    Vec3 forward = cameraRotation_ * Vec3::forward();
    glUniform3f(uCameraForward_, forward.x, forward.y, forward.z);
    for (std::vector<Item>* list : {&opaque_, &transparent_})
        for (Item& item : *list) item.depth = dot(translationOf(item.model) - eye, forward);
    for (Item& item : floors_) {
        Vec3 up = Vec3{item.model.m[4], item.model.m[5], item.model.m[6]}.normalized();
        item.depth = std::fabs(dot(eye - translationOf(item.model), up));
    }
    glUniform3f(uLightDirection_, lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(uLightColor_, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    glUniform1f(uAmbient_, ambient);
    glUniform3f(uFogColor_, fog_.color.r, fog_.color.g, fog_.color.b);
    // Fog from view depth as one multiply-add; without fog it is zero everywhere.
    float fogScale = fogOn_ && fog_.end > fog_.start ? 1.0f / (fog_.end - fog_.start) : 0.0f;
    glUniform2f(uFogLine_, fogScale, -fog_.start * fogScale);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawItems(opaque_, true);
    // Flat layers (ground, roads, parks) lie under everything and on top of
    // each other: drawn after the rest, the layer nearest the eye first, so
    // the pixels hidden under objects and upper layers are never shaded.
    // LESS keeps the first layer drawn where depths are equal; going
    // last-listed first, a copy in the very same place still shows the
    // later one, as drawing in order would.
    std::reverse(floors_.begin(), floors_.end());
    glDepthFunc(GL_LESS);
    drawItems(floors_, true);
    glDepthFunc(GL_LEQUAL);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(transparent_, false);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::cullOutside(const Mat4& viewProjection) {
    // The six sides of the view volume as planes (x, y, z, w), with what is
    // inside on their positive side.
    auto row = [&](int r) {
        return std::array<float, 4>{viewProjection.m[r], viewProjection.m[4 + r], viewProjection.m[8 + r],
                                    viewProjection.m[12 + r]};
    };
    std::array<float, 4> w = row(3);
    std::array<std::array<float, 4>, 6> planes;
    for (int axis = 0; axis < 3; ++axis) {
        std::array<float, 4> a = row(axis);
        for (int k = 0; k < 4; ++k) {
            planes[axis * 2][k] = w[k] + a[k];
            planes[axis * 2 + 1][k] = w[k] - a[k];
        }
    }
    auto outside = [&](const Item& item) {
        const float* m = item.model.m;
        float radius = boundingRadius(item.model);
        for (const auto& p : planes) {
            float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (p[0] * m[12] + p[1] * m[13] + p[2] * m[14] + p[3] < -radius * length) return true;
        }
        return false;
    };
    for (std::vector<Item>* list : {&opaque_, &floors_, &transparent_})
        list->erase(std::remove_if(list->begin(), list->end(), outside), list->end());
}

void WorldRenderer::drawItems(std::vector<Item>& items, bool frontToBack) {
    // Near things first, so a software renderer's early depth test skips the
    // pixels they hide; see-through things last and far to near, so they blend.
    std::stable_sort(items.begin(), items.end(), [frontToBack](const Item& a, const Item& b) {
        return frontToBack ? a.depth < b.depth : a.depth > b.depth;
    });
    int cullState = -1;  // 0 off, 1 counter-clockwise, 2 clockwise
    for (const Item& item : items) {
        bool twoSided = ShapeMeshes::twoSided(item.mesh);
        int cull = twoSided ? 0 : item.model.mirrors() ? 2 : 1;
        if (cull != cullState) {
            if (cull == 0) glDisable(GL_CULL_FACE);
            else {
                glEnable(GL_CULL_FACE);
                glFrontFace(cull == 2 ? GL_CW : GL_CCW);
            }
            cullState = cull;
        }
        float normals[9];
        normalMatrix(item.model, normals);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, normals);
        glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform1f(uAlpha_, item.color.a);
        glUniform1f(uEmissive_, item.emissive ? 1.0f : 0.0f);
        glUniform1f(uTwoSided_, twoSided ? 1.0f : 0.0f);
        meshes_.draw(item.mesh);
    }
    glFrontFace(GL_CCW);
}

WorldRenderer::Pose WorldRenderer::poseOf(GameObject& object, const Animator& animator) {
    Track& track = tracks_[&object];
    Vec3 position = object.transform().position();
    if (track.seen > 0 && deltaTime_ > 0) {
        float speed = distance(position, track.position) / static_cast<float>(deltaTime_);
        track.speed = track.speed * 0.7f + speed * 0.3f;  // smooth out uneven frames
    }
    track.position = position;
    track.seen = time_;

    bool run = animator.getBool("IsRun") || animator.getBool("Run");
    bool walk = run || animator.getBool("Walk") || animator.getBool("IsWalk") || track.speed > 0.4f;
    Pose pose;
    pose.hold = animator.getBool("Holding");
    if (walk) {
        float stepsPerSecond = run ? 3.2f : 2.0f;
        pose.phase = static_cast<float>(std::fmod(time_ * stepsPerSecond, 1.0)) * 2 * kPi;
        pose.bob = std::fabs(std::sin(pose.phase)) * (run ? 0.09f : 0.04f);
        pose.lean = run ? 12.0f : 4.0f;
        pose.swing = run ? 45.0f : 25.0f;
        long step = static_cast<long>(time_ * stepsPerSecond * 2.0);
        if (step != track.step) footfalls_.push_back(&object);
        track.step = step;
    }
    return pose;
}

void WorldRenderer::visit(GameObject& object, const Visit& context) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    // The interface is drawn on its own, on top.
    if (object.getComponent<Canvas>()) return;
    const Transform& t = object.transform();
    Mat4 local = Mat4::trs(t.localPosition, t.localRotation, t.localScale);

    Visit inner = context;
    if (auto* animator = object.getComponent<Animator>(); animator && animator->enabled() && !context.posed) {
        inner.pose = poseOf(object, *animator);
        inner.posed = true;
        ++posed_;
        local = local * Mat4::translation({0, inner.pose.bob, 0}) * Mat4::rotation(Quat::euler(inner.pose.lean, 0, 0));
    } else if (context.posed) {
        bool arm = nameHas(object.name(), "arm"), leg = nameHas(object.name(), "leg");
        if (arm || leg) {
            float side = nameHas(object.name(), "left") || nameHas(object.name(), "_l") ? 1.0f : -1.0f;
            float swing = std::sin(context.pose.phase) * context.pose.swing * side * (arm ? -1.0f : 1.0f);
            // Held things sit in both arms, stretched forward.
            float pitch = arm && context.pose.hold ? -70.0f : swing;
            local = local * Mat4::rotation(Quat::euler(pitch, 0, 0));
        }
    }
    if (object.name() == "Lights" || nameHas(object.name(), "siren")) inner.siren = true;
    inner.parent = context.parent * local;

    int index = 0;
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* shape = dynamic_cast<const ShapeRenderer*>(c.get())) addShape(inner.parent, *shape, inner.siren,
                                                                                static_cast<int>(object.siblingIndex()) + index++);
        else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) addSprite(inner.parent, *sprite);
    }
    for (const auto& child : object.children()) visit(*child, inner);
}

void WorldRenderer::addShape(const Mat4& world, const ShapeRenderer& shape, bool siren, int index) {
    Color color = shape.color;
    bool emissive = shape.emissive || siren;
    if (siren) {
        // Siren lamps glow and take turns, four flashes a second.
        bool lit = (static_cast<int>(time_ * 4.0) + index) % 2 == 0;
        if (!lit) color = {color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, color.a};
    }
    auto push = [&](const Mat4& model, MeshKind mesh) {
        Item item{model, color, mesh, emissive};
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
        model = Mat4::translation(translationOf(world)) * Mat4::rotation(cameraRotation_) *
                Mat4::scaling({sprite.size.x, sprite.size.y, 1});
    } else {
        // Lying flat, a little above the ground so it does not flicker into it.
        model = world * Mat4::translation({0, 0.02f, 0}) * Mat4::rotation(Quat::euler(90, 0, 0)) *
                Mat4::scaling({sprite.size.x, sprite.size.y, 1});
    }
    Item item{model, sprite.color, MeshKind::Disc, true};
    (sprite.color.a < 0.999f ? transparent_ : opaque_).push_back(item);
}

}  // namespace pd
