/*
 * Fills the manager's mission tables and clothing prices. Times, task texts and objectives hold
 * ten entries each, and one index means the same mission in all three: index 6 gives 300, the
 * drive to the park and catching the thief. The price lists equal those the wardrobe scene gives
 * its shop, so a price has to be changed in both places.
 */
#include "content/gameplay/GameplayBuilders.h"
#include "game/gameplay/GameManager.h"

namespace pd::content::gameplay {

void applyMissionData(GameManager& m) {
    m.times = {240, 150, 150, 150, 240, 200, 300, 150, 150, 200};
    m.TaskInfo = {
        "Pick up the box of bulbs.",
        "Get in your police car and drive to the station.",
        "Drive to the market and arrest the suspect.",
        "Drive the prisoner to the police station.",
        "Drive to the crime scene and search for clues.",
        "Drive to the station and check the identity card.",
        "Drive to the park and catch the thief.",
        "Drive to the pizza restaurant.",
        "Take the second patrol car to the crossroads.",
        "Drive home for dinner.",
    };
    m.ObjectiveTasks = {
        "Decorate the tree, eat breakfast and get dressed",
        "Reach your office at the station",
        "Arrest the suspect at the market",
        "Take the prisoner to the station",
        "Find the clues at the crime scene",
        "Find the right identity card",
        "Catch the thief in the park",
        "Go to the pizza restaurant",
        "Patrol with the second car",
        "Have dinner at home",
    };
    // The position is the item's number, so shirts 0 and 1 cost nothing, while hats start at 300.
    m.ShirtsPrices = {0, 0, 300, 600, 900};
    m.PentsPrices = {0, 0, 300, 600, 900};
    m.TiePrices = {0, 200, 400, 600, 800};
    m.ShoesPrices = {0, 250, 500, 750, 1000};
    m.HatsPrices = {300, 450, 600, 750, 900};
    m.MaxWayPoints = 4;
}

}  // namespace pd::content::gameplay
