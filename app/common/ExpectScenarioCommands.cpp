// The scenario expectations about the game's own state, each a command of
// its own: what is active or interactable, which text and scene show, what
// is stored, a field's value, the time scale and volume, the log and the
// opened links. A mismatch is counted as a failure; a malformed line is a
// script error.

#include <cmath>
#include <string>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "app/common/Scenario.h"
#include "app/common/ScenarioArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"

namespace pd {
namespace {

using namespace scenario;

// Shared by both forms. A path that leads nowhere is a script error when the object should be
// active, since that is more likely a misspelled path, but it satisfies the inactive form.
bool expectActiveAs(ScenarioRunner& r, const Args& a, bool wanted, std::string& error) {
    if (!need(a, 1, wanted ? "expect active PATH" : "expect inactive PATH", error)) return false;
    PathResult p = resolveObjectPath(r.session().engine(), a[0].text);
    // An object that does not exist counts as inactive.
    if (!p.object && wanted) { error = "path " + a[0].text + " resolves to nothing (" + p.error + ")"; return false; }
    // Only the inactive form can arrive here without an object; the && then yields false instead
    // of following the null pointer.
    bool active = p.object && p.object->activeInHierarchy();
    if (active == wanted) r.pass();
    else r.fail(a[0].text + (wanted ? " active" : " inactive"), active ? "active" : "inactive");
    return true;
}

bool expectActive(ScenarioRunner& r, const Args& a, std::string& error) { return expectActiveAs(r, a, true, error); }
bool expectInactive(ScenarioRunner& r, const Args& a, std::string& error) { return expectActiveAs(r, a, false, error); }

bool expectInteractable(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "expect interactable PATH BOOL", error)) return false;
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    // A missing object or button is a script error, so only a real button with the other flag
    // value counts as a failure. The comparison uses the button's own flag and does not look at
    // whether the object is active.
    auto* button = o->getComponent<Button>();
    if (!button) { error = o->path() + " has no button"; return false; }
    bool wanted = false;
    if (!parseBool(a[1], wanted, error)) return false;
    if (button->interactable == wanted) r.pass();
    else r.fail(a[0].text + " interactable " + a[1].text, button->interactable ? "true" : "false");
    return true;
}

bool expectText(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "expect text PATH \"TEXT\"", error)) return false;
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    std::string shown;
    if (!shownText(*o, shown)) { error = o->path() + " shows no text"; return false; }
    // The whole text has to be equal, including case and spaces; unlike the log and URL checks, a
    // part of it is not enough.
    if (shown == a[1].text) r.pass();
    else r.fail("text \"" + a[1].text + "\" at " + a[0].text, "\"" + shown + "\"");
    return true;
}

bool expectStore(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "expect store KEY VALUE | expect store KEY absent", error)) return false;
    ProgressStore& store = r.session().engine().store();
    const std::string& key = a[0].text;
    // Only the bare word is the keyword. A quoted "absent" falls through and is compared with the
    // stored string.
    if (!a[1].quoted && a[1].text == "absent") {
        if (!store.hasKey(key)) r.pass();
        else r.fail("store " + key + " absent", "present");
        return true;
    }
    // Tested before the typed reads, so that a missing key is reported as absent and not as
    // whatever value a getter returns for it.
    if (!store.hasKey(key)) {
        r.fail("store " + key + " = " + a[1].text, "absent");
        return true;
    }
    // The quotes pick the type to read: quoted words compare with the stored string, bare ones
    // with the stored integer. The integer is compared as text, so a stored 5 matches 5 but not
    // 05, +5 or 5.0.
    if (a[1].quoted) {
        std::string v = store.getString(key);
        if (v == a[1].text) r.pass();
        else r.fail("store " + key + " = \"" + a[1].text + "\"", "\"" + v + "\"");
    } else {
        int v = store.getInt(key);
        if (std::to_string(v) == a[1].text) r.pass();
        else r.fail("store " + key + " = " + a[1].text, std::to_string(v));
    }
    return true;
}

bool expectField(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "expect field Class.field VALUE", error)) return false;
    FieldTarget target;
    if (!fieldTarget(r, a[0], target, error)) return false;
    Value actual = target.field->get(*target.component);
    bool ok = actual.matches(a[1].value());
    // A field that refers to an object gets a second chance, with the expected word read as an
    // object path. It passes when the path leads to the very same object, or when the field is
    // null and the word is none. A path that resolves to nothing does not match a null field,
    // because p.object must be set.
    if (!ok && actual.kind == Value::Kind::Object) {
        PathResult p = resolveObjectPath(r.session().engine(), a[1].text);
        ok = (p.object && p.object == actual.object) || (!actual.object && a[1].text == "none");
    }
    if (ok) r.pass();
    else r.fail(a[0].text + " = " + a[1].text, actual.describe());
    return true;
}

bool expectScene(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "expect scene \"NAME\"", error)) return false;
    Scene* scene = r.session().engine().scenes().activeScene();
    std::string name = scene ? scene->name() : "(none)";
    if (name == a[0].text) r.pass();
    else r.fail("scene \"" + a[0].text + "\"", "\"" + name + "\"");
    return true;
}

// Common body for numeric expectations; `what` names the quantity in both the usage text and the
// failure message. The caller reads `actual` before the arguments are checked.
bool expectNear(ScenarioRunner& r, const Args& a, const char* what, double actual, std::string& error) {
    if (!need(a, 1, (std::string("expect ") + what + " V").c_str(), error)) return false;
    double wanted = 0;
    if (!parseNumber(a[0], wanted, error)) return false;
    // The tolerance is absolute, so decimals that have no exact binary form still compare equal.
    // For a wanted 0.5, an actual 0.50005 passes and 0.5002 fails.
    if (std::fabs(actual - wanted) <= 1e-4) r.pass();
    else r.fail(std::string(what) + " " + a[0].text, Value::fromFloat(actual).describe());
    return true;
}

bool expectTimescale(ScenarioRunner& r, const Args& a, std::string& error) {
    return expectNear(r, a, "timescale", r.session().engine().time().timeScale(), error);
}

bool expectVolume(ScenarioRunner& r, const Args& a, std::string& error) {
    return expectNear(r, a, "volume", r.session().engine().audio().listenerVolume(), error);
}

// Each log expectation reads the lines since the previous one.
bool expectLog(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "expect log \"TEXT\"", error)) return false;
    bool found = Log::containsSince(a[0].text, r.logCursor());
    r.logCursor() = Log::lineCount();
    if (found) r.pass();
    else r.fail("a log line containing \"" + a[0].text + "\"", "none");
    return true;
}

// Reads from the same cursor but leaves it in place. The lines it looked at stay available to a
// following expect log, and repeated checks cover the same stretch again.
bool expectNoLog(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "expect no log \"TEXT\"", error)) return false;
    if (!Log::containsSince(a[0].text, r.logCursor())) r.pass();
    else r.fail("no log line containing \"" + a[0].text + "\"", "one");
    return true;
}

bool expectUrl(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "expect url \"TEXT\"", error)) return false;
    // No cursor is kept here: the whole list is searched each time, so one opened URL can satisfy
    // several expectations. On a failure the message shows the last one opened.
    const auto& opened = r.session().engine().platform().openedURLs();
    for (const std::string& url : opened)
        if (url.find(a[0].text) != std::string::npos) {
            r.pass();
            return true;
        }
    r.fail("an opened URL containing \"" + a[0].text + "\"", opened.empty() ? "none" : "\"" + opened.back() + "\"");
    return true;
}

// Reached only when no longer key matched.
bool unknownExpectation(ScenarioRunner&, const Args& a, std::string& error) {
    // The arguments begin after the word expect, so a[0] is the word that matched no command, and
    // the list is empty when expect stands alone.
    error = a.empty() ? "usage: expect WHAT ..." : "unknown expectation '" + a[0].text + "'";
    return false;
}

// Runs during static initialization. The bare "expect" key is the fallback: findCommand tries
// three words, then two, then one, so it is reached only after the longer keys miss. Since the
// table is keyed by text, the order of these calls does not matter.
[[maybe_unused]] const bool registered = [] {
    ScenarioRunner::addCommand("expect", unknownExpectation);
    ScenarioRunner::addCommand("expect active", expectActive);
    ScenarioRunner::addCommand("expect inactive", expectInactive);
    ScenarioRunner::addCommand("expect interactable", expectInteractable);
    ScenarioRunner::addCommand("expect text", expectText);
    ScenarioRunner::addCommand("expect store", expectStore);
    ScenarioRunner::addCommand("expect field", expectField);
    ScenarioRunner::addCommand("expect scene", expectScene);
    ScenarioRunner::addCommand("expect timescale", expectTimescale);
    ScenarioRunner::addCommand("expect volume", expectVolume);
    ScenarioRunner::addCommand("expect log", expectLog);
    ScenarioRunner::addCommand("expect no log", expectNoLog);
    ScenarioRunner::addCommand("expect url", expectUrl);
    return true;
}();

}  // namespace
}  // namespace pd
