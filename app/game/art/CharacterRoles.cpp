/*
 * Turns a role and a variant number into the CharacterLook that buildCharacter draws. lookOf
 * starts from the struct's defaults and each case overwrites what sets that role apart, so a
 * changed default in CharacterLook shows up in the roles that leave it alone. Sellers, diners and
 * passers-by index the colour tables through pick with the variant, while the other roles ignore
 * it. Nothing is stored between calls, so the same arguments give the same look.
 */
#include "app/game/art/CharacterRoles.h"

namespace pd::art {

namespace {

const Color kSkins[] = {{0.93f, 0.76f, 0.62f}, {0.78f, 0.57f, 0.42f}, {0.55f, 0.38f, 0.27f}, {0.98f, 0.84f, 0.72f}};
const Color kHairs[] = {{0.25f, 0.15f, 0.08f}, {0.12f, 0.1f, 0.09f}, {0.75f, 0.55f, 0.25f}, {0.55f, 0.3f, 0.15f},
                        {0.7f, 0.7f, 0.7f}};
const Color kCoats[] = {{0.85f, 0.45f, 0.2f}, {0.3f, 0.55f, 0.45f}, {0.6f, 0.3f, 0.5f}, {0.9f, 0.75f, 0.35f},
                        {0.45f, 0.5f, 0.7f}, {0.7f, 0.25f, 0.25f}};
const Color kLegs[] = {{0.25f, 0.3f, 0.45f}, {0.35f, 0.3f, 0.25f}, {0.2f, 0.2f, 0.22f}, {0.55f, 0.5f, 0.4f}};

// Wraps the index into the table for negative numbers too: % keeps the sign in C++, so with four
// entries -1 stays -1, and adding N makes it 3. N is deduced from the array, so a table can grow
// without a change here.
template <class T, int N>
const T& pick(const T (&table)[N], int i) { return table[((i % N) + N) % N]; }

}  // namespace

CharacterLook lookOf(Role role, int variant) {
    CharacterLook l;
    switch (role) {
        case Role::Officer:
            l.shirt = l.sleeves = {0.55f, 0.75f, 0.95f};
            l.trousers = {0.12f, 0.14f, 0.3f};
            l.badge = true;
            l.tie = true;
            break;
        case Role::Thief:
            // Dark hoodie pulled up, eye mask: the one figure in near black.
            l.shirt = l.sleeves = {0.09f, 0.09f, 0.11f};
            l.trousers = {0.16f, 0.17f, 0.2f};
            l.shoes = {0.3f, 0.3f, 0.32f};
            l.hat = {0.07f, 0.07f, 0.09f};
            // The hood replaces the hair in buildCharacter, but the hair colour still tints the
            // eyebrows.
            l.hatStyle = HatStyle::Hood;
            l.mask = true;
            l.skin = kSkins[1];
            l.build = 0.95f;
            break;
        case Role::Prisoner:
            // The suspect arrested at the market, in the clothes he is
            // arrested in: a brown jacket, jeans and a grey beanie.
            l.shirt = l.sleeves = {0.5f, 0.3f, 0.17f};
            l.trousers = {0.24f, 0.33f, 0.52f};
            l.shoes = {0.85f, 0.85f, 0.82f};
            l.hat = {0.32f, 0.33f, 0.36f};
            l.hatStyle = HatStyle::Beanie;
            l.hair = kHairs[1];
            l.skin = kSkins[2];
            l.build = 1.08f;
            break;
        case Role::Mother:
            l.shirt = {0.85f, 0.35f, 0.45f};
            // Bare arms: this copies the skin as it stands at this point, so a skin set for her
            // would have to come first.
            l.sleeves = l.skin;
            l.trousers = {0.4f, 0.3f, 0.55f};
            l.skirt = true;
            l.hair = kHairs[2];
            l.height = 1.68f;
            l.build = 0.9f;
            l.apron = true;
            l.apronColor = {0.98f, 0.92f, 0.85f};
            break;
        case Role::Child:
            l.shirt = l.sleeves = {0.95f, 0.8f, 0.2f};
            l.trousers = {0.25f, 0.45f, 0.75f};
            l.height = 1.2f;
            l.build = 0.9f;
            l.hair = kHairs[3];
            l.hatStyle = HatStyle::Beanie;
            l.hat = {0.2f, 0.6f, 0.35f};
            break;
        case Role::Seller:
            l.shirt = l.sleeves = pick(kCoats, variant + 3);
            l.trousers = pick(kLegs, variant + 1);
            l.apron = true;
            l.apronColor = variant % 2 ? Color(0.35f, 0.6f, 0.35f) : Color(0.95f, 0.92f, 0.85f);
            l.skin = pick(kSkins, variant + 1);
            l.hair = pick(kHairs, variant);
            l.hatStyle = variant % 3 == 0 ? HatStyle::Cap : HatStyle::None;
            l.hat = {0.8f, 0.3f, 0.2f};
            l.build = 1.1f;
            break;
        case Role::Waiter:
            l.shirt = {0.97f, 0.97f, 0.95f};
            l.sleeves = l.shirt;
            l.trousers = {0.08f, 0.08f, 0.1f};
            l.tie = true;
            l.tieColor = {0.7f, 0.1f, 0.15f};
            l.apron = true;
            l.apronColor = {0.12f, 0.12f, 0.14f};
            l.hair = kHairs[1];
            l.skin = kSkins[1];
            break;
        case Role::Diner:
        case Role::Passerby:
            l.shirt = l.sleeves = pick(kCoats, variant);
            l.trousers = pick(kLegs, variant);
            // The steps of 3 and 2 share no factor with the table sizes, which spreads the
            // choices: variants 0 to 3 take skins 1, 0, 3 and 2, so four neighbours in a row all
            // differ.
            l.skin = pick(kSkins, variant * 3 + 1);
            l.hair = pick(kHairs, variant * 2 + 1);
            l.height = 1.65f + 0.05f * static_cast<float>(variant % 4);
            l.skirt = variant % 3 == 1;
            l.hatStyle = variant % 4 == 2 ? HatStyle::Beanie : HatStyle::None;
            // The offset of 2 keeps the hat from taking the coat's own table entry.
            l.hat = pick(kCoats, variant + 2);
            break;
    }
    return l;
}

}  // namespace pd::art
