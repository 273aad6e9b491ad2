#pragma once
// What the action button does at each task zone, chosen by the zone's exact
// name: one short handler per zone, in one table.

#include <string_view>

namespace pd {

class Conditioner;
class GameManager;
class GameObject;

struct ZoneContext {
    GameManager& level;
    GameObject& zone;     // the zone pressed at (the level's `col`)
    Conditioner& player;  // carries the tray and bulbs props
};

using ZoneAction = void (*)(const ZoneContext&);

// The handler of the zone named `name`; null for a name outside the table,
// where the press only hides the button.
ZoneAction zoneActionFor(std::string_view name);

}  // namespace pd
