#include "input/keyhelper.h"

#include "app/fpshelper.h"
#include "game/gamestate.h"
#include "input/controls.h"
#include "input/inputsource.h"

namespace {
constexpr PollMemory FRESH_POLLING{0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
} // namespace

PollMemory pollMemory = FRESH_POLLING;
int &lastKey = pollMemory.lastKey;
int &lastKeyTyped = pollMemory.lastKeyTyped;
int &lastJButton = pollMemory.lastJButton;
int &lastKeySym = pollMemory.lastKeySym;
int &focusLost = pollMemory.focusLost;
int &done = pollMemory.done;
int &DONE = pollMemory.DONE;

int &left = pollMemory.left;
int &right = pollMemory.right;
int &jump = pollMemory.jump;
int &crawl = pollMemory.crawl;
int &space = pollMemory.space;

int cfgStep = 0;
int cfgUsed = 0;
int cfgStatus = 0;

namespace {

constexpr int MAX_BUTTONS = 32;
constexpr uint32_t KEY_UP_POLL_MS = 10;
constexpr int LAST_KEY_STEP = 6;    // the last step of the key capture sequence
constexpr int LAST_BUTTON_STEP = 2; // the last step of the pad capture sequence

int &previousKey = pollMemory.previousKey;

// Sets a held control's bit; a bit that goes out is the typed control of this poll.
void updateBit(const InputRecord &input, int bit) {
    if (input.held & uint32_t(bit)) {
        lastKey |= bit;
    } else if (lastKey & bit) {
        lastKeyTyped = bit;
        lastKey &= ~bit;
    }
}

bool held(const InputRecord &input, int bit) {
    return (input.held & uint32_t(bit)) != 0;
}

} // namespace

void checkInput() {
    const InputRecord input = pollInput();

    int pressed = 0, highest = -1;
    for (int b = 0; b < MAX_BUTTONS; b++)
        if (input.buttons & (1u << b)) {
            pressed++;
            highest = b;
        }
    if (pressed == 1) lastJButton = highest;
    if (input.key > 0 && input.key != previousKey) lastKeySym = input.key; // offered when it goes down
    previousKey = input.key;

    lastKeyTyped = 0;
    if (input.quit) DONE = done = 1;
    if (input.focusLost) focusLost = 1;

    // The order decides which release wins when several come at one poll.
    updateBit(input, CTRL_JUMP);
    updateBit(input, CTRL_PAUSE);
    updateBit(input, CTRL_START);
    updateBit(input, CTRL_SELECT);
    updateBit(input, CTRL_UP);
    if (!held(input, CTRL_UP)) updateBit(input, CTRL_DOWN); // down stays while up is held
    updateBit(input, CTRL_RIGHT);
    if (!held(input, CTRL_RIGHT)) updateBit(input, CTRL_LEFT);

    if (input.buttons & (1u << VOLUME_UP_BUTTON)) GPH_AdjustVolume(GPH_VOLUME_UP);
    if (input.buttons & (1u << VOLUME_DOWN_BUTTON)) GPH_AdjustVolume(GPH_VOLUME_DOWN);
}

void checkKey(int level, int active) {
    checkInput();
    if (lastKey & CTRL_START) space = 1;
    if (lastKey & CTRL_LEFT)
        left = 1;
    else if (lastKey & CTRL_RIGHT)
        right = 1;
    if (lastKey & (CTRL_JUMP | CTRL_UP)) jump = 1; // the stick's up jumps too
    if (lastKey & CTRL_DOWN) crawl = 1;
    if (done) escape = 1;

    const bool pauseTyped = lastKeyTyped == CTRL_START || lastKeyTyped == CTRL_PAUSE;
    if (active && level > 0 && (pauseTyped || focusLost) && !paused) {
        paused = 1;
        workflow = 2; // the pause menu
        lastKeyTyped = 0;
    }
    focusLost = 0;

    if (!(lastKey & CTRL_START)) space = 0;
    if (!(lastKey & CTRL_LEFT)) left = 0;
    if (!(lastKey & CTRL_RIGHT)) right = 0;
    if (!(lastKey & (CTRL_JUMP | CTRL_UP))) jump = 0;
    if (!(lastKey & CTRL_DOWN)) crawl = 0;
}

void resetPolling() {
    pollMemory = FRESH_POLLING;
}

int isSpace() {
    return lastKeyTyped == CTRL_JUMP || lastKeyTyped == CTRL_START || lastKeyTyped == CTRL_PAUSE;
}

bool typedOrClosed(int controls) {
    return (lastKeyTyped & controls) != 0 || done;
}

void waitKeyUp() {
    while (true) {
        gp2x_timer_delay(KEY_UP_POLL_MS);
        const InputRecord input = pollInput();
        if (input.quit) DONE = done = 1;
        if (input.focusLost) focusLost = 1;
        // A stick resting just off centre holds a direction for ever: only keys, buttons and
        // the hat are waited for.
        if ((input.held & ~input.stick) == 0 && input.buttons == 0 && !input.otherKey && !input.key) break;
    }
    previousKey = 0;
    lastJButton = -1;
    lastKey = 0;
    lastKeySym = 0;
    lastKeyTyped = 0;
}

void configKey(int *target) {
    const int k = lastKeySym;
    if (k > 0) {
        if (k == START_KEY || k == DOWN_KEY || k == LEFT_KEY || k == RIGHT_KEY || k == UP_KEY ||
            k == JUMP_KEY || k == PAUSE_KEY) {
            cfgUsed = 1;
        } else {
            *target = k;
            if (cfgStep++ == LAST_KEY_STEP) cfgStatus = 0;
            cfgUsed = 0;
        }
    }
    waitKeyUp();
}

void configButton(int *target) {
    cfgUsed = 0;
    const int b = lastJButton;
    if (target && b != -1) {
        if (b == START_BUTTON || b == JUMP_BUTTON || b == PAUSE_BUTTON) {
            cfgUsed = 1;
        } else {
            *target = b;
            if (cfgStep++ == LAST_BUTTON_STEP) cfgStatus = 0;
        }
    }
    waitKeyUp();
}
