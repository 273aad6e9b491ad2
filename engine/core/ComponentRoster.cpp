/*
 * Keeps a set of components and hands them out in hierarchy order, sorting only when something has
 * changed. join() and leave() mark the order stale, and inHierarchyOrder() rebuilds it on that
 * mark or when the engine's hierarchy stamp differs from the one last seen. The pointers are
 * borrowed, so a member has to leave before it is destroyed.
 */
#include "engine/core/ComponentRoster.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyPlace.h"

namespace pd {

namespace {

// An object's place in the walk, then the component's own index below any
// child's, so an object's components come before its children.
bool placeOf(const Component& c, std::vector<int>& place) {
    const GameObject& owner = c.gameObject();
    if (!hierarchyPlace(owner, place)) return false;
    const auto& components = owner.components();
    int own = 0;
    while (own < static_cast<int>(components.size()) && components[static_cast<std::size_t>(own)].get() != &c) ++own;
    // An object's second component ends in INT_MIN + 1, below the index a child has in that
    // position.
    place.push_back(INT_MIN + own);
    return true;
}

}  // namespace

void ComponentRoster::join(Component& member) {
    // A repeated join would list the member twice and raise rosters_ twice, while leave() undoes
    // only one.
    if (contains(member)) return;
    members_.push_back(&member);
    ++member.rosters_;
    orderStale_ = true;
}

void ComponentRoster::leave(Component& member) {
    auto it = std::find(members_.begin(), members_.end(), &member);
    if (it == members_.end()) return;
    members_.erase(it);
    --member.rosters_;
    orderStale_ = true;
}

bool ComponentRoster::contains(const Component& member) const {
    return std::find(members_.begin(), members_.end(), &member) != members_.end();
}

// The result refers to ordered_, which a later call may clear and refill; join() and leave() do
// not touch it.
const std::vector<Component*>& ComponentRoster::inHierarchyOrder() {
    Engine& engine = Engine::current();
    if (!orderStale_ && orderSeen_ == engine.hierarchyOrder()) return ordered_;
    orderStale_ = false;
    orderSeen_ = engine.hierarchyOrder();
    struct Placed {
        std::vector<int> place;
        Component* member;
    };
    std::vector<Placed> placed;
    placed.reserve(members_.size());
    for (Component* m : members_) {
        Placed p{{}, m};
        // A member without a place in the hierarchy is left out of the result but stays in the
        // roster.
        if (placeOf(*m, p.place)) placed.push_back(std::move(p));
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.place < b.place; });
    ordered_.clear();
    for (const Placed& p : placed) ordered_.push_back(p.member);
    return ordered_;
}

}  // namespace pd
