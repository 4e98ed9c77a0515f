/*
 * Puts the control bindings through changing one action's key, reading their text form back, and
 * loading them from a store. The tests start from bindings::Defaults(), so an expected value is
 * the default one unless a step before it changed it. Write and Read must undo each other for a
 * sound set, while Read gives nullopt for a damaged one. Load never passes damage on: it answers
 * with the defaults and a log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/Bindings.h"
#include "game/state/StoreKeys.h"

namespace {

// These index both Bindings::keys and Bindings::pads and are the action handed to Rebind. They
// have to follow the order of the actions there, or the rows below would test other actions than
// their messages name.
constexpr size_t kMoveUp = 0, kAttack = 4, kSkill1 = 5, kPause = 10;

// A key another action has is swapped; a key the menus, the back key or the window keep is
// refused, as is a pad button for moving; the same key again changes nothing.
TEST(Bindings, RebindSwapsWhatAnotherActionHadAndRefusesTheFixedKeys) {
    // Each row lists what both actions hold after one Rebind on the defaults, where Attack has
    // space and pad a, and Skill 1 has 1 and pad x. Giving Attack the key 1 therefore moves space
    // to Skill 1 and leaves both pads alone; a pad button swaps the pads and leaves the keys.
    const struct {
        size_t action;
        std::string_view key;
        bool changed;
        const char* message;
        std::string_view attackKey, skill1Key, attackPad, skill1Pad;
    } cases[] = {
        {kAttack, "f", true, "Attack is on F", "f", "1", "pad a", "pad x"},
        {kAttack, "1", true, "Attack is on 1, Skill 1 on Space", "1", "space", "pad a", "pad x"},
        {kSkill1, "pad a", true, "Skill 1 is on A, Attack on X", "space", "1", "pad x", "pad a"},
        {kAttack, "space", false, "Attack stays on Space", "space", "1", "pad a", "pad x"},
        {kAttack, "return", false, "Enter is kept for the menus", "space", "1", "pad a", "pad x"},
        {kAttack, "escape", false, "Esc is kept for going back", "space", "1", "pad a", "pad x"},
        {kAttack, "up", false, "up is kept for moving and the menus", "space", "1", "pad a",
         "pad x"},
        {kMoveUp, "pad y", false, "The pad moves with its stick and d-pad", "space", "1", "pad a",
         "pad x"},
        {kAttack, "focus lost", false, "", "space", "1", "pad a", "pad x"},
        {kAttack, "no such key", false, "", "space", "1", "pad a", "pad x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh copy for each row, so that a swap in one row is not the starting point of the
        // next.
        bindings::Bindings b = bindings::Defaults();
        const bindings::Change change = bindings::Rebind(b, c.action, c.key);
        EXPECT_EQ(change.changed, c.changed);
        EXPECT_EQ(change.message, c.message);
        EXPECT_EQ(b.keys[kAttack], c.attackKey);
        EXPECT_EQ(b.keys[kSkill1], c.skill1Key);
        EXPECT_EQ(b.pads[kAttack], c.attackPad);
        EXPECT_EQ(b.pads[kSkill1], c.skill1Pad);
        EXPECT_EQ(bindings::Read(bindings::Write(b)), b) << "kept as it is";
    }
}

// Anything but a whole, sound set of bindings reads as damaged.
TEST(Bindings, ReadRefusesDamagedText) {
    const std::string good = bindings::Write(bindings::Defaults());
    // Changes the first match in a copy of the sound text. The searched text must occur: otherwise
    // find gives npos and replace throws std::out_of_range, so a row that no longer fits the
    // defaults cannot pass unnoticed.
    const auto replaced = [&](std::string_view what, std::string_view with) {
        std::string text = good;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    // The text holds one action a line, as name, key and button split by tabs, with no newline
    // after the last. Cutting at the last newline thus drops a whole action, and a line added at
    // the end brings its own newline.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {good.substr(0, good.rfind('\n')), "an action missing"},
        {good + "\nattack\tf\tpad rb", "an action twice"},
        {replaced("attack\t", "kick\t"), "an action of no name"},
        {replaced("attack\tspace", "attack\tspacebar"), "a key of no name"},
        {replaced("attack\tspace", "attack\treturn"), "a key the menus keep"},
        {replaced("attack\tspace", "attack\t1"), "one key on two actions"},
        {replaced("attack\tspace\tpad a", "attack\tspace\tpad x"), "one button on two actions"},
        {replaced("attack\tspace\tpad a", "attack\tpad a\tspace"), "key and button crossed"},
        {replaced("move up\tw\t", "move up\tw\tpad rb"), "a button for moving"},
        {replaced("attack\tspace\tpad a", "attack\tspace"), "a field missing"},
        {replaced("skill 1\t1\tpad x", "skill 1\t1\t"), "a button missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bindings::Read(c.text), std::nullopt) << c.why << ":\n" << c.text;
    // Shows that the rows above are refused for their damage and not because the text they were
    // made from was bad.
    EXPECT_EQ(bindings::Read(good), bindings::Defaults());
}

TEST(Bindings, ADamagedKeptValueGivesTheDefaultsWithALineSayingSo) {
    // This setting outlives the test, so the last line turns it on again. The checks are EXPECT
    // and not ASSERT, so a failed one still gets there.
    engine::SetLogEcho(false);
    engine::Store store("");
    engine::LogCapture log;
    EXPECT_EQ(bindings::Load(store), bindings::Defaults()) << "nothing kept";
    // Nothing kept is no damage, so it must stay silent. This has to be checked before the damaged
    // value is stored, as the capture goes on collecting.
    EXPECT_TRUE(log.Lines().empty());
    store.SetString(StoreKeys::Controls, "attack\t\xff");
    EXPECT_EQ(bindings::Load(store), bindings::Defaults());
    EXPECT_TRUE(
        log.Contains("controls: the kept bindings are damaged; the default controls are used"));
    bindings::Bindings b = bindings::Defaults();
    bindings::Rebind(b, kPause, "pad rb");
    // The store still holds the damaged text here, so the next Load also shows that Keep replaces
    // it.
    bindings::Keep(store, b);
    EXPECT_EQ(bindings::Load(store), b);
    engine::SetLogEcho(true);
}

}  // namespace
