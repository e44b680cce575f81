#include "game/transitions.h"

#include "app/fpshelper.h"
#include "app/i18n.h"
#include "app/trace.h"
#include "audio/sound.h"
#include "game/gamestate.h"
#include "game/hsentry.h"
#include "game/run.h"
#include "game/savegame.h"
#include "game/story.h"
#include "game/title.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/scene.h"
#include "input/keyhelper.h"
#include "world/anims.h"
#include "world/monsters.h"
#include "world/pickups.h"

#include <cstdio>

namespace {

// The stage-complete sequence counts its frames on from where a stage's opening ends.
constexpr int COMPLETE_FIRST = 192;
constexpr int COMPLETE_LAST = 551;
constexpr int TIME_BONUS_FRAME = 282;
constexpr int LIFE_BONUS_FRAME = 342;
constexpr int EXTRA_LIFE_FRAME = 492;
constexpr int FRAMES_PER_SECOND = 60;

using Line = char[64];

void composeLine(Line line, int text, int value) {
    std::snprintf(line, sizeof(Line), "%s: %d", getText(text), value);
}

bool blinkOn(int frame) {
    return (frame & BLINK_BIT) == 0;
}

void startMusic(GameLoop *loop, int index, int loops) {
    stopLoopMusic(loop);
    loop->music = loadMusic(index);
    playMusic(loop->music, loops);
}

// The stage goes on moving behind the game-over screens, without the figure.
void moveWithoutFigure(GameLoop *loop) {
    updateAnims(&loop->figure);
    updateMonsters(&loop->figure);
}

// Frames of the stage going on behind a screen that overlay draws over it, until one of
// controls is typed or the window is closed.
template <typename Overlay> void waitOverStage(GameLoop *loop, int controls, Overlay overlay) {
    while (!typedOrClosed(controls)) {
        checkKey(level, 0);
        moveWithoutFigure(loop);
        drawScreen(loop->frame, &loop->figure, 0);
        loop->frame++;
        if (!skipFrame) {
            overlay(loop->frame);
            flipScreen();
        }
        controlFPS();
    }
}

// The title's hiscore table shows the entry just made.
void showNewEntry() {
    if (hsRank >= 0) workflow = -MENU_HISCORES;
}

} // namespace

void stageComplete(GameLoop *loop) {
    playSFX(SFX_JIPIE);
    Line timeLine, lifeLine;
    composeLine(timeLine, TEXT_TIME_BONUS, timeLeft / FRAMES_PER_SECOND);
    composeLine(lifeLine, TEXT_LIFE_BONUS, lives);
    startMusic(loop, MUSIC_LEVEL_COMPLETE, 0);
    loop->figure.alive = 0;
    initFPS();

    int crossed = 0; // a bonus reached a new hundred: worth one life, however many
    for (int f = COMPLETE_FIRST; f <= COMPLETE_LAST; f++) {
        checkInput();
        lastKey = 0;
        lastKeyTyped = 0;
        if (f == TIME_BONUS_FRAME) crossed |= addScore2(timeLeft / FRAMES_PER_SECOND, 0);
        if (f == LIFE_BONUS_FRAME) crossed |= addScore2(lives, 0);
        if (f == EXTRA_LIFE_FRAME && crossed) addLife();
        drawScreen(f, &loop->figure, 0);
        if (!skipFrame) {
            darken();
            drawTextCenterAt(screen, getText(TEXT_CONGRATULATIONS), 70, fontbig);
            if (f >= TIME_BONUS_FRAME) drawTextCenterAt(screen, timeLine, 110, fontbig);
            if (f >= LIFE_BONUS_FRAME) drawTextCenterAt(screen, lifeLine, 130, fontbig);
            if (level <= STAGE_COUNT - 1 && blinkOn(f)) {
                drawTextCenterAt(screen, getText(TEXT_NEXT_STAGE), 160, fontbig);
                drawTextCenterAt(screen, getText(TEXT_COMING_UP), 180, fontbig);
            }
            flipScreen();
        }
        controlFPS();
    }
    trace("complete %d score %d lives %d time %d", level, score, lives, timeLeft / FRAMES_PER_SECOND);

    loop->figure.alive = 1;
    loop->newMusic = 1;
    level++;
    if (level > STAGE_COUNT) {
        ending(loop);
        return;
    }
    saveGame();
    trace("saved %d", saved);
    forgetStartPoint();
    stopLoopMusic(loop);
    keyReleaseWait();
}

void startGame(GameLoop *loop) {
    level = (workflow == MENU_CONTINUE ? saved : 0) + 1;
    if (level > STAGE_COUNT) {
        ending(loop);
        return;
    }
    keyReleaseWait();
    storyLine(level);
    if (escape) {
        returnToTitle(loop);
        return;
    }
    workflow = 0;
    forgetStartPoint();
    stopLoopMusic(loop);
    loop->newMusic = 1;
    keyReleaseWait();
}

void gameOver(GameLoop *loop) {
    trace("game over %d score %d", level, score);
    startMusic(loop, MUSIC_TITLE, -1);
    keyReleaseWait();
    Line scoreLine;
    composeLine(scoreLine, TEXT_SCORE, score);
    initFPS();
    waitOverStage(loop, CTRL_JUMP | CTRL_START | CTRL_PAUSE, [&scoreLine](int frame) {
        drawTextCenterAt(screen, getText(TEXT_GAME_OVER), 96, fontbig);
        drawTextCenterAt(screen, scoreLine, 136, fontbig);
        if (blinkOn(frame) && messageString[0]) drawTextCenterAt(screen, messageString, 116, fontbig);
    });

    keyReleaseWait();
    setMessage("");
    hsRank = checkHiscore(&loop->figure);
    initFPS();
    waitOverStage(loop, CTRL_LEFT | CTRL_RIGHT | CTRL_ESCAPE, [](int) { // Escape declines
        darken();
        drawTextCenterAt(screen, getText(TEXT_CONTINUE), 96, fontbig);
        drawTextCenterAt(screen, getText(TEXT_LEFT_OR_RIGHT), 128, font);
    });
    if (done) {
        // Closed on any of these screens: the program ends, the entry made with the name as it stood.
        trace("continue closed");
        leaveGame(loop);
        return;
    }
    const bool again = lastKeyTyped == CTRL_LEFT;
    trace("continue %s", again ? "yes" : "no");

    const int stage = level;
    resetToTitle(loop);
    if (again)
        level = stage; // from its own start point, with fresh lives and score
    else
        showNewEntry();
    keyReleaseWait();
}

void ending(GameLoop *loop) {
    trace("ending");
    keyReleaseWait();
    closeStory();
    if (escape) {
        escape = 0;
        done = 0;
    }
    hsRank = checkHiscore(&loop->figure);
    if (done) { // closed during the entry, which kept the name as it stood
        leaveGame(loop);
        return;
    }
    resetToTitle(loop);
    showNewEntry();
    keyReleaseWait();
}
