#pragma once
// The faces on the identity check's cards: the worn card found upstairs at
// the crime scene, and the three cards of the scanning desk. The card that
// matches is the one the level controller accepts; the others differ from
// it in at least two of skin, hair, shirt and glasses, so a player can tell.

#include "engine/math/Color.h"

namespace pd {
class GameObject;
namespace content::gameplay {

struct IdFace {
    Color skin, hair, shirt;
    bool glasses = false;
};

inline constexpr int kIdCards = 3;
// Card numbers count from 1, as the buttons do.
const IdFace& idCardFace(int card);
// The card found upstairs: the neighbour's, whose face the right card shows.
const IdFace& foundCardFace();

// Draws an identity card's face, lines and header inside `card` (a sized
// interface element); `worn` adds the stains of the found card.
void drawIdCard(GameObject& card, const IdFace& face, bool worn);

}  // namespace content::gameplay
}  // namespace pd
