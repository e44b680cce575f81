#include "game/run.h"

#include "app/fpshelper.h"
#include "app/i18n.h"
#include "app/trace.h"
#include "audio/sound.h"
#include "game/gamestate.h"
#include "game/options.h"
#include "game/savegame.h"
#include "game/title.h"
#include "game/transitions.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/scene.h"
#include "input/keyhelper.h"
#include "world/anims.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"
#include "world/monsters.h"
#include "world/platforms.h"

const char *const levelNames[STAGE_COUNT + 1] = {
    "quobb300", // the title stage, never played
    "quobb301", "quobb302", "quobb303", "quobb304", "quobb305",
    "quobb306", "quobb307", "quobb308", "quobb309", "quobb310",
};

int hsRank = -1;

namespace {

constexpr int TITLE_COUNTDOWN = 180; // the title's figure never comes into play
constexpr int MUSIC_FADE_MS = 300;
constexpr int WAIT_POLL_MS = 100;

// Pause menu items.
constexpr int PAUSE_SUICIDE = 1;
constexpr int PAUSE_GO_ON = 2;
constexpr int PAUSE_EXIT = 3;

// Sets up a stage or the title screen; false when the player asked to leave.
bool startStage(GameLoop *loop) {
    if (escape) {
        stopLoopMusic(loop);
        return false;
    }
    fillRect(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
    clearStageWorld();
    loadLevel(level == TEST_LEVEL ? nullptr : levelNames[level]);

    if (loop->newMusic) {
        stopLoopMusic(loop);
        loop->music = loadMusic(musicOfLevel(level));
        fadeInMusic(loop->music, -1, MUSIC_FADE_MS);
        loop->newMusic = 0;
    }

    Figure *figure = &loop->figure;
    if (level == 0) {
        figure->alive = 0;
        figure->idleCount = TITLE_COUNTDOWN;
        setMessage("");
        trace("title");
        if (workflow == -MENU_HISCORES) trace("title hiscores rank %d", hsRank);
    } else {
        placeAtStart(figure);
        trace("stage %d lives %d score %d rings %d at %d %d", level, lives, score, stars, figure->x,
              figure->y);
    }
    paused = 0;
    initFPS();
    loop->frame = 0;
    loop->splash = 0;
    return true;
}

// Asked when the player wants to leave a stage; a no plays on. The window closed while it
// is asked ends the program.
void quitQuestion(GameLoop *loop) {
    skipFrame = 0;
    drawScreen(BLINK_BIT, &loop->figure, 0);
    darken();
    drawTextCenterAt(screen, getText(TEXT_SURE_TO_QUIT), 96, fontbig);
    drawTextCenterAt(screen, getText(TEXT_LEFT_OR_RIGHT), 128, font);
    drawTextCenterAt(screen, getText(TEXT_HISCORE_LOST), 140, font);
    flipScreen();
    done = 0; // a close that asked the question is answered by it; only a new one ends it
    while (!typedOrClosed(CTRL_LEFT | CTRL_RIGHT | CTRL_ESCAPE)) {
        checkInput();
        gp2x_timer_delay(WAIT_POLL_MS);
    }
    if (done) {
        trace("quit closed");
    } else if (lastKeyTyped == CTRL_RIGHT || lastKeyTyped == CTRL_ESCAPE) { // Escape backs out: play on
        initFPS();
        escape = 0;
        playSFX(SFX_JIPIE);
        trace("quit no");
    } else {
        playSFX(SFX_AJ);
        trace("quit yes");
    }
}

// Frames of one stage or of the title screen until its end: the figure's life is over,
// it reached the exit, a title item leaves the title, or the player asked to leave.
void playStage(GameLoop *loop) {
    Figure *figure = &loop->figure;
    for (;;) {
        if (!figure->alive && --figure->idleCount <= 0 && level != 0) return;
        if (escape) return;

        const bool opening = level != 0 && loop->frame <= OPENING_FRAMES;
        if (opening) {
            // The held controls stay known, or the release that confirms could not be seen;
            // what was typed is dropped, so it cannot open the pause menu once play begins.
            checkInput();
            if (level > 0 && confirmTyped()) loop->frame = OPENING_FRAMES;
            lastKeyTyped = 0;
        } else {
            const int wasPaused = paused;
            checkKey(level, isActive(figure));
            if (paused && !wasPaused) trace("pause");
            if (level > 0 && confirmTyped()) {
                if (figure->alive && figure->dying) figure->y = GONE_Y;
                if (!figure->alive) figure->idleCount = 1;
            }
        }

        if (paused) {
            pauseMenu(figure);
        } else if (!opening) {
            updateWorld(loop);
            if (!figure->alive && level == 0 && titleFrame(loop->frame, figure)) return;
        }

        drawScreen(loop->frame, figure, level != 0 || workflow >= 0);
        if (level != 0) {
            if (escape) quitQuestion(loop);
        } else {
            titleOverlay(loop->frame);
        }
        loop->frame++;
        if (haveMadeit(figure)) return;
    }
}

// Leaving the title screen: back to its menu from a sub-screen, else the end of the game.
void leaveTitle(GameLoop *loop) {
    if (workflow < 0) {
        abandonCapture();
        workflow = -workflow;
        done = 0;
        escape = 0;
        loop->newMusic = 0;
    }
    keyReleaseWait();
}

// A life is over: the same stage again, or the game is over.
void loseLife(GameLoop *loop) {
    lives--;
    if (lives <= 0) {
        gameOver(loop);
        return;
    }
    setMessage("");
    loop->newMusic = 0;
    keyReleaseWait();
}

// What follows the end of a stage or of the title screen; false when the game is over.
bool stageEnd(GameLoop *loop) {
    if (level == 0 && !escape && workflow == MENU_EXIT) escape = 1;
    if (escape) {
        if (level > 0) {
            // Still closed after the quit question cleared the close that asked it: closed again.
            if (done)
                leaveGame(loop);
            else
                returnToTitle(loop);
        } else {
            leaveTitle(loop);
        }
    } else if (haveMadeit(&loop->figure)) {
        if (loop->test) {
            stopLoopMusic(loop);
            return false;
        }
        stageComplete(loop);
    } else if (level == 0) {
        startGame(loop);
    } else {
        loseLife(loop);
    }
    return true;
}

// Air runs out under water and comes back twice as fast above it.
void breathe(GameLoop *loop) {
    Figure *figure = &loop->figure;
    if (isWet(figure)) {
        airLeft--;
        if (airLeft == 0 && !figure->dying) figureDying(figure, TEXT_DROWNED, ANIM_DEATH_DROWNED);
        if (!loop->splash && figure->alive && !figure->dying) {
            playSFX(SFX_SPLASH);
            loop->splash = 1;
        }
        return;
    }
    if (figure->alive && !figure->dying && airLeft <= AIR_FULL - 2) airLeft += 2;
    loop->splash = 0;
}

} // namespace

void placeAtStart(Figure *figure) {
    placeFigure(figure, startx, dropToGround(startx, starty));
}

// The world moves one frame; the figure's time and air run while it is in play.
void updateWorld(GameLoop *loop) {
    Figure *figure = &loop->figure;
    updateAnims(figure);
    updateMonsters(figure);
    updatePlatforms(figure);
    if (!figure->alive) return;
    walk(figure, left, right, jump, crawl, step);
    if (--timeLeft == 0) killFigure(figure, TEXT_TIME_UP, 0);
    breathe(loop);
}

bool confirmTyped() {
    return lastKeyTyped == CTRL_JUMP || lastKeyTyped == CTRL_START;
}

void pauseMenu(Figure *figure) {
    // The key that paused closes the menu again, as "GO ON" does.
    if (lastKeyTyped == CTRL_PAUSE || lastKeyTyped == CTRL_ESCAPE) workflow = PAUSE_GO_ON;
    if (lastKeyTyped == CTRL_RIGHT || lastKeyTyped == CTRL_DOWN) {
        workflow = workflow == PAUSE_EXIT ? PAUSE_SUICIDE : workflow + 1;
        playSFX(SFX_KLONK);
    } else if (lastKeyTyped == CTRL_LEFT || lastKeyTyped == CTRL_UP) {
        workflow = workflow == PAUSE_SUICIDE ? PAUSE_EXIT : workflow - 1;
        playSFX(SFX_KLONK);
    } else if (confirmTyped() || lastKeyTyped == CTRL_PAUSE || lastKeyTyped == CTRL_ESCAPE) {
        paused = 0;
        if (workflow == PAUSE_SUICIDE) {
            trace("pause suicide");
            figureDying(figure, TEXT_SUICIDE, ANIM_DEATH_SUICIDE);
            playSFX(SFX_AJ); // heard twice when it starts the death
        } else if (workflow == PAUSE_GO_ON) {
            trace("pause go-on");
            playSFX(SFX_JIPIE);
        } else {
            trace("pause exit");
            escape = 1;
        }
        workflow = 0;
    }
}

void keyReleaseWait() {
    while (lastKeyTyped == CTRL_JUMP || lastKeyTyped == CTRL_START || lastKeyTyped == CTRL_PAUSE) {
        checkKey(level, 0);
        gp2x_timer_delay(WAIT_POLL_MS);
    }
}

void stopLoopMusic(GameLoop *loop) {
    stopMusic(loop->music);
    loop->music = nullptr;
}

void resetToTitle(GameLoop *loop) {
    resetGameValues();
    level = 0;
    workflow = 0;
    resetScroller();
    stopLoopMusic(loop);
    loop->newMusic = 1;
}

void returnToTitle(GameLoop *loop) {
    resetToTitle(loop);
    hsRank = -1;
    done = 0;
    escape = 0;
    trace("title return");
    keyReleaseWait();
}

void leaveGame(GameLoop *loop) {
    resetToTitle(loop);
    escape = 1;
}

void run(int test) {
    space = left = right = jump = crawl = 0;
    escape = 0;
    paused = 0;
    hsRank = -1;
    resetWorld();
    GameLoop loop{};
    resetToTitle(&loop);

    initBlocks();
    loadSFX();

    saved = 0;
    if (test)
        level = TEST_LEVEL;
    else
        saved = loadGame();

    loop.test = test;

    do {
        if (!startStage(&loop)) return;
        playStage(&loop);
    } while (stageEnd(&loop));
}
