/*
 * Holds five colours for each outfit category and looks them up by name with a plain scan of a
 * constant table. Callers get a reference into that table, so nothing is copied.
 */
#include "content/screens/OutfitPalette.h"

namespace pd::content {

namespace {

struct Palette {
    std::string_view category;
    std::array<Color, 5> colours;
};

const Palette kPalettes[] = {
    {"Shirts", {Color(0.9f, 0.9f, 0.9f), Color(0.2f, 0.3f, 0.6f), Color(0.55f, 0.75f, 0.95f), Color(0.5f, 0.5f, 0.5f),
                Color(0.15f, 0.15f, 0.15f)}},
    {"Pents", {Color(0.15f, 0.15f, 0.3f), Color(0.1f, 0.1f, 0.1f), Color(0.45f, 0.35f, 0.25f), Color(0.3f, 0.4f, 0.3f),
               Color(0.6f, 0.6f, 0.65f)}},
    {"Tie", {Color(0.1f, 0.1f, 0.3f), Color(0.7f, 0.1f, 0.1f), Color(0.1f, 0.5f, 0.2f), Color(0.8f, 0.7f, 0.1f),
             Color(0.4f, 0.1f, 0.5f)}},
    {"Shoes", {Color(0.05f, 0.05f, 0.05f), Color(0.4f, 0.25f, 0.1f), Color(0.9f, 0.9f, 0.9f), Color(0.6f, 0.1f, 0.1f),
               Color(0.2f, 0.3f, 0.6f)}},
    {"Hats", {Color(0.1f, 0.1f, 0.3f), Color(0.15f, 0.15f, 0.15f), Color(0.7f, 0.6f, 0.4f), Color(0.7f, 0.1f, 0.1f),
              Color(0.2f, 0.5f, 0.3f)}},
};

}  // namespace

const std::array<Color, 5>& outfitColours(std::string_view category) {
    for (const Palette& p : kPalettes)
        if (p.category == category) return p.colours;
    // An unknown or empty name ends here and gets the first row, so "Shirts" has to stay first;
    // moving "Tie" up would change the fallback.
    return kPalettes[0].colours;
}

}  // namespace pd::content
