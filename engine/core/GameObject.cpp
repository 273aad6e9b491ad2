/*
 * Builds, moves and takes apart the tree of objects. A parent owns its children through the
 * pointers in children_ and a scene owns its roots, so moving an object means taking that pointer
 * out of one list and handing it to another. Changes of place or activity end in the engine's
 * syncSubtree, which makes the callbacks that are due. Without a current engine the tree still
 * holds together, but those callbacks and the tag index are skipped.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace pd {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
    if (Engine* e = Engine::currentOrNull()) e->noteCreated(*this);
}

GameObject::~GameObject() {
    if (TagIndex::indexed(tag_))
        if (Engine* e = Engine::currentOrNull()) e->tags().remove(*this, tag_);
    // Children first, then our own components.
    children_.clear();
    // Every component is taken off the engine's lists before the first one is freed.
    if (Engine* e = Engine::currentOrNull())
        for (auto& c : components_) e->releaseComponent(*c);
    components_.clear();
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    Engine* e = Engine::currentOrNull();
    // Removed while tag_ still holds the old name, because the index is told which tag to remove
    // it from.
    if (e) e->tags().remove(*this, tag_);
    tag_ = std::move(tag);
    if (e) e->tags().add(*this, tag_);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (!c->isDestroyed() && c->name() == name) return c.get();
    return nullptr;
}

std::size_t GameObject::siblingIndex() const {
    // An object without a parent must be in a scene, whose roots are then its siblings.
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

GameObject& GameObject::createChild(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    ref.parent_ = this;
    ref.transform_.depth_ = transform_.depth_ + 1;
    ref.transform_.parent_ = &transform_;
    transform_.mayHaveChildren_ = true;
    ref.setScene(scene_);
    children_.push_back(std::move(object));
    // Synced only once parent, scene and list are set, since awake may run here and look at them.
    // A deferred child waits for its build to end.
    if (!ref.deferred_ && Engine::currentOrNull()) Engine::current().syncSubtree(ref);
    return ref;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so making an object its own parent is refused too.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::error("Cannot make '" + name_ + "' a child of its own descendant '" + newParent->name() + "'.");
            return;
        }
    // Read before the move, while the old parent still determines them.
    Vec3 worldPosition = transform_.position();
    Quat worldRotation = transform_.rotation();
    std::unique_ptr<GameObject> self =
        parent_ ? parent_->detachChild(*this) : (scene_ ? scene_->releaseRoot(*this) : nullptr);
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        setScene(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else if (scene_) {
        scene_->adoptRoot(std::move(self));
    }
    // Under a new parent the world values are new, whatever the local ones say.
    transform_.parent_ = parent_ ? &parent_->transform_ : nullptr;
    if (parent_) parent_->transform_.mayHaveChildren_ = true;
    transform_.setDepth(parent_ ? parent_->transform_.depth_ + 1 : 0);
    transform_.markMoved();
    // Only position and rotation are restored; scale is not adjusted. Otherwise the local values
    // stand and the object moves with its new parent.
    if (worldPositionStays) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    if (Engine* e = Engine::currentOrNull()) {
        e->noteHierarchyReordered();
        e->syncSubtree(*this);
    }
}

void GameObject::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setScene(scene);
}

bool GameObject::activeInHierarchy() const {
    // One inactive, destroyed or still deferred ancestor is enough to make the whole branch below
    // it inactive.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->isDestroyed() || o->deferred_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || isDestroyed()) return;
    activeSelf_ = active;
    if (Engine* e = Engine::currentOrNull()) e->syncSubtree(*this);
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint32_t hooks, const ComponentType& type) {
    Component& c = *component;
    c.type_ = &type;
    if (components_.capacity() == 0) components_.reserve(4);
    c.owner_ = this;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    // A destroyed object still takes ownership, so the caller's reference stays valid, but the
    // component gets no callbacks from here.
    if (isDestroyed()) return;
    if (Engine* e = Engine::currentOrNull()) e->syncComponent(c);
}

std::string GameObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

}  // namespace pd
