#pragma once
// A scene owns its root objects. Besides the loaded scene there is one
// persistent scene for objects that survive scene changes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace pd {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& createRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findRoot(std::string_view name) const;

    // Fog and other scene-wide render settings.
    bool fog = false;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace pd
