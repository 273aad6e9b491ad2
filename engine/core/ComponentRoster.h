#pragma once
// The enabled components of one kind, kept for the service that reads them
// every frame: a member joins in its onEnable and leaves in its onDisable,
// so reading them walks no scene. Members come back in hierarchy order (the
// loaded scene, then the persistent one; depth first, an object's
// components before its children), the order a walk of the scenes would
// find them in; the order is worked out again only after a member joins or
// leaves or objects change places.

#include <cstdint>
#include <vector>

namespace pd {

class Component;

class ComponentRoster {
public:
    void join(Component& member);
    void leave(Component& member);
    bool contains(const Component& member) const;
    std::size_t size() const { return members_.size(); }
    // Only what lives in the loaded or the persistent scene.
    const std::vector<Component*>& inHierarchyOrder();

private:
    std::vector<Component*> members_;
    std::vector<Component*> ordered_;
    bool orderStale_ = true;
    std::uint64_t orderSeen_ = 0;
};

}  // namespace pd
