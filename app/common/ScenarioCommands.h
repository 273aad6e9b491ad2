#pragma once

namespace pd {

// The commands every scenario can use: launch, load, run, click, call, set,
// type, move, key, touch, store, app, network, expect and print.
void registerCoreScenarioCommands();

}  // namespace pd
