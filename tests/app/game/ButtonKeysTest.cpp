// Every key of the level's buttons names a button the level really has: a
// renamed button would leave its key dead without a word.

#include <gtest/gtest.h>

#include "app/common/ObjectPath.h"
#include "app/game/ButtonKeys.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/app/game/LevelSession.h"

namespace pd {
namespace {

TEST(ButtonKeys, EveryKeyedButtonIsInTheLevelAndShowsItsFirstKey) {
    LevelSession level("keys");
    level.enterLevel(0.5);
    for (const ButtonKey& key : buttonKeys()) {
        SCOPED_TRACE(key.path);
        PathResult found = resolveObjectPath(level.engine(), key.path);
        ASSERT_NE(found.object, nullptr) << found.error;
        EXPECT_NE(found.object->getComponent<Button>(), nullptr);
        ASSERT_NE(keyCapFor(key.path), nullptr);
    }
    EXPECT_STREQ(keyCapFor("/Canvas/PauseButton"), "P") << "the first key that serves it";
    EXPECT_EQ(keyCapFor("/Canvas/MenuButton"), nullptr) << "leaving the level takes a deliberate click";
}

}  // namespace
}  // namespace pd
