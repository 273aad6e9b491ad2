/*
 * Implements the core scenario commands on top of a running GameSession. A handler checks its
 * arguments, finds its target by object path or by class and member name, and then acts on the
 * engine or compares a value. A command that cannot be carried out as written returns false with
 * `error` set and stops the script; a game in the wrong state goes through r.fail() and the run
 * continues. The handlers share the runner's log cursor, which marks where the next log check
 * begins. Most of them do not step the game, so a script uses `run` to let an action take effect.
 */
#include "app/common/ScenarioCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "app/common/Scenario.h"
#include "app/common/StatePrinter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace pd {
namespace {

using Args = std::vector<Token>;

// Checks only that enough arguments are there; extra ones are ignored. The usage text becomes the
// script error.
bool need(const Args& args, std::size_t count, const char* usage, std::string& error) {
    if (args.size() >= count) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// A path that leads nowhere is a script error, so handlers return false on null and need not set
// `error` themselves. The message includes the resolver's own reason.
GameObject* object(ScenarioRunner& r, const Token& path, std::string& error) {
    PathResult result = resolveObjectPath(r.session().engine(), path.text);
    if (!result.object) error = "path " + path.text + " resolves to nothing (" + result.error + ")";
    return result.object;
}

bool parseBool(const Token& t, bool& out, std::string& error) {
    if (t.text == "true") { out = true; return true; }
    if (t.text == "false") { out = false; return true; }
    error = "expected true or false, found '" + t.text + "'";
    return false;
}

// "Class.field" or "Class.Method" split at the last dot.
bool splitMember(const std::string& text, std::string& cls, std::string& member, std::string& error) {
    auto dot = text.rfind('.');
    // A dot at either end is refused, so both parts are non-empty: "Hud." and ".score" are errors.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        error = "expected Class.member, found '" + text + "'";
        return false;
    }
    cls = text.substr(0, dot);
    member = text.substr(dot + 1);
    return true;
}

// Both pointers are set only when fieldTarget() returned true. The component belongs to its scene,
// so a target is used within one command and not kept.
struct FieldTarget {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
};

// Looks up the class, then the field, then a live instance, so the error names the first thing
// that is missing. A misspelled field is reported even when no instance is alive.
bool fieldTarget(ScenarioRunner& r, const Token& t, FieldTarget& out, std::string& error) {
    std::string cls, member;
    if (!splitMember(t.text, cls, member, error)) return false;
    const TypeInfo* type = Reflection::find(cls);
    if (!type) { error = "no registered class '" + cls + "'"; return false; }
    out.field = type->field(member);
    if (!out.field) { error = "class " + cls + " has no field '" + member + "'"; return false; }
    out.component = findLiveComponent(r.session().engine(), *type);
    if (!out.component) { error = "no live " + cls; return false; }
    return true;
}

bool cmdLaunch(ScenarioRunner& r, const Args&, std::string&) {
    r.session().launch();
    // Moves the cursor past everything logged while launching, so `expect log` sees only what
    // comes after this command.
    r.logCursor() = Log::lineCount();
    return true;
}

bool cmdLoad(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "load \"NAME\"", error)) return false;
    if (!r.session().engine().scenes().loadScene(a[0].text)) {
        error = "scene '" + a[0].text + "' is not in the build";
        return false;
    }
    // A loaded scene goes live at the end of a frame, which is why launch() calls endOfFrame()
    // itself. Stepping one frame here lets the next command find the new scene's objects.
    r.session().frame();
    return true;
}

bool cmdRun(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "run 2.5s | run 30f", error)) return false;
    const std::string& t = a[0].text;
    char* end = nullptr;
    double amount = std::strtod(t.c_str(), &end);
    // Whatever follows the number is the unit. "2.5s" gives 2.5 and "s", which is 150 frames;
    // "30f" gives 30 and "f". A bare "30" has an empty unit and is refused.
    std::string unit = end ? end : "";
    if (end == t.c_str() || amount < 0 || (unit != "s" && unit != "f")) {
        error = "run takes seconds (2.5s) or frames (30f), found '" + t + "'";
        return false;
    }
    // Seconds are rounded to the nearest frame, but a fractional frame count is cut off: "2.9f"
    // runs 2 frames.
    if (unit == "s") r.session().runSeconds(amount);
    else r.session().runFrames(static_cast<long>(amount));
    return true;
}

bool cmdClick(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "click PATH", error)) return false;
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    auto* button = o->getComponent<Button>();
    if (!button) { error = o->path() + " has no button"; return false; }
    // A missing object or button is a mistake in the script. A button that exists but is inactive,
    // disabled or not interactable is a state of the game, so it counts as a failed expectation
    // and the run goes on.
    if (!o->activeInHierarchy()) { r.fail("button " + o->path() + " active", "inactive"); return true; }
    if (!button->interactable || !button->enabled()) {
        r.fail("button " + o->path() + " interactable", "not interactable");
        return true;
    }
    // Presses the button directly, without going through touch or mouse input, so its position on
    // screen plays no part.
    button->press();
    return true;
}

bool cmdCall(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "call Class.Method ARGS...", error)) return false;
    std::string cls, member;
    if (!splitMember(a[0].text, cls, member, error)) return false;
    const TypeInfo* type = Reflection::find(cls);
    if (!type) { error = "no registered class '" + cls + "'"; return false; }
    std::vector<Value> values;
    // Arguments are converted before the lookup because a method is chosen by its name and the
    // number of values, so overloads can differ in argument count.
    for (std::size_t i = 1; i < a.size(); ++i) values.push_back(a[i].value());
    const MethodInfo* method = type->method(member, values.size());
    if (!method) {
        error = "class " + cls + " has no operation '" + member + "' taking " + std::to_string(values.size()) + " arguments";
        return false;
    }
    // Stays null for a static method, which can therefore be called when no instance of the class
    // is alive.
    Component* target = nullptr;
    if (!method->isStatic) {
        target = findLiveComponent(r.session().engine(), *type);
        if (!target) { error = "no live " + cls; return false; }
    }
    if (!method->call(target, values)) { error = "arguments do not fit " + a[0].text; return false; }
    return true;
}

bool cmdSet(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "set Class.field VALUE", error)) return false;
    FieldTarget target;
    if (!fieldTarget(r, a[0], target, error)) return false;
    Value v = a[1].value();
    // Decides whether the value might name an object. A leading slash is enough, even in quotes;
    // otherwise it must be an unquoted word with a dot that did not parse as a number. So `2.5`
    // stays a number, while `Hud.panel` is tried as a path.
    if (a[1].text.rfind("/", 0) == 0 || (!a[1].quoted && a[1].text.find('.') != std::string::npos && v.kind == Value::Kind::String)) {
        PathResult p = resolveObjectPath(r.session().engine(), a[1].text);
        // If the path does not resolve, the text stays a string, so a string field can still take
        // a value that merely looks like a path.
        if (p.object) v = Value::fromObject(p.object);
    }
    if (!target.field->set(*target.component, v)) { error = "value " + a[1].text + " does not fit " + a[0].text; return false; }
    return true;
}

bool cmdType(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "type PATH \"TEXT\"", error)) return false;
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    auto* field = o->getComponent<InputField>();
    if (!field) { error = o->path() + " has no input field"; return false; }
    field->typeText(a[1].text);
    return true;
}

bool cmdMove(ScenarioRunner& r, const Args& a, std::string& error) {
    // The word "to" is required, so the second path is the third argument.
    if (a.size() < 3 || a[1].text != "to") { error = "usage: move PATH to PATH2"; return false; }
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    GameObject* target = object(r, a[2], error);
    if (!target) return false;
    // Copies the position once; the moved object does not follow the target afterwards.
    o->transform().setPosition(target->transform().position());
    return true;
}

bool cmdKey(ScenarioRunner& r, const Args& a, std::string& error) {
    if (a.size() < 2 || (a[0].text != "down" && a[0].text != "up")) { error = "usage: key down|up KEY"; return false; }
    // No frame is stepped here. To hold a key, a script puts a `run` between `key down` and `key
    // up`.
    r.session().engine().input().setKey(a[1].text, a[0].text == "down");
    return true;
}

bool cmdTouch(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 3, "touch began|moved|stationary|ended X Y", error)) return false;
    // Has no initial value, but every branch below either assigns it or returns.
    TouchPhase phase;
    if (a[0].text == "began") phase = TouchPhase::Began;
    else if (a[0].text == "moved") phase = TouchPhase::Moved;
    else if (a[0].text == "stationary") phase = TouchPhase::Stationary;
    else if (a[0].text == "ended") phase = TouchPhase::Ended;
    else { error = "unknown touch phase '" + a[0].text + "'"; return false; }
    double x = 0, y = 0;
    if (!a[1].value().toFloat(x) || !a[2].value().toFloat(y)) { error = "touch position must be numbers"; return false; }
    Input& input = r.session().engine().input();
    // Drives touch 0 and the mouse together, so code that reads either one sees the same gesture.
    input.setTouch(0, phase, {static_cast<float>(x), static_cast<float>(y)});
    input.setMousePosition({static_cast<float>(x), static_cast<float>(y)});
    // The button changes only when the touch begins or ends. A "moved" or "stationary" touch
    // updates the position and leaves the button as it was.
    if (phase == TouchPhase::Began) input.setMouseButton(0, true);
    if (phase == TouchPhase::Ended) input.setMouseButton(0, false);
    return true;
}

bool cmdStore(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "store clear | store set KEY VALUE | store delete KEY", error)) return false;
    ProgressStore& store = r.session().engine().store();
    if (a[0].text == "clear") {
        store.clearAll();
        // Clearing is committed at once, whereas set and delete below make no commit call of their
        // own.
        store.commitPending();
        return true;
    }
    if (a[0].text == "delete" && a.size() >= 2) {
        store.deleteKey(a[1].text);
        return true;
    }
    if (a[0].text == "set" && a.size() >= 3) {
        Value v = a[2].value();
        std::int64_t i = 0;
        // The quotes choose the stored type: `store set k "5"` stores a string and `store set k 5`
        // an integer. An unquoted `2.5` or `true` is neither and stops the script.
        if (a[2].quoted) store.setString(a[1].text, a[2].text);
        else if (v.kind == Value::Kind::Int && v.toInt(i)) store.setInt(a[1].text, static_cast<int>(i));
        else { error = "store values are integers or quoted strings, found '" + a[2].text + "'"; return false; }
        return true;
    }
    error = "usage: store clear | store set KEY VALUE | store delete KEY";
    return false;
}

bool cmdApp(ScenarioRunner& r, const Args& a, std::string& error) {
    if (a.size() < 2 || (a[0].text != "focus" && a[0].text != "pause")) { error = "usage: app focus|pause BOOL"; return false; }
    bool v = false;
    if (!parseBool(a[1], v, error)) return false;
    if (a[0].text == "focus") r.session().engine().applicationFocus(v);
    else r.session().engine().applicationPause(v);
    return true;
}

bool cmdSetting(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 2, "setting NAME VALUE", error)) return false;
    // Rebuilds the NAME=VALUE form that --set uses. The session keeps it for later launches, so
    // `setting random.seed 7` before `launch` reaches the seeding done there.
    r.session().overrideSetting(a[0].text + "=" + a[1].text);
    return true;
}

bool cmdNetwork(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "network BOOL", error)) return false;
    bool v = false;
    if (!parseBool(a[0], v, error)) return false;
    // Only two states can be chosen from a script: true stands for a local network connection and
    // false for none.
    r.session().engine().platform().reachability = v ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
    return true;
}

// Shared by `expect active` and `expect inactive`. Because it asks for activeInHierarchy(), an
// object under an inactive parent counts as inactive even if its own switch is on.
bool expectActive(ScenarioRunner& r, const Args& a, bool wanted, std::string& error) {
    if (!need(a, 1, "expect active|inactive PATH", error)) return false;
    PathResult p = resolveObjectPath(r.session().engine(), a[0].text);
    bool active = p.object && p.object->activeInHierarchy();
    // An object that does not exist counts as inactive.
    if (!p.object && wanted) { error = "path " + a[0].text + " resolves to nothing (" + p.error + ")"; return false; }
    if (active == wanted) r.pass();
    else r.fail(a[0].text + (wanted ? " active" : " inactive"), active ? "active" : "inactive");
    return true;
}

bool cmdExpect(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "expect WHAT ...", error)) return false;
    Engine& e = r.session().engine();
    const std::string& what = a[0].text;
    // Drops the word that chose the check, so rest[0] is the first operand in each branch below.
    Args rest(a.begin() + 1, a.end());
    if (what == "active") return expectActive(r, rest, true, error);
    if (what == "inactive") return expectActive(r, rest, false, error);
    if (what == "interactable") {
        if (!need(rest, 2, "expect interactable PATH BOOL", error)) return false;
        GameObject* o = object(r, rest[0], error);
        if (!o) return false;
        auto* button = o->getComponent<Button>();
        if (!button) { error = o->path() + " has no button"; return false; }
        bool wanted = false;
        if (!parseBool(rest[1], wanted, error)) return false;
        // Compares only the button's own flag. Unlike `click`, this does not ask whether the
        // button is enabled or its object active.
        if (button->interactable == wanted) r.pass();
        else r.fail(rest[0].text + " interactable " + rest[1].text, button->interactable ? "true" : "false");
        return true;
    }
    if (what == "text") {
        if (!need(rest, 2, "expect text PATH \"TEXT\"", error)) return false;
        GameObject* o = object(r, rest[0], error);
        if (!o) return false;
        std::string shown;
        if (!shownText(*o, shown)) { error = o->path() + " shows no text"; return false; }
        // The text must be equal as a whole, unlike the substring searches for logs and URLs.
        if (shown == rest[1].text) r.pass();
        else r.fail("text \"" + rest[1].text + "\" at " + rest[0].text, "\"" + shown + "\"");
        return true;
    }
    if (what == "store") {
        if (!need(rest, 2, "expect store KEY VALUE | expect store KEY absent", error)) return false;
        ProgressStore& store = e.store();
        const std::string& key = rest[0].text;
        // Only the bare word tests for a missing key; a quoted "absent" is compared as a stored
        // string.
        if (!rest[1].quoted && rest[1].text == "absent") {
            if (!store.hasKey(key)) r.pass();
            else r.fail("store " + key + " absent", "present");
            return true;
        }
        // Checked before reading, so a missing key is reported as absent and not as whatever the
        // getters return for it.
        if (!store.hasKey(key)) { r.fail("store " + key + " = " + rest[1].text, "absent"); return true; }
        // The quotes choose the getter, mirroring `store set`.
        if (rest[1].quoted) {
            std::string v = store.getString(key);
            if (v == rest[1].text) r.pass();
            else r.fail("store " + key + " = \"" + rest[1].text + "\"", "\"" + v + "\"");
        } else {
            int v = store.getInt(key);
            // Compares the written digits, not the number, so a stored 5 matches `5` but not `05`.
            if (std::to_string(v) == rest[1].text) r.pass();
            else r.fail("store " + key + " = " + rest[1].text, std::to_string(v));
        }
        return true;
    }
    if (what == "field") {
        if (!need(rest, 2, "expect field Class.field VALUE", error)) return false;
        FieldTarget target;
        if (!fieldTarget(r, rest[0], target, error)) return false;
        Value actual = target.field->get(*target.component);
        Value expected = rest[1].value();
        bool ok = actual.matches(expected);
        // An object reference cannot be matched by its text alone, so the expected word is
        // resolved as a path and must lead to the very same object. The word `none` matches a
        // reference that holds nothing.
        if (!ok && actual.kind == Value::Kind::Object) {
            PathResult p = resolveObjectPath(e, rest[1].text);
            ok = (p.object && p.object == actual.object) || (!actual.object && rest[1].text == "none");
        }
        if (ok) r.pass();
        else r.fail(rest[0].text + " = " + rest[1].text, actual.describe());
        return true;
    }
    if (what == "scene") {
        if (!need(rest, 1, "expect scene \"NAME\"", error)) return false;
        Scene* scene = e.scenes().activeScene();
        // With no active scene the name becomes "(none)", so the check fails with a readable
        // message instead of using a null pointer.
        std::string name = scene ? scene->name() : "(none)";
        if (name == rest[0].text) r.pass();
        else r.fail("scene \"" + rest[0].text + "\"", "\"" + name + "\"");
        return true;
    }
    if (what == "timescale" || what == "volume") {
        if (!need(rest, 1, "expect timescale|volume V", error)) return false;
        double wanted = 0;
        if (!rest[0].value().toFloat(wanted)) { error = "expected a number, found '" + rest[0].text + "'"; return false; }
        double actual = what == "timescale" ? e.time().timeScale() : e.audio().listenerVolume();
        // Allows a difference of 0.0001, since values such as 0.1 have no exact binary form:
        // 0.50005 passes for 0.5, 0.501 does not.
        if (std::fabs(actual - wanted) <= 1e-4) r.pass();
        else r.fail(what + " " + rest[0].text, Value::fromFloat(actual).describe());
        return true;
    }
    if (what == "log") {
        if (!need(rest, 1, "expect log \"TEXT\"", error)) return false;
        bool found = Log::containsSince(rest[0].text, r.logCursor());
        // The cursor moves to the end whether or not the text was found. If A and B are logged
        // during the same `run`, `expect log "A"` passes and a following `expect log "B"` no
        // longer sees B. The search has to come before this move.
        r.logCursor() = Log::lineCount();
        if (found) r.pass();
        else r.fail("a log line containing \"" + rest[0].text + "\"", "none");
        return true;
    }
    if (what == "no" && !rest.empty() && rest[0].text == "log") {
        if (!need(rest, 2, "expect no log \"TEXT\"", error)) return false;
        // Leaves the cursor where it is, so an `expect log` after it still sees the same lines.
        if (!Log::containsSince(rest[1].text, r.logCursor())) r.pass();
        else r.fail("no log line containing \"" + rest[1].text + "\"", "one");
        return true;
    }
    if (what == "url") {
        if (!need(rest, 1, "expect url \"TEXT\"", error)) return false;
        // Looks through the whole list of opened URLs with no cursor, so one opened much earlier
        // in the run still satisfies the check.
        for (const std::string& url : e.platform().openedURLs())
            if (url.find(rest[0].text) != std::string::npos) {
                r.pass();
                return true;
            }
        r.fail("an opened URL containing \"" + rest[0].text + "\"",
               e.platform().openedURLs().empty() ? "none" : "\"" + e.platform().openedURLs().back() + "\"");
        return true;
    }
    error = "unknown expectation '" + what + "'";
    return false;
}

bool cmdPrint(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "print PATH | print store | print log", error)) return false;
    // The bare words are tested before paths. They cannot hide an object, since a path needs a
    // leading slash or a dot.
    if (a[0].text == "store") {
        r.print(describeStore(r.session().engine()));
        return true;
    }
    if (a[0].text == "log") {
        std::string out = "log:\n";
        const auto& lines = Log::lines();
        std::size_t first = Log::retainedFrom();
        // The cursor counts every line ever logged, while `lines` starts at the first one still
        // retained. With cursor 120 and first 100 printing starts at index 20; with cursor 40,
        // max() lifts it to 100 and it starts at 0 instead of wrapping below zero. Printing does
        // not move the cursor.
        for (std::size_t i = std::max(r.logCursor(), first) - first; i < lines.size(); ++i) out += "  " + lines[i] + "\n";
        r.print(out);
        return true;
    }
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    r.print(describeObject(*o, 1));
    return true;
}

}  // namespace

// Called through the runner's call_once, after the static initializers of other files have added
// theirs. Plain "expect" is the fallback for checks that have no longer key of their own, such as
// "expect ad".
void registerCoreScenarioCommands() {
    ScenarioRunner::addCommand("launch", cmdLaunch);
    ScenarioRunner::addCommand("load", cmdLoad);
    ScenarioRunner::addCommand("run", cmdRun);
    ScenarioRunner::addCommand("click", cmdClick);
    ScenarioRunner::addCommand("call", cmdCall);
    ScenarioRunner::addCommand("set", cmdSet);
    ScenarioRunner::addCommand("type", cmdType);
    ScenarioRunner::addCommand("move", cmdMove);
    ScenarioRunner::addCommand("key", cmdKey);
    ScenarioRunner::addCommand("touch", cmdTouch);
    ScenarioRunner::addCommand("store", cmdStore);
    ScenarioRunner::addCommand("app", cmdApp);
    ScenarioRunner::addCommand("network", cmdNetwork);
    ScenarioRunner::addCommand("setting", cmdSetting);
    ScenarioRunner::addCommand("expect", cmdExpect);
    ScenarioRunner::addCommand("print", cmdPrint);
}

}  // namespace pd
