/*
 * Turns the facts gathered during a frame into plain text lines, in a fixed order: the scene and
 * counts first, then the optional boxes, the buttons and the texts.
 */
#include "app/game/FrameRecord.h"

#include <sstream>

namespace pd {

std::string FrameRecord::describe() const {
    std::ostringstream out;
    out << "scene: " << scene << "\n"
        << "camera: " << camera << "\n"
        << "fog: " << (fog ? 1 : 0) << "\n"
        << "shapes: " << shapes << "\n"
        << "posed: " << posedCharacters << "\n"
        << "markers: " << markers << "\n"
        << "pins: " << pins << "\n"
        << "people: " << people << "\n"
        << "shadows: " << shadows << "\n"
        << "beacons: " << beacons << "\n"
        << "wheels: " << wheels << "\n"
        << "snowflakes: " << snowflakes << "\n"
        << "faded: " << faded << "\n"
        << "shadow casters: " << shadowCasters << "\n"
        << "arrows: " << edgeArrows << "\n"
        << "minimaps: " << minimaps << "\n"
        << "canvases: " << canvases << "\n";
    // The optional facts are written only with all four numbers present, so an empty vector leaves
    // its line out instead of printing zeros.
    if (shadowProbe.size() == 4)
        out << "shadow probe: " << shadowProbe[0] << " " << shadowProbe[1] << " " << shadowProbe[2] << " "
            << shadowProbe[3] << "\n";
    auto box = [&out](const char* name, const std::vector<int>& b) {
        if (b.size() == 4) out << name << ": " << b[0] << " " << b[1] << " " << b[2] << " " << b[3] << "\n";
    };
    box("driving label", drivingLabel);
    box("car on screen", carOnScreen);
    for (const DrawnButton& b : buttons)
        out << "button: " << b.path << " | " << (b.interactable ? "interactable" : "disabled")
            << (b.pressed ? " pressed" : "") << "\n";
    for (const DrawnText& t : texts) {
        std::string oneLine = t.text;
        // A line break inside a drawn text would split its entry in two and break the rule of one
        // fact a line, so "New\nGame" is written as "New Game". Only the copy changes.
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        out << "text: " << t.path << " | " << oneLine << "\n";
    }
    return out.str();
}

}  // namespace pd
