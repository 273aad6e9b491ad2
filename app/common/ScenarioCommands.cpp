/*
 * Carries out the core scenario commands against the session and its engine. Registration ties
 * each command word to a handler, which checks its arguments, finds the object, class or store it
 * needs and then acts. A handler that cannot do its work returns false with a message in error,
 * while a click on a button that is inactive or not interactable goes to the runner's fail and
 * returns true. The log cursor set at launch decides where a later log print begins.
 */
#include "app/common/ScenarioCommands.h"

#include <algorithm>
#include <cstdlib>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "app/common/Scenario.h"
#include "app/common/ScenarioArgs.h"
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

using namespace scenario;

// The cursor moves past the lines logged during the launch itself, so a later "print log" starts
// with what came after.
bool cmdLaunch(ScenarioRunner& r, const Args&, std::string&) {
    r.session().launch();
    r.logCursor() = Log::lineCount();
    return true;
}

// Before any launch, the game starts directly in the scene.
bool cmdLoad(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "load \"NAME\"", error)) return false;
    if (!r.session().running()) {
        bool found = r.session().launch(a[0].text);
        // The cursor is moved even when the scene was not found, so the failed launch's lines are
        // skipped as well.
        r.logCursor() = Log::lineCount();
        if (!found) error = "scene '" + a[0].text + "' is not in the build";
        return found;
    }
    if (!r.session().engine().scenes().loadScene(a[0].text)) {
        error = "scene '" + a[0].text + "' is not in the build";
        return false;
    }
    // With a game already running, one frame follows the load; the log cursor stays where the
    // launch put it.
    r.session().frame();
    return true;
}

// Seconds ("2.5s") or whole frames ("30f"), written out, up to a day of game time.
bool cmdRun(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "run 2.5s | run 30f", error)) return false;
    const std::string& t = a[0].text;
    const char unit = t.empty() ? '\0' : t.back();
    // The last character is the unit and the rest is the amount: "2.5s" splits into 's' and "2.5".
    // Empty text gives a zero unit and fails the check below.
    const std::string amount = t.substr(0, t.empty() ? 0 : t.size() - 1);
    // A minus sign is refused for both units and a decimal point only for frames, so "1.5s" passes
    // and "1.5f" does not.
    const bool wellFormed = !a[0].quoted && (unit == 's' || unit == 'f') && isPlainDecimal(amount) &&
                            amount[0] != '-' && (unit == 's' || amount.find('.') == std::string::npos);
    if (!wellFormed) {
        error = "run takes seconds (2.5s) or whole frames (30f), found '" + t + "'";
        return false;
    }
    const double value = std::strtod(amount.c_str(), nullptr);
    const double frames = unit == 's' ? value / GameSession::kFrameTime : value;
    // Both units are compared as frames. Writing the test as a negated <= also refuses NaN, and an
    // amount that overflowed to infinity fails it too. It must come before the cast to long below,
    // which is undefined for a double out of range.
    if (!(frames <= static_cast<double>(GameSession::kMaxRunFrames))) {
        error = "run is limited to a day of game time (86400s or " + std::to_string(GameSession::kMaxRunFrames) +
                "f) at a time, found '" + t + "'";
        return false;
    }
    if (unit == 's') r.session().runSeconds(value);
    else r.session().runFrames(static_cast<long>(value));
    return true;
}

// Tells two kinds of failure apart. A path that resolves to nothing, or an object without a
// button, is an error in the command and returns false. A button that exists but cannot be pressed
// now is recorded with r.fail as expected against found, and the command itself counts as carried
// out.
bool cmdClick(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "click PATH", error)) return false;
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    auto* button = o->getComponent<Button>();
    if (!button) { error = o->path() + " has no button"; return false; }
    if (!o->activeInHierarchy()) { r.fail("button " + o->path() + " active", "inactive"); return true; }
    if (!button->interactable || !button->enabled()) {
        r.fail("button " + o->path() + " interactable", "not interactable");
        return true;
    }
    button->press();
    return true;
}

// Finds the method by reflection from its name and the number of arguments after the first token,
// so "call A.B 1 2" looks for a B taking two. Whether the values suit the parameters is known only
// from the result of the call itself.
bool cmdCall(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "call Class.Method ARGS...", error)) return false;
    std::string cls, member;
    if (!splitMember(a[0].text, cls, member, error)) return false;
    const TypeInfo* type = Reflection::find(cls);
    if (!type) { error = "no registered class '" + cls + "'"; return false; }
    std::vector<Value> values;
    for (std::size_t i = 1; i < a.size(); ++i) values.push_back(a[i].value());
    const MethodInfo* method = type->method(member, values.size());
    if (!method) {
        error = "class " + cls + " has no operation '" + member + "' taking " + std::to_string(values.size()) + " arguments";
        return false;
    }
    // A static method is called with a null target, so it works even when no component of the
    // class is live.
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
    // Text that starts with "/" is tried as an object path, quoted or not. Other text is tried
    // only if it is unquoted, holds a dot and was not read as another kind of value, so 2.5 stays
    // a number if value() made it one.
    if (a[1].text.rfind("/", 0) == 0 || (!a[1].quoted && a[1].text.find('.') != std::string::npos && v.kind == Value::Kind::String)) {
        PathResult p = resolveObjectPath(r.session().engine(), a[1].text);
        // A path that resolves to nothing is no error here: v keeps the plain value, and the
        // field's own set decides whether it fits.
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
    // The text is passed on as written, and an empty string still reaches the field.
    field->typeText(a[1].text);
    return true;
}

bool cmdMove(ScenarioRunner& r, const Args& a, std::string& error) {
    if (a.size() < 3 || a[1].text != "to") { error = "usage: move PATH to PATH2"; return false; }
    GameObject* o = object(r, a[0], error);
    if (!o) return false;
    GameObject* target = object(r, a[2], error);
    if (!target) return false;
    // Only the position is taken over; the moved object's rotation, scale and parent are not
    // touched here.
    o->transform().setPosition(target->transform().position());
    return true;
}

bool cmdKey(ScenarioRunner& r, const Args& a, std::string& error) {
    if (a.size() < 2 || (a[0].text != "down" && a[0].text != "up")) { error = "usage: key down|up KEY"; return false; }
    // The key stays as set when the command ends, so a full press takes a "key down" and a later
    // "key up".
    r.session().engine().input().setKey(a[1].text, a[0].text == "down");
    return true;
}

bool cmdTouch(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 3, "touch began|moved|stationary|ended X Y", error)) return false;
    TouchPhase phase;
    if (a[0].text == "began") phase = TouchPhase::Began;
    else if (a[0].text == "moved") phase = TouchPhase::Moved;
    else if (a[0].text == "stationary") phase = TouchPhase::Stationary;
    else if (a[0].text == "ended") phase = TouchPhase::Ended;
    else { error = "unknown touch phase '" + a[0].text + "'"; return false; }
    double x = 0, y = 0;
    // Both numbers are read before any input changes, so a bad Y does not leave a half-applied
    // touch.
    if (!parseNumber(a[1], x, error) || !parseNumber(a[2], y, error)) {
        error = "touch position: " + error;
        return false;
    }
    Input& input = r.session().engine().input();
    // Touch 0 is mirrored on the mouse, so code that reads either one sees the same position. The
    // button goes down on began and up on ended; moved and stationary leave it as it was. The
    // position is set first, so a press already has its new place.
    input.setTouch(0, phase, {static_cast<float>(x), static_cast<float>(y)});
    input.setMousePosition({static_cast<float>(x), static_cast<float>(y)});
    if (phase == TouchPhase::Began) input.setMouseButton(0, true);
    if (phase == TouchPhase::Ended) input.setMouseButton(0, false);
    return true;
}

// Before the first launch, the edit waits for the launch's store.
bool cmdStore(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "store clear | store set KEY VALUE | store delete KEY", error)) return false;
    // The command is first built as an edit and run later, perhaps after this handler has
    // returned. The lambdas therefore capture the key and value by copy, never by reference to the
    // arguments.
    std::function<void(ProgressStore&)> edit;
    if (a[0].text == "clear") {
        edit = [](ProgressStore& store) {
            store.clearAll();
            store.commitPending();
        };
    } else if (a[0].text == "delete" && a.size() >= 2) {
        edit = [key = a[1].text](ProgressStore& store) { store.deleteKey(key); };
    } else if (a[0].text == "set" && a.size() >= 3) {
        const std::string key = a[1].text;
        // Quotes choose the stored type: 5 is stored as an integer and "5" as a string.
        if (a[2].quoted) {
            edit = [key, text = a[2].text](ProgressStore& store) { store.setString(key, text); };
        } else {
            int number = 0;
            if (!parseStoredInt(a[2], number, error)) {
                error = "store values are integers or quoted strings: " + error;
                return false;
            }
            edit = [key, number](ProgressStore& store) { store.setInt(key, number); };
        }
    } else {
        error = "usage: store clear | store set KEY VALUE | store delete KEY";
        return false;
    }
    // Reached only with a complete edit, since each malformed form has returned above with the
    // store unchanged.
    r.session().applyNowOrAtLaunch([edit](Engine& e) { edit(e.store()); });
    return true;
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
    // Name and value are joined into one "NAME=VALUE" string, the form in which overrideSetting
    // receives them.
    r.session().overrideSetting(a[0].text + "=" + a[1].text);
    return true;
}

// Before the first launch, the launch starts with that network.
bool cmdNetwork(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "network BOOL", error)) return false;
    bool v = false;
    if (!parseBool(a[0], v, error)) return false;
    // The flag is captured by value because the lambda may run only at launch. True becomes a
    // local area connection and false no connection.
    r.session().applyNowOrAtLaunch([v](Engine& e) {
        e.platform().reachability = v ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
    });
    return true;
}

bool cmdPrint(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!need(a, 1, "print PATH | print store | print log", error)) return false;
    // The words store and log are tested before any path lookup, so an object cannot be printed
    // under either bare name.
    if (a[0].text == "store") {
        r.print(describeStore(r.session().engine()));
        return true;
    }
    if (a[0].text == "log") {
        std::string out = "log:\n";
        const auto& lines = Log::lines();
        std::size_t first = Log::retainedFrom();
        // The cursor counts all lines ever logged, while lines holds only those from first on, so
        // the difference is the index. With first at 100, a cursor of 120 starts at index 20 and
        // one of 50 at index 0; without the max, the unsigned subtraction would wrap. Printing
        // does not move the cursor.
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

// The five commands marked kBeforeLaunchToo either start the game or leave something for its
// launch. The others use the default scope, and most of them reach straight for the running
// engine, so widening the scope of one needs a deferred path like that of cmdStore.
void registerCoreScenarioCommands() {
    constexpr auto kBeforeLaunchToo = CommandScope::BeforeLaunchToo;
    ScenarioRunner::addCommand("launch", cmdLaunch, kBeforeLaunchToo);
    ScenarioRunner::addCommand("load", cmdLoad, kBeforeLaunchToo);
    ScenarioRunner::addCommand("run", cmdRun);
    ScenarioRunner::addCommand("click", cmdClick);
    ScenarioRunner::addCommand("call", cmdCall);
    ScenarioRunner::addCommand("set", cmdSet);
    ScenarioRunner::addCommand("type", cmdType);
    ScenarioRunner::addCommand("move", cmdMove);
    ScenarioRunner::addCommand("key", cmdKey);
    ScenarioRunner::addCommand("touch", cmdTouch);
    ScenarioRunner::addCommand("store", cmdStore, kBeforeLaunchToo);
    ScenarioRunner::addCommand("app", cmdApp);
    ScenarioRunner::addCommand("network", cmdNetwork, kBeforeLaunchToo);
    ScenarioRunner::addCommand("setting", cmdSetting, kBeforeLaunchToo);
    ScenarioRunner::addCommand("print", cmdPrint);
}

}  // namespace pd
