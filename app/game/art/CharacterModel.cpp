#include "app/game/art/CharacterModel.h"

namespace pd::art {

namespace {

LimbPose blend(LimbPose a, const LimbPose& b, float w) {
    a.swing += b.swing * w;
    a.spread += b.spread * w;
    a.bend += b.bend * w;
    a.toes += b.toes * w;
    return a;
}

constexpr float kSantaFlop = -22, kSantaFlopSeated = -70;  // degrees the Santa cap's tip hangs back
constexpr float kFace = 0.145f;    // the head's front, from the neck
constexpr float kLegLength = 0.88f, kThigh = 0.45f, kShin = 0.43f, kThighThickness = 0.19f;

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

CharacterPose& CharacterPose::add(const CharacterPose& o, float w) {
    hipsDrop += o.hipsDrop * w;
    lean += o.lean * w;
    twist += o.twist * w;
    headNod += o.headNod * w;
    headTurn += o.headTurn * w;
    mouthOpen += o.mouthOpen * w;
    armLeft = blend(armLeft, o.armLeft, w);
    armRight = blend(armRight, o.armRight, w);
    legLeft = blend(legLeft, o.legLeft, w);
    legRight = blend(legRight, o.legRight, w);
    if (w > 0.5f && o.handsBehind) handsBehind = true;
    return *this;
}

void buildCharacter(const PartBuilder& root, const CharacterLook& look, const CharacterPose& pose) {
    // Proportions of a 1.8 m person, scaled to the look's height: the head
    // about a sixth, hands and feet a little large.
    const float k = look.height / 1.8f, w = look.build;
    const bool seated = pose.legLeft.swing + pose.legRight.swing > 120;
    const PartBuilder body = root.scaled({k, k, k});
    const float thigh = kThigh, shin = kShin;
    const PartBuilder hips = body.at({0, kLegLength - pose.hipsDrop, 0}, Quat::euler(0, pose.twist * 0.3f, 0));

    // Legs: thigh from the hip joint, shin from the knee, foot at the ankle.
    for (int side = -1; side <= 1; side += 2) {
        const LimbPose& leg = side < 0 ? pose.legLeft : pose.legRight;
        PartBuilder hip = hips.at({0.1f * w * float(side), 0, 0}, Quat::euler(-leg.swing, 0, -leg.spread * float(side)));
        hip.bevel({0, -thigh / 2, 0}, {0.17f * w, thigh + 0.04f, kThighThickness}, look.trousers, Surface::Fabric);
        PartBuilder knee = hip.at({0, -thigh, 0}, Quat::euler(leg.bend, 0, 0));
        knee.bevel({0, -shin / 2, 0}, {0.15f * w, shin, 0.16f}, look.trousers, Surface::Fabric);
        PartBuilder ankle = knee.at({0, -shin, 0}, Quat::euler(leg.toes - leg.bend * 0.3f, 0, 0));
        ankle.bevel({0, -0.03f, 0.05f}, {0.15f, 0.09f, 0.3f}, look.shoes);
    }
    if (look.skirt) {
        // Sitting, the skirt lies over the lap instead of hanging through the seat.
        if (seated) hips.bevel({0, 0.01f, 0.2f}, {0.44f * w, 0.2f, 0.5f}, look.trousers);
        else hips.cone({0, -0.12f, 0}, {0.46f * w, 0.42f, 0.36f}, look.trousers);
    }

    // Spine: pelvis, then the chest leaning from the waist.
    hips.bevel({0, 0.02f, 0}, {0.36f * w, 0.2f, 0.22f}, look.trousers, Surface::Fabric);
    const PartBuilder chest = hips.at({0, 0.1f, 0}, Quat::euler(pose.lean, pose.twist * 0.7f, 0));
    chest.bevel({0, 0.25f, 0}, {0.42f * w, 0.5f, 0.25f}, look.shirt, Surface::Fabric);
    if (look.badge) {
        chest.box({0, 0.03f, 0}, {0.44f * w, 0.07f, 0.27f}, Color(0.08f, 0.07f, 0.06f));         // belt
        chest.box({0, 0.03f, 0.137f}, {0.07f, 0.05f, 0.01f}, Color(0.85f, 0.7f, 0.25f));          // buckle
        chest.box({-0.11f * w, 0.38f, 0.128f}, {0.06f, 0.07f, 0.012f}, Color(0.95f, 0.78f, 0.2f)); // badge
        chest.box({0.11f * w, 0.42f, 0.128f}, {0.1f, 0.02f, 0.01f}, darker(look.shirt, 0.6f));     // pocket flap
    }
    if (look.tie) {
        chest.box({0, 0.34f, 0.13f}, {0.06f, 0.24f, 0.015f}, look.tieColor);
        chest.box({0, 0.47f, 0.13f}, {0.08f, 0.05f, 0.02f}, look.tieColor);
    }
    if (look.apron) chest.box({0, 0.05f, 0.131f}, {0.34f * w, 0.5f, 0.01f}, look.apronColor);

    // Arms hang from the shoulders; cuffed hands meet behind the back.
    for (int side = -1; side <= 1; side += 2) {
        LimbPose arm = side < 0 ? pose.armLeft : pose.armRight;
        float inward = 0;
        if (pose.handsBehind) {
            arm = {-35, 0, 25};
            inward = 28;
        }
        PartBuilder shoulder = chest.at({0.25f * w * float(side), 0.45f, 0},
                                        Quat::euler(-arm.swing, inward * float(side), -(arm.spread + 6) * float(side)));
        shoulder.bevel({0, -0.14f, 0}, {0.12f, 0.3f, 0.13f}, look.shirt, Surface::Fabric);
        PartBuilder elbow = shoulder.at({0, -0.29f, 0}, Quat::euler(-arm.bend, 0, 0));
        elbow.bevel({0, -0.12f, 0}, {0.1f, 0.27f, 0.11f}, look.sleeves);
        elbow.sphere({0, -0.29f, 0.01f}, {0.11f, 0.12f, 0.11f}, look.skin);
    }

    // Neck, head, face, hair and hat.
    chest.cylinder({0, 0.54f, 0}, {0.11f, 0.1f, 0.11f}, look.skin);
    const PartBuilder head = chest.at({0, 0.58f, 0}, Quat::euler(pose.headNod, pose.headTurn, 0));
    // The face's features stand a few millimetres proud of its front
    // (kFace): level with it they would flicker through the skin.
    head.bevel({0, 0.15f, kFace - 0.135f}, {0.26f, 0.3f, 0.27f}, look.skin);
    head.sphere({0, 0.1f, 0.13f}, {0.05f, 0.06f, 0.05f}, darker(look.skin, 0.92f));  // nose
    const Color eyeWhite(0.97f, 0.97f, 0.97f), pupil(0.08f, 0.06f, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        // Flat boxes: round parts this thin turn to gems as they shrink on screen.
        head.box({0.065f * side, 0.17f, kFace + 0.004f}, {0.055f, 0.06f, 0.01f}, eyeWhite);
        head.box({0.065f * side, 0.165f, kFace + 0.009f}, {0.03f, 0.035f, 0.006f}, pupil);
        head.box({0.065f * side, 0.215f, kFace + 0.007f}, {0.06f, 0.014f, 0.01f}, darker(look.hair, 0.8f));  // brows, over a mask
        head.sphere({0.135f * side, 0.14f, 0.0f}, {0.04f, 0.07f, 0.06f}, darker(look.skin, 0.95f));  // ears
    }
    head.box({0, 0.065f - pose.mouthOpen * 0.01f, kFace + 0.003f}, {0.08f, 0.018f + pose.mouthOpen * 0.03f, 0.01f},
             Color(0.55f, 0.2f, 0.2f));
    if (look.mask) head.box({0, 0.178f, kFace}, {0.27f, 0.07f, 0.012f}, Color(0.05f, 0.05f, 0.06f));
    if (look.hasHair && look.hatStyle != HatStyle::Hood) {
        head.bevel({0, 0.29f, -0.01f}, {0.28f, 0.08f, 0.29f}, look.hair);
        head.bevel({0, 0.165f, -0.12f}, {0.28f, 0.25f, 0.06f}, look.hair);  // its top clear of the crown's
    }
    switch (look.hatStyle) {
        case HatStyle::None: break;
        case HatStyle::Cap:
            head.cylinder({0, 0.33f, 0}, {0.3f, 0.1f, 0.3f}, look.hat);
            head.box({0, 0.29f, 0.17f}, {0.24f, 0.025f, 0.14f}, darker(look.hat, 0.5f));  // peak, inside the head's sides
            if (look.badge) head.box({0, 0.335f, 0.15f}, {0.05f, 0.05f, 0.01f}, Color(0.95f, 0.78f, 0.2f));  // police badge
            break;
        case HatStyle::Hood:
            head.bevel({0, 0.2f, -0.03f}, {0.32f, 0.38f, 0.32f}, look.hat);
            break;
        case HatStyle::Beanie:
            head.sphere({0, 0.3f, -0.01f}, {0.3f, 0.2f, 0.3f}, look.hat);
            break;
        case HatStyle::Santa:
        {
            // The cap's tip hangs back a little, and right down over the
            // brim when its wearer sits (so that it clears a car's roof).
            head.cylinder({0, 0.3f, 0}, {0.31f, 0.06f, 0.31f}, Color::white());
            const PartBuilder flop = head.at({0, 0.32f, -0.02f}, Quat::euler(seated ? kSantaFlopSeated : kSantaFlop, 0, 0));
            flop.cone({0, 0.12f, 0}, {0.27f, 0.26f, 0.27f}, Color(0.8f, 0.1f, 0.1f));
            flop.sphere({0, 0.26f, 0}, {0.07f, 0.07f, 0.07f}, Color::white());
            break;
        }
        case HatStyle::Chef:
            head.cylinder({0, 0.38f, 0}, {0.28f, 0.2f, 0.28f}, Color::white());
            break;
    }
}

void buildSeatedCharacter(const PartBuilder& seat, float seatTop, const CharacterLook& look, const CharacterPose& pose) {
    const float k = look.height / 1.8f;
    float hips = seatTop + kThighThickness * 0.5f * k;
    buildCharacter(seat.at({0, hips - (kLegLength - pose.hipsDrop) * k, 0}), look, pose);
}

}  // namespace pd::art
