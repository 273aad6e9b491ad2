#pragma once
// Registers the scenario language's core commands with the runner.

namespace pd {

// The commands every scenario can use: launch, load, run, click, call, set,
// type, move, key, touch, store, app, network, setting and print (the
// expectations register themselves beside them).
void registerCoreScenarioCommands();

}  // namespace pd
