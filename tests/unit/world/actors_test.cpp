/*
 * Checks how monsters take and free slots in the shared array monst, what each kind starts with,
 * and which fields of a figure survive being placed. The array is global and outlives a test, so
 * the slot test empties it before setting its own state. The other two tests work on local records
 * filled with telling values, so a field that was skipped differs from one that was reset.
 */
#include "world/actors.h"
#include "world/defines.h"

#include <gtest/gtest.h>

namespace {

TEST(MonsterSlots, StartTakesTheFirstFreeSlotAndRefusesWhenFull) {
    killMonsters();
    monst[0].active = 1;
    monst[1].active = 1;
    // The result 1 means that a monster was started; it is not the slot number, which is 2 here.
    EXPECT_EQ(startMonster(48, 32, BEETLE), 1);
    EXPECT_EQ(monst[2].active, 1);
    EXPECT_EQ(monst[2].x, 48);
    EXPECT_EQ(monst[2].y, 32);

    for (Monster &monster : monst)
        monster.active = 1;
    const auto before = monst;
    // With every slot taken the start reports 0 and must not overwrite a running monster.
    EXPECT_EQ(startMonster(0, 0, MASKY), 0);
    for (int i = 0; i < MAX_MONSTERS; i++)
        EXPECT_EQ(monst[i].x, before[i].x) << "slot " << i;

    killMonsters();
    for (const Monster &monster : monst)
        EXPECT_EQ(monster.active, 0);
    EXPECT_EQ(monst[2].x, 48); // freed slots keep their fields until reused
}

TEST(MonsterSlots, EachKindStartsWithItsSpeedAndStompability) {
    // The 99 is put into savedDx beforehand, so finding it again shows that the field was left
    // alone; only SKULL writes it.
    const struct {
        int kind, dx, savedDx, stompable;
    } cases[] = {
        {MASKY, -1, 99, 1},    {BEETLE, -1, 99, 0}, {WINGEDEYE, -1, 99, 1},
        {ACIDFISH, -1, 99, 0}, {SKULL, -2, -2, 1},  {7, -1, 99, 0},
    };
    for (const auto &c : cases) {
        Monster monster{};
        monster.savedDx = 99;
        // Counters begin non-zero, as in a reused slot, so the zero sum below proves a reset.
        monster.timer = monster.fallCount = monster.stompCount = 5;
        EXPECT_EQ(setMonster(&monster, 1, 2, c.kind), 1);
        EXPECT_EQ(monster.dx, c.dx) << "kind " << c.kind;
        EXPECT_EQ(monster.savedDx, c.savedDx) << "kind " << c.kind;
        EXPECT_EQ(monster.stompable, c.stompable) << "kind " << c.kind;
        EXPECT_EQ(monster.timer + monster.fallCount + monster.stompCount, 0) << "kind " << c.kind;
        EXPECT_EQ(monster.active, 1);
    }
}

TEST(FigureRecord, PlacingClearsStateButKeepsPlatformAndTrapdoor) {
    // Every field that should be cleared gets a non-zero value first; otherwise the sum of zeros
    // below would hold even if nothing were written.
    Figure figure{};
    figure.vy = 12;
    figure.dying = figure.atExit = figure.atDoor = figure.jumpLatch = figure.bounce = figure.onTrapdoor = 1;
    figure.deathAnim = 16;
    figure.walkCount = figure.idleCount = 40;
    figure.platform = 3;
    figure.trapdoorX = 64;
    figure.trapdoorY = 80;
    placeFigure(&figure, 32, 48);
    EXPECT_EQ(figure.x, 32);
    EXPECT_EQ(figure.y, 48);
    EXPECT_EQ(figure.alive, 1);
    EXPECT_EQ(figure.frame, 24);
    EXPECT_EQ(figure.vy + figure.walkCount + figure.idleCount + figure.dying + figure.atExit + figure.atDoor +
                  figure.jumpLatch + figure.bounce + figure.onTrapdoor + figure.deathAnim,
              0);
    EXPECT_EQ(figure.platform, 3);
    EXPECT_EQ(figure.trapdoorX, 64);
    EXPECT_EQ(figure.trapdoorY, 80);
    EXPECT_TRUE(isActive(&figure));
    EXPECT_FALSE(haveMadeit(&figure));
    figure.atExit = 1;
    EXPECT_TRUE(haveMadeit(&figure));
    // The figure still has alive at 1, so dying alone is enough to make it inactive.
    figure.dying = 1;
    EXPECT_FALSE(isActive(&figure));
}

} // namespace
