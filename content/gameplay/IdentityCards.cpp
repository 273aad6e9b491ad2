/*
 * Holds a fixed set of face colours and builds a card's picture from flat rectangles. The lookups
 * return references into constant tables, so the found card and its match on the desk share one
 * face definition. Drawing takes a face and adds pieces from back to front, with the wear marks
 * last.
 */
#include "content/gameplay/IdentityCards.h"

#include <string>

#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace pd::content::gameplay {

namespace {

// The neighbour: brown skin, auburn hair, a green jacket.
const IdFace kNeighbour{Color(0.78f, 0.57f, 0.42f), Color(0.55f, 0.3f, 0.15f), Color(0.3f, 0.55f, 0.45f), false};
// Card 2 is the match. Card 1 shares only its shirt colour, card 3 its skin and the lack of
// glasses.
const IdFace kCards[kIdCards] = {
    {Color(0.93f, 0.76f, 0.62f), Color(0.75f, 0.55f, 0.25f), Color(0.3f, 0.55f, 0.45f), true},
    kNeighbour,
    {Color(0.78f, 0.57f, 0.42f), Color(0.12f, 0.1f, 0.09f), Color(0.85f, 0.45f, 0.2f), false},
};

// A picture piece: drawn, but a touch goes through it to the card.
void piece(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color colour) {
    GameObject& o = ui::box(parent, name, ui::kCenter, position, size, colour);
    auto* image = o.getComponent<Image>();
    image->raycastTarget = false;
    image->cornerRadius = 0;
}

}  // namespace

// Card 2 reads index 1; a number outside 1 to 3, such as 0 or 4, falls back to the first card.
const IdFace& idCardFace(int card) { return kCards[(card >= 1 && card <= kIdCards) ? card - 1 : 0]; }

const IdFace& foundCardFace() { return kNeighbour; }

void drawIdCard(GameObject& card, const IdFace& face, bool worn) {
    // Laid out on a card of 220 x 150, centred.
    piece(card, "Header", {0, 58}, {212, 22}, Color(0.16f, 0.3f, 0.62f));
    // Pieces inside are placed from the photo's own centre; it spans x -100 to -16 on the card.
    GameObject& photo = ui::group(card, "Photo", ui::kCenter, {-58, -8}, {84, 104});
    piece(photo, "Background", {}, {84, 104}, Color(0.72f, 0.8f, 0.88f));
    piece(photo, "Shoulders", {0, -38}, {74, 28}, face.shirt);
    piece(photo, "Neck", {0, -20}, {16, 12}, face.skin);
    piece(photo, "Face", {0, 4}, {42, 46}, face.skin);
    piece(photo, "Hair", {0, 30}, {48, 14}, face.hair);
    piece(photo, "HairSideLeft", {-21, 16}, {6, 16}, face.hair);
    piece(photo, "HairSideRight", {21, 16}, {6, 16}, face.hair);
    const Color eye(0.1f, 0.08f, 0.08f);
    piece(photo, "EyeLeft", {-9, 8}, {6, 6}, eye);
    piece(photo, "EyeRight", {9, 8}, {6, 6}, eye);
    piece(photo, "Mouth", {0, -10}, {14, 3}, Color(0.55f, 0.2f, 0.2f));
    if (face.glasses) {
        // See-through, so the eyes drawn before still show.
        piece(photo, "GlassesLeft", {-9, 8}, {14, 11}, Color(0.1f, 0.1f, 0.12f, 0.55f));
        piece(photo, "GlassesRight", {9, 8}, {14, 11}, Color(0.1f, 0.1f, 0.12f, 0.55f));
        piece(photo, "GlassesBridge", {0, 10}, {6, 2}, Color(0.1f, 0.1f, 0.12f));
    }
    const Color line(0.55f, 0.55f, 0.6f);
    // Each line starts at x -8 (42 - 50, 36 - 44, 40 - 48): a new width needs a new centre.
    piece(card, "Line1", {42, 26}, {100, 8}, line);
    piece(card, "Line2", {36, 8}, {88, 8}, line);
    piece(card, "Line3", {40, -10}, {96, 8}, line);
    if (worn) {
        // Rough from where it lay: stains and a crease, the face still clear.
        piece(card, "Stain1", {56, -30}, {70, 34}, Color(0.45f, 0.32f, 0.18f, 0.35f));
        piece(card, "Stain2", {20, 20}, {40, 22}, Color(0.45f, 0.32f, 0.18f, 0.25f));
        // Crosses the photo at its own y -40, over the shoulders and below the face.
        piece(card, "Crease", {0, -48}, {214, 2}, Color(0.6f, 0.55f, 0.45f, 0.8f));
    }
}

}  // namespace pd::content::gameplay
