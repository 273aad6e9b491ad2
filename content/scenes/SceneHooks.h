#pragma once
// Where each subsystem puts its objects into the shared scenes. Each hook
// lives in its own file so that subsystems build their parts independently.

namespace pd {
class Scene;
class GameObject;
class Engine;
namespace content {

// Persistent services created in the splash scene.
void addSplashAdServices(Scene& scene);
void addSplashAnalyticsServices(Scene& scene);
// The main menu's promotion and ad objects, under its canvas.
void addMainMenuAdObjects(Scene& scene, GameObject& canvas);
void addMainMenuPromotion(Scene& scene, GameObject& canvas);

// Resource templates by subsystem.
void registerAdTemplates(Engine& engine);
void registerNotificationTemplate(Engine& engine);

}  // namespace content
}  // namespace pd
