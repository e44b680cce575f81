#include "input/keyhelper.h"

#include "app/fpshelper.h"
#include "game/gamestate.h"
#include "input/controls.h"
#include "input/inputsource.h"

namespace {
constexpr PollMemory FRESH_POLLING{};
} // namespace

PollMemory pollMemory = FRESH_POLLING;
int &lastKey = pollMemory.lastKey;
int &lastKeyTyped = pollMemory.lastKeyTyped;
int &lastJButton = pollMemory.lastJButton;
int &lastKeySym = pollMemory.lastKeySym;
int &focusLost = pollMemory.focusLost;
int &done = pollMemory.done;

int &left = pollMemory.left;
int &right = pollMemory.right;
int &jump = pollMemory.jump;
int &crawl = pollMemory.crawl;
int &space = pollMemory.space;

int cfgStep = 0;
int cfgUsed = 0;
int cfgStatus = 0;

namespace {

constexpr uint32_t KEY_UP_POLL_MS = 10;

int &previousKey = pollMemory.previousKey;
void (*desktopCommands)(const InputRecord &) = nullptr;

// The next record, its desktop commands carried out.
InputRecord poll() {
    const InputRecord input = pollInput();
    if (desktopCommands) desktopCommands(input);
    return input;
}

// Sets a held control's bit; a bit that goes out is the typed control of this poll.
void updateBit(const InputRecord &input, int bit) {
    if (input.held & uint32_t(bit)) {
        lastKey |= bit;
    } else if (lastKey & bit) {
        lastKeyTyped = bit;
        lastKey &= ~bit;
    }
}

// One poll; menu tells which of the record's held sets counts.
void pollControls(bool menu) {
    InputRecord input = poll();
    if (menu) input.held = input.menuHeld;
    const auto held = [&input](int bit) { return (input.held & uint32_t(bit)) != 0; };

    int pressed = 0, highest = -1;
    for (int b = 0; b < BUTTON_LIMIT; b++)
        if (input.buttons & (1u << b)) {
            pressed++;
            highest = b;
        }
    if (pressed == 1) lastJButton = highest;
    if (input.key > 0 && input.key != previousKey) lastKeySym = input.key; // offered when it goes down
    previousKey = input.key;

    lastKeyTyped = 0;
    if (input.quit) done = 1;
    if (input.focusLost) focusLost = 1;

    // The order decides which release wins when several come at one poll.
    updateBit(input, CTRL_JUMP);
    updateBit(input, CTRL_PAUSE);
    updateBit(input, CTRL_START);
    updateBit(input, CTRL_SELECT);
    updateBit(input, CTRL_UP);
    if (!held(CTRL_UP)) updateBit(input, CTRL_DOWN); // down stays while up is held
    updateBit(input, CTRL_RIGHT);
    if (!held(CTRL_RIGHT)) updateBit(input, CTRL_LEFT);
    updateBit(input, CTRL_ESCAPE);

    if (input.buttons & (1u << VOLUME_UP_BUTTON)) GPH_AdjustVolume(GPH_VOLUME_UP);
    if (input.buttons & (1u << VOLUME_DOWN_BUTTON)) GPH_AdjustVolume(GPH_VOLUME_DOWN);
}

} // namespace

void setDesktopCommands(void (*commands)(const InputRecord &input)) {
    desktopCommands = commands;
}

void checkInput() {
    pollControls(true);
}

void checkKey(int level, int active) {
    const bool playing = active && level > 0 && !paused;
    pollControls(!playing);
    if (lastKey & CTRL_START) space = 1;
    if (lastKey & CTRL_LEFT)
        left = 1;
    else if (lastKey & CTRL_RIGHT)
        right = 1;
    if (lastKey & (CTRL_JUMP | CTRL_UP)) jump = 1; // the stick's up jumps too
    if (lastKey & CTRL_DOWN) crawl = 1;
    if (done) escape = 1;

    const bool pauseTyped =
        lastKeyTyped == CTRL_START || lastKeyTyped == CTRL_PAUSE || lastKeyTyped == CTRL_ESCAPE;
    if (playing && (pauseTyped || focusLost)) {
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
        const InputRecord input = poll();
        if (input.quit) done = 1;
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

namespace {

// Whether a key or button is already taken by a control of that capture (the select key
// and the direction buttons are never asked for, so they are not compared).
bool takenInCapture(bool pad, int value) {
    for (int step = 0; step < captureSteps(pad); step++) {
        const Control &c = captureControl(pad, step);
        if (*(pad ? c.button : c.key) == value) return true;
    }
    return false;
}

} // namespace

void configKey(int *target) {
    const int k = lastKeySym;
    if (k > 0) {
        if (takenInCapture(false, k)) {
            cfgUsed = 1;
        } else {
            *target = k;
            if (cfgStep++ == captureSteps(false) - 1) cfgStatus = 0;
            cfgUsed = 0;
        }
    }
    waitKeyUp();
}

void configButton(int *target) {
    cfgUsed = 0;
    const int b = lastJButton;
    if (target && b != -1) {
        if (takenInCapture(true, b)) {
            cfgUsed = 1;
        } else {
            *target = b;
            if (cfgStep++ == captureSteps(true) - 1) cfgStatus = 0;
        }
    }
    waitKeyUp();
}
