#pragma once
// A jointed low-poly person: hips, spine, head, upper and lower arms and
// legs, hands and feet, each a part hanging from its parent joint, with a
// face and hair, and clothes coloured by the look. Change a person by
// changing its CharacterLook (see CharacterRoles for the cast); change how
// they move in CharacterClips.

#include <vector>

#include "app/game/art/Part.h"

namespace pd::art {

enum class HatStyle { None, Cap, Hood, Beanie, Santa, Chef };

struct CharacterLook {
    float height = 1.8f;   // feet to crown
    float build = 1.0f;    // shoulder and waist width factor
    Color skin{0.93f, 0.76f, 0.62f};
    Color hair{0.25f, 0.15f, 0.08f};
    Color shirt{0.16f, 0.22f, 0.45f};
    Color sleeves{0.16f, 0.22f, 0.45f};  // long sleeves in the shirt's colour; skin for short
    Color trousers{0.12f, 0.14f, 0.25f};
    Color shoes{0.08f, 0.08f, 0.08f};
    Color hat{0.1f, 0.12f, 0.3f};
    HatStyle hatStyle = HatStyle::None;
    bool hasHair = true;
    bool tie = false;
    Color tieColor{0.1f, 0.1f, 0.3f};
    bool badge = false;    // the officer's gold badge and belt
    bool mask = false;     // the thief's eye mask
    bool apron = false;    // waiter and sellers
    Color apronColor{0.95f, 0.95f, 0.92f};
    bool skirt = false;
};

// Joint angles in degrees; positive swings forward (arms and legs), bends
// the knee back and the elbow forward; `spread` lifts an arm sideways.
struct LimbPose {
    float swing = 0, spread = 0, bend = 0;
    float toes = 0;  // legs only: the ankle turns the toes up by this much
};

struct CharacterPose {
    float hipsDrop = 0;       // metres the hips sink (bounce, sitting)
    float lean = 0;           // spine forward
    float twist = 0;          // spine yaw
    float headNod = 0, headTurn = 0;
    float mouthOpen = 0;      // 0..1
    LimbPose armLeft, armRight, legLeft, legRight;
    bool handsBehind = false; // cuffed: the hands meet behind the back

    CharacterPose& add(const CharacterPose& other, float weight);
};

// Appends the person's parts, feet at the frame's origin facing +Z.
void buildCharacter(const PartBuilder& root, const CharacterLook& look, const CharacterPose& pose);
// The same person sitting (a pose with the thighs level, as the Sit clip's)
// on a seat whose top is `seatTop` above the frame's origin: the hips go
// where the thighs rest on the seat, whatever the person's height.
void buildSeatedCharacter(const PartBuilder& seat, float seatTop, const CharacterLook& look, const CharacterPose& pose);

}  // namespace pd::art
