#pragma once
// The return reminder: leaving the game schedules one notification three
// hours ahead with a random text; coming back cancels it. Lives for the run.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace pd {

class Text;
class InputField;
class LocalNotifications;

class TestNotifications : public Component {
public:
    static constexpr double kReminderDelaySeconds = 0 * 3600 + 180 * 60 + 0;

    Ref<Text> openText;
    Ref<InputField> input;
    std::vector<std::string> messeges;

    TestNotifications();
    ~TestNotifications() override;

    void start() override;
    void update() override;
    void onApplicationFocus(bool focused) override;

    const std::string& lastMessage() const { return messege; }
    int lastIndex() const { return index; }
    // The package the holder talks to (made on first use).
    LocalNotifications& notifications();

private:
    std::string messege;
    std::int32_t index = 0;
    std::unique_ptr<LocalNotifications> notifications_;
};

}  // namespace pd
