#include "engine/services/localization/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace pd {

void LocalizedText::onEnable() {
    refresh();
    // The check keeps a repeated onEnable from adding a second listener and losing the first one's
    // id.
    if (listener_ == 0) listener_ = Engine::current().localization().addLanguageListener([this] { refresh(); });
}

// Off screen nothing needs to follow the language; onEnable catches up.
void LocalizedText::onDisable() {
    if (listener_ != 0) Engine::current().localization().removeLanguageListener(listener_);
    listener_ = 0;
}

void LocalizedText::refresh() {
    // No term yet (added to a label that is already on screen, named right
    // after): the label keeps what it shows until it has one.
    if (term.empty()) return;
    std::string shown = Engine::current().localization().translate(term);
    if (auto* text = gameObject().getComponent<Text>()) text->text = shown;
    else if (auto* field = gameObject().getComponent<InputField>()) field->placeholder = shown;
}

PD_REFLECT(LocalizedText) { r.field("term", &LocalizedText::term).method("refresh", &LocalizedText::refresh); }

}  // namespace pd
