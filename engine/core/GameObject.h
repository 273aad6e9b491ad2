#pragma once
// A named node of a scene: owns its children and components, carries a
// transform. Parent links are plain pointers (the parent always outlives the
// child); everything else refers to objects through Ref<T>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace pd {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // --- Hierarchy. ---
    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    std::size_t childCount() const { return children_.size(); }
    // Null when out of range (a scene-authoring fault the caller reports).
    GameObject* child(std::size_t index) const;
    GameObject* findChild(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    // Creates a child at the end of the children list, active by default.
    GameObject& createChild(std::string name);
    // Moves this object under `parent` (null: to its scene's roots).
    void setParent(GameObject* parent, bool worldPositionStays = true);
    GameObject& root();

    // --- Activation. ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- Components. ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), hooksOf<T>(), ComponentType::of<T>());
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->isDestroyed())
                if (T* t = c->as<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (!child->isDestroyed())
                if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path from the scene root, "/Root/Child", for logs and the state printer.
    std::string path() const;

    // Engine internals.
    void setScene(Scene* scene);
    bool isDeferred() const { return deferred_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    void attach(std::unique_ptr<Component> component, std::uint32_t hooks, const ComponentType& type);
    std::unique_ptr<GameObject> detachChild(GameObject& child);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Built but not yet live: no callbacks until the build that made it ends.
    bool deferred_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pd
