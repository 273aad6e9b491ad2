#include "content/scenes/SceneHooks.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/reminders/TestNotifications.h"

namespace pd::content {

namespace {

// The reminder texts are a JSON list of strings in the settings; anything
// else leaves the list empty, and the holder then schedules nothing.
std::vector<std::string> reminderTexts(const Settings& settings) {
    const std::string value = settings.getString("reminders.texts");
    JsonValue list;
    std::string error;
    std::vector<std::string> texts;
    if (value.empty() || !JsonValue::parse(value, list, error) || !list.isArray()) {
        Log::error("Setting reminders.texts is not a list of texts" + (error.empty() ? "" : " (" + error + ")") +
                   "; no return reminders.");
        return texts;
    }
    for (const JsonValue& item : list.items()) {
        std::string text;
        if (item.getString(text)) texts.push_back(std::move(text));
        else Log::error("Setting reminders.texts holds " + std::string(JsonValue::describe(item.kind())) +
                        " where a text was expected; skipped.");
    }
    return texts;
}

}  // namespace

// The return-reminder holder, made once per launch by the start-up ad
// configuration.
void registerNotificationTemplate(Engine& engine) {
    engine.templates().add("Notification", [](GameObject& root) {
        root.setLayer(5);
        root.addComponent<Canvas>().sortOrder = 20;
        root.addComponent<RectTransform>().stretch();
        TestNotifications& holder = root.addComponent<TestNotifications>();
        holder.openText = &ui::text(root, "OpenText", "", ui::kBottomLeft, {170, 24}, {320, 32}, 18);
        InputField& input = ui::inputField(root, "Input", "0", ui::kBottomLeft, {170, 60}, {320, 40});
        input.gameObject().setActive(false);
        holder.input = &input;
        holder.messeges = reminderTexts(Engine::current().settings());
    });
}

}  // namespace pd::content
