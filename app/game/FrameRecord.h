#pragma once
// What one rendered frame showed, in words: screenshots carry it beside the
// picture so that a test checks the texts and looks the scene really drew,
// not only that some pixels changed.

#include <string>
#include <vector>

namespace pd {

struct FrameRecord {
    struct DrawnText { std::string path, text; };
    struct DrawnButton { std::string path; bool interactable = true, pressed = false; };

    std::string scene;
    std::string camera;  // path of the camera that drew, empty when none
    bool fog = false;
    int shapes = 0;
    int posedCharacters = 0;
    int markers = 0;
    int pins = 0;  // markers drawn as a pin in the air (on foot); at the wheel none
    // At the wheel, the place's distance label and the player's car on the
    // virtual screen (x, y from the bottom left, width, height); empty on foot.
    std::vector<int> drivingLabel, carOnScreen;
    int minimaps = 0;  // drawn, with the task places on them
    // What the dressing drew: people (models), soft shadows on the ground,
    // mission beacons standing on the ground, car wheels, snow flakes falling.
    int people = 0, shadows = 0, beacons = 0, wheels = 0, snowflakes = 0, faded = 0;
    // Parts and shapes drawn into the sun's shadow map (0: no sun shadows
    // here), and where on the picture (x, y from the top left) the ground
    // lies in the player's shadow and where beside it in sun; empty when the
    // player stands where the two cannot both be seen.
    int shadowCasters = 0;
    std::vector<int> shadowProbe;
    int edgeArrows = 0;
    int canvases = 0;
    std::vector<DrawnText> texts;
    std::vector<DrawnButton> buttons;

    void clear() { *this = FrameRecord{}; }
    // One fact a line: "scene: Main Menu", "text: /Canvas/Play/Text | Play".
    std::string describe() const;
};

}  // namespace pd
