#pragma once
// The cast: how each kind of person in the town looks. The officer's
// clothes come from the wardrobe on top of this; the others are fixed here,
// one look for each person wherever they appear (in play and in the
// cutscenes alike): the prisoner in the car is the suspect arrested at the
// market, in the same clothes.

#include "app/game/art/CharacterModel.h"

namespace pd::art {

enum class Role { Officer, Thief, Prisoner, Mother, Child, Seller, Waiter, Diner, Passerby };

// `variant` picks among a role's versions (sellers, passers-by) so that
// neighbours differ.
CharacterLook lookOf(Role role, int variant = 0);

}  // namespace pd::art
