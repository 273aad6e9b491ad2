// Drawing checked by reading pixels back, in this process, on a private X
// server: the shaders compile for phones too, faces wind the right way,
// fog covers the far world, and nothing behind the camera is drawn.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game/PartBatch.h"
#include "app/game/Painter2D.h"
#include "app/game/ShapeMeshes.h"
#include "app/game/ShaderProgram.h"
#include "app/game/ShaderSources.h"
#include "app/game/VirtualDisplay.h"
#include "app/game/Window.h"
#include "app/game/WorldRenderer.h"
#include "engine/core/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "app/game/Mat4.h"
#include "engine/scene/Scene.h"

namespace pd {
namespace {

// One display for the whole file, ended at exit; a desktop's own display
// is not used, so the pictures do not depend on whoever runs the tests.
VirtualDisplay* display() {
    static VirtualDisplay server;
    static const bool started = [] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::string error;
        return server.start(320, 180, error);
    }();
    return started ? &server : nullptr;
}

struct Rgb { int r, g, b; };

class GlRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display()) GTEST_SKIP() << "no Xvfb here";
        std::string error;
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.vsync = false;
        if (!window_.open(options, error)) GTEST_SKIP() << "no OpenGL 3.3 here: " << error;
        world_ = std::make_unique<WorldRenderer>();
        ASSERT_TRUE(world_->create(error)) << error;
        engine_ = std::make_unique<Engine>();
        engine_->scenes().registerScene("Test", 0, [](Scene&) {});
        engine_->scenes().loadScene("Test");
        engine_->scenes().endOfFrame();
        GameObject& rig = engine_->createObject("Camera");
        camera_ = &rig.addComponent<Camera>();
        camera_->background = {0, 0, 1};
    }
    void TearDown() override {
        engine_.reset();
        world_.reset();  // its GL objects go before the context
        window_.close();
    }
    ShapeRenderer& shape(Shape kind, Vec3 position, Color color) {
        GameObject& o = engine_->createObject("Shape");
        o.transform().localPosition = position;
        ShapeRenderer& s = o.addComponent<ShapeRenderer>();
        s.shape = kind;
        s.color = color;
        return s;
    }
    Rgb pixel(int x, int y) {
        FrameRecord record;
        world_->clear({0, 0, 320, 180}, record);
        world_->draw({0, 0, 320, 180}, 1.0, record);
        unsigned char rgb[3] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    Window window_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
};

TEST_F(GlRender, FrontFacesShowTheirLitSideAndTheRestIsSky) {
    shape(Shape::Box, {0, 0, 5}, Color::red());
    Rgb centre = pixel(160, 90);
    // The face towards the camera takes the light; a wrong winding would cull
    // it and show the unlit inside of the far face instead.
    EXPECT_GT(centre.r, 170);
    EXPECT_LT(centre.g, 40);
    Rgb corner = pixel(5, 5);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255);
}

TEST_F(GlRender, NothingBehindTheCameraIsDrawn) {
    shape(Shape::Sphere, {0, 0, -5}, Color::red());
    Rgb centre = pixel(160, 90);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.b, 255);
}

// Shapes wholly outside the view are skipped, but one whose middle is off
// to the side while its length reaches in (a long wall, a road) still shows.
TEST_F(GlRender, AShapeReachingIntoTheViewFromOutsideIsDrawn) {
    shape(Shape::Box, {-30, 0, 10}, Color::red()).size = {50, 2, 1};  // centre far left, right end near the middle
    shape(Shape::Box, {30, 0, 10}, Color(0, 1, 0));                   // wholly off to the right
    Rgb reaching = pixel(40, 90);
    EXPECT_GT(reaching.r, 170);
    EXPECT_EQ(reaching.b, 0);
    FrameRecord record;
    world_->clear({0, 0, 320, 180}, record);
    world_->draw({0, 0, 320, 180}, 1.0, record);
    EXPECT_EQ(record.shapes, 2);  // the record lists the scene's shapes, seen or not
}

TEST_F(GlRender, WinterFogHidesTheFarWorldAndTintsTheSky) {
    shape(Shape::Capsule, {0, 0, 6}, Color::red()).size = {1, 2, 1};
    shape(Shape::Box, {3, 0, 200}, Color::red()).size = {60, 60, 1};
    Rgb nearSummer = pixel(160, 90);
    engine_->scenes().activeScene()->fog = true;
    Rgb nearWinter = pixel(160, 90);
    Rgb far = pixel(300, 90);
    Color fog = world_->fog().color;
    EXPECT_NEAR(nearWinter.r, nearSummer.r, 40);  // close things keep their colour
    EXPECT_NEAR(far.r, fog.r * 255, 3);            // far things are all fog
    EXPECT_NEAR(far.g, fog.g * 255, 3);
    Rgb sky = pixel(5, 175);
    EXPECT_NEAR(sky.b, fog.b * 255, 3);
}

// Ground layers a few millimetres apart (snow on grass, a road on both) are
// drawn after everything else, nearest the eye first: the upper layer still
// shows, near and close to the horizon, whichever order the scene lists them.
TEST_F(GlRender, TheUpperOfStackedGroundLayersShowsNearAndFar) {
    camera_->gameObject().transform().localPosition = {0, 1.7f, 0};
    for (bool upperFirst : {true, false}) {
        SCOPED_TRACE(upperFirst ? "upper layer listed first" : "lower layer listed first");
        std::vector<GameObject*> layers;
        for (bool upper : {upperFirst, !upperFirst}) {
            ShapeRenderer& layer = shape(Shape::Plane, {0, 0, 0}, upper ? Color::red() : Color(0, 1, 0));
            layer.size = {500, 1, 500};
            layer.offset = {0, upper ? 0.005f : 0.0f, 0};
            layers.push_back(&layer.gameObject());
        }
        shape(Shape::Box, {0, 0.5f, 8}, Color::white());  // stands on them and hides a patch
        for (int row : {10, 60, 86, 88}) {
            Rgb ground = pixel(40, row);
            EXPECT_GT(ground.r, 60) << "row " << row;
            EXPECT_EQ(ground.g, 0) << "row " << row;
        }
        Rgb box = pixel(160, 65);
        EXPECT_GT(box.g, 150);
        for (GameObject* layer : layers) engine_->destroy(*layer);
        engine_->scenes().endOfFrame();
    }
}

// In the town the sun throws real shadows: the ground beside a block, on
// the side away from the sun, is darker than the ground on its sunny side,
// and only because the block stands there.
TEST_F(GlRender, TheSunShadowsTheGroundBehindABlock) {
    engine_->createObject("Streets").transform().localPosition = {1000, 0, 1000};  // the town's street dressing, far off
    Transform& eye = camera_->gameObject().transform();
    eye.localPosition = {0, 7, 7};
    eye.localRotation = Quat::lookRotation(Vec3{0, -7, -7}.normalized());
    shape(Shape::Plane, {0, 0, 0}, Color(0.6f, 0.6f, 0.6f)).size = {60, 1, 60};
    ShapeRenderer& block = shape(Shape::Box, {0, 1, 0}, Color(0.3f, 0.5f, 0.8f));
    block.size = {1, 2, 1};
    // Without a scene light the sun shines along (0.35, -1, 0.55): the
    // block's shadow reaches about a metre beyond it that way.
    const Vec3 shaded{0.75f, 0, 1.15f}, sunny{-0.75f, 0, -1.15f};
    Mat4 viewProjection = Mat4::perspective(camera_->fieldOfView, 1280.0f / 720.0f, camera_->nearClip, camera_->farClip) *
                          Mat4::viewFrom(eye.localPosition, eye.localRotation);
    auto at = [&](Vec3 p) {
        const float* m = viewProjection.m;
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return std::pair<int, int>{static_cast<int>(((m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w * 0.5f + 0.5f) * 320),
                                   static_cast<int>(((m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w * 0.5f + 0.5f) * 180)};
    };
    auto brightness = [&](Vec3 p) {
        auto [x, y] = at(p);
        Rgb c = pixel(x, y);
        return c.r + c.g + c.b;
    };
    brightness(shaded);  // a first frame finds the streets: the town's sun comes on from the next
    int inShadow = brightness(shaded), inSun = brightness(sunny);
    EXPECT_LT(inShadow, inSun * 3 / 4) << "no shadow behind the block";
    engine_->destroy(block.gameObject());
    engine_->scenes().endOfFrame();
    brightness(shaded);  // each frame's map is drawn from the casters the frame before it found
    int withoutBlock = brightness(shaded);
    EXPECT_NEAR(withoutBlock, inSun, 12) << "the ground is lit alike on both sides without it";
}

// The batch sorts a part's triangles by the sun: straight overhead, a box's
// top is lit and turned to it, its bottom and its sides (edge-on) are
// neither. A mirroring placement turns the winding round but not the faces;
// a glowing part is lit nowhere.
TEST_F(GlRender, TheBatchSortsTrianglesByHowTheyTurnToTheSun) {
    ShapeMeshes meshes;
    meshes.create();
    PartBatch batch;
    batch.create();
    const PartBatch::Route route{0, 1, 2, 3};  // toward and lit, toward and dark, away and lit, away and dark
    const Vec3 sunToward{0, 1, 0};
    struct Case {
        Mat4 placement;
        bool glowing;
        int counts[4];  // triangle corners per stretch
        const char* what;
    };
    const Case cases[] = {
        {Mat4::translation({0, 1, 0}), false, {6, 0, 0, 30}, "a plain box"},
        {Mat4::scaling({-1, 2, 1}), false, {6, 0, 0, 30}, "a mirrored box"},
        {Mat4::rotation(Quat::euler(0, 90, 0)), false, {6, 0, 0, 30}, "a box turned a quarter round"},
        {Mat4{}, true, {0, 6, 0, 30}, "a glowing box"},
    };
    for (const Case& c : cases) {
        batch.clear();
        batch.add(meshes.vertices(MeshKind::Box), meshes.indices(MeshKind::Box), c.placement, Color(1, 1, 1), c.glowing,
                  sunToward, route);
        batch.upload();
        for (int stretch = 0; stretch < 4; ++stretch)
            EXPECT_EQ(batch.first(stretch + 1) - batch.first(stretch), c.counts[stretch]) << c.what << ", stretch " << stretch;
    }
    // A triangle left out takes no room; the stretches still follow each other.
    batch.clear();
    batch.add(meshes.vertices(MeshKind::Box), meshes.indices(MeshKind::Box), Mat4{}, Color(1, 1, 1), false, sunToward,
              {PartBatch::kLeftOut, PartBatch::kLeftOut, 4, 4});
    batch.upload();
    EXPECT_EQ(batch.first(4), 0);
    EXPECT_EQ(batch.first(PartBatch::kStretches), 30);
}

// Characters move by their animation bools: a runner puts a foot down about
// six times a second (the front end turns each into the step event), a
// character standing still never does.
TEST_F(GlRender, RunningCharactersStepStandingOnesDoNot) {
    GameObject& runner = engine_->createObject("Runner");
    runner.transform().localPosition = {-1, 0, 6};
    runner.addComponent<Animator>().setBool("IsRun", true);
    runner.createChild("Body").addComponent<ShapeRenderer>().shape = Shape::Capsule;
    GameObject& idle = engine_->createObject("Idle");
    idle.transform().localPosition = {1, 0, 6};
    idle.addComponent<Animator>();
    idle.createChild("Body").addComponent<ShapeRenderer>().shape = Shape::Capsule;

    int runnerSteps = 0, idleSteps = 0, posed = 0;
    for (int frame = 0; frame <= 60; ++frame) {
        FrameRecord record;
        world_->clear({0, 0, 320, 180}, record);
        world_->draw({0, 0, 320, 180}, 1.0 + frame / 60.0, record);
        posed = record.posedCharacters;
        if (frame == 0) continue;  // the first sight of a character is not a step
        for (const Ref<GameObject>& who : world_->footfalls()) {
            runnerSteps += who.get() == &runner;
            idleSteps += who.get() == &idle;
        }
    }
    EXPECT_EQ(posed, 2);
    EXPECT_GE(runnerSteps, 6);
    EXPECT_LE(runnerSteps, 7);
    EXPECT_EQ(idleSteps, 0);
}

// The interface painter regroups what it draws by ink (plain fills, the
// atlas's coverage, pictures) to save draw calls; what overlaps keeps its
// order, and a full atlas starts over without losing what was batched.
TEST_F(GlRender, ThePainterKeepsTheOrderOfWhatOverlaps) {
    Painter2D painter;
    std::string error;
    ASSERT_TRUE(painter.create(error)) << error;
    const std::uint8_t ink[4] = {255, 255, 255, 255};
    AtlasRegion full;
    ASSERT_TRUE(painter.atlas().place(2, 2, ink, 2, full));
    AtlasRegion solid{full.uvMin + (full.uvMax - full.uvMin) * 0.25f, full.uvMin + (full.uvMax - full.uvMin) * 0.75f};
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Virtual pixels are a quarter of this window's: 4 virtual = 1 window pixel.
    painter.begin({0, 0, 320, 180});
    painter.fillRect({0, 0, 400, 400}, Color(1, 0, 0));         // plain, red
    painter.atlasRect({200, 0, 400, 400}, solid, Color(0, 1, 0));  // coverage, green, over the red's right half
    painter.fillRect({400, 0, 400, 400}, Color(0, 0, 1));       // plain, blue, over the green's right half
    painter.fillRect({1000, 0, 100, 100}, Color(1, 1, 1));      // plain, apart: may join the red's batch
    // Every region the atlas can hold, so it starts over mid-layer.
    std::vector<std::uint8_t> big(std::size_t(UiAtlas::kSize / 2) * std::size_t(UiAtlas::kSize / 2), 255);
    std::uint64_t generation = painter.atlas().generation();
    for (int i = 0; i < 5 && painter.atlas().generation() == generation; ++i)
        painter.atlas().place(UiAtlas::kSize / 2, UiAtlas::kSize / 2, big.data(), UiAtlas::kSize / 2, full);
    EXPECT_NE(painter.atlas().generation(), generation);
    painter.end();
    auto at = [](int x, int y) {
        unsigned char rgb[3] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return Rgb{rgb[0], rgb[1], rgb[2]};
    };
    auto is = [](Rgb p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; };
    EXPECT_TRUE(is(at(25, 50), 255, 0, 0)) << "red alone";
    EXPECT_TRUE(is(at(75, 50), 0, 255, 0)) << "green over red";
    EXPECT_TRUE(is(at(125, 50), 0, 0, 255)) << "blue over green";
    EXPECT_TRUE(is(at(175, 50), 0, 0, 255)) << "blue alone";
    EXPECT_TRUE(is(at(260, 10), 255, 255, 255)) << "white, apart";
}

// The same shader bodies under a GLSL ES 3.00 version line, compiled by an
// ES 3.0 context, as a phone build would.
TEST(GlShaders, BodiesCompileAsGlslEs300) {
    if (!display()) GTEST_SKIP() << "no Xvfb here";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        GTEST_SKIP() << "no GLES 3.0 context here: " << SDL_GetError();
    }
    ASSERT_FALSE(epoxy_is_desktop_gl());
    struct Pair { const char* name; const char* vertex; const char* fragment; };
    const Pair pairs[] = {{"world", shaders::worldVertex(), shaders::worldFragment()},
                          {"sky", shaders::skyVertex(), shaders::skyFragment()},
                          {"flat", shaders::flatVertex(), shaders::flatFragment()},
                          {"plain", shaders::flatVertex(), shaders::plainFragment()},
                          {"coverage", shaders::flatVertex(), shaders::coverageFragment()}};
    for (const Pair& p : pairs) {
        ShaderProgram program;
        std::string error;
        EXPECT_TRUE(program.build(ShaderProgram::kEmbeddedVersion, p.vertex, p.fragment, error)) << p.name << ": " << error;
    }
    // The sun's depth pass.
    {
        ShaderProgram program;
        std::string error;
        EXPECT_TRUE(program.build(ShaderProgram::kEmbeddedVersion, shaders::depthVertex(), shaders::depthFragment(), error))
            << "depth " << error;
    }
    // The world shader's other builds: batched models, snow, one per
    // surface, each with and without the shadow map.
    std::vector<std::string> builds = {"#define BATCHED\n", "#define FLAKES\n", "#define NO_SHADOW\n"};
    for (const char* shadow : {"", "#define NO_SHADOW\n"})
        for (int surface = 0; surface < 9; ++surface)
            builds.push_back(std::string(shadow) + "#define PATTERNED\n#define SURFACE " + std::to_string(surface) + "\n");
    for (const std::string& defines : builds) {
        ShaderProgram program;
        std::string error;
        std::string header = std::string(ShaderProgram::kEmbeddedVersion) + defines;
        EXPECT_TRUE(program.build(header.c_str(), shaders::worldVertex(), shaders::worldFragment(), error))
            << defines << error;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // Later windows in this process ask for desktop GL again.
    SDL_GL_ResetAttributes();
}

}  // namespace
}  // namespace pd
