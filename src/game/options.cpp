#include "game/options.h"

#include "app/i18n.h"
#include "app/trace.h"
#include "audio/sound.h"
#include "audio/volume.h"
#include "game/gamestate.h"
#include "game/title.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scene.h"
#include "input/config.h"
#include "input/controls.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"

#include <cstdio>

int cfgIndex = 0;
int cfgCount = 0;
int cfgChanged = 0;

namespace {

constexpr int REPEAT_FRAMES = 10; // a held arrow repeats every 11 frames
constexpr int VOLUME_STEP = 5;

constexpr int OPTIONS_TITLE_Y = 64;
constexpr int VERSION_Y = 216;
constexpr int LABEL_X = 24;
constexpr int VALUE_X = 192;
constexpr int CURSOR_X = 14;
constexpr int PROMPT_Y = 124;
constexpr int ALREADY_USED_Y = 140;

struct OptionEntry {
    int text; // the label
    int y;
};
constexpr OptionEntry option_entries[] = {
    {TEXT_CONFIGURE_KEYS, 112}, {TEXT_CONFIGURE_PAD, 122},    {TEXT_MUSIC_VOLUME, 132},
    {TEXT_SFX_VOLUME, 142},     {TEXT_RESET_TO_DEFAULT, 152}, {TEXT_BACK_TO_MENU, 190}, // apart from the rest
};
constexpr int OPTION_COUNT = 6;

// Every key and button as they were before the running capture, back when it is left
// unfinished in any way.
Assignments beforeCapture;

// Whether the running capture is the pad's.
bool padCapture() {
    return cfgIndex == OPTION_PAD;
}

bool heldOrTyped(int control) {
    return ((lastKey | lastKeyTyped) & control) != 0;
}

// Starts a capture from its first step, counted as a change of the settings. The
// assignments it asks for are cleared: only one taken earlier in this capture is refused.
void startCapture(bool pad, const char *event) {
    beforeCapture = saveAssignments();
    for (int step = 0; step < captureSteps(pad); step++) {
        const Control &c = captureControl(pad, step);
        *(pad ? c.button : c.key) = pad ? -1 : NO_KEY;
    }
    cfgChanged = 1;
    cfgStatus = 1;
    cfgUsed = 0;
    cfgStep = 0;
    cfgCount = REPEAT_FRAMES;
    trace("%s", event);
}

void choose() {
    waitKeyUp();
    switch (cfgIndex) {
    case OPTION_KEYS: startCapture(false, "options key capture"); break;
    case OPTION_PAD:
        if (!inputHasJoystick()) break; // no button could ever finish the capture
        startCapture(true, "options capture");
        break;
    case OPTION_RESET:
        resetDefaultControls();
        _mus_volume_100_ = DEFAULT_MUSIC_PERCENT;
        _sfx_volume_100_ = DEFAULT_SFX_PERCENT;
        applyVolumes();
        cfgCount = REPEAT_FRAMES;
        cfgChanged = 1;
        trace("options reset");
        break;
    case OPTION_BACK:
        workflow = MENU_OPTIONS;
        if (cfgChanged) dumpConfig();
        trace("options back%s", cfgChanged ? " saved" : "");
        break;
    default: // the volumes move with left and right
        break;
    }
}

// Left or right on a volume entry; false when neither is held.
bool changeVolume(int *percent) {
    int dir = 0;
    if (heldOrTyped(CTRL_RIGHT))
        dir = 1;
    else if (heldOrTyped(CTRL_LEFT))
        dir = -1;
    if (!dir) return false;
    *percent = stepVolume(*percent, dir);
    applyVolumes();
    cfgChanged = 1;
    cfgCount = REPEAT_FRAMES;
    return true;
}

// Puts back every key and button as they were before the running capture.
void undoCapture() {
    restoreAssignments(beforeCapture);
    cfgStatus = 0;
    cfgUsed = 0;
}

} // namespace

int stepVolume(int percent, int dir) {
    if (dir > 0) return percent <= 100 - VOLUME_STEP ? percent + VOLUME_STEP : 100;
    return percent >= VOLUME_STEP ? percent - VOLUME_STEP : 0;
}

void openOptions() {
    cfgIndex = 0;
    cfgStatus = 0;
    cfgCount = 0;
    cfgChanged = 0;
    cfgUsed = 0;
}

void optionsInput() {
    if (lastKeyTyped == CTRL_ESCAPE) cfgIndex = OPTION_BACK; // back to the menu, as its entry does
    if (lastKeyTyped == CTRL_JUMP || lastKeyTyped == CTRL_START || lastKeyTyped == CTRL_ESCAPE) {
        choose();
        return;
    }
    if (cfgCount > 0) {
        cfgCount--;
        return;
    }
    if (heldOrTyped(CTRL_UP)) {
        cfgIndex = cfgIndex == 0 ? OPTION_COUNT - 1 : cfgIndex - 1;
        cfgCount = REPEAT_FRAMES;
    } else if (heldOrTyped(CTRL_DOWN)) {
        cfgIndex = (cfgIndex + 1) % OPTION_COUNT;
        cfgCount = REPEAT_FRAMES;
    } else if (cfgIndex == OPTION_MUSIC) {
        if (changeVolume(&_mus_volume_100_)) trace("options music %d", _mus_volume_100_);
    } else if (cfgIndex == OPTION_SFX) {
        if (changeVolume(&_sfx_volume_100_)) {
            playSFX(SFX_TADA);
            trace("options sfx %d", _sfx_volume_100_);
        }
    }
}

void captureStep() {
    if (cfgCount > 0) {
        cfgCount--;
        return;
    }
    const bool pad = padCapture();
    if (lastKeySym == ESCAPE_KEY) {
        undoCapture();
        waitKeyUp();
        trace("options %scapture left", pad ? "" : "key ");
        return;
    }
    const Control &c = captureControl(pad, cfgStep);
    if (!pad) {
        const int key = lastKeySym;
        if (key == 0) return; // no key pressed yet
        configKey(c.key);
        trace("options key %d%s", key, cfgUsed ? " used" : "");
        return;
    }
    if (lastJButton == -1) return; // no single button held yet
    const int button = lastJButton;
    configButton(c.button);
    trace("options button %d%s", button, cfgUsed ? " used" : "");
}

void abandonCapture() {
    if (!cfgStatus) return;
    undoCapture();
    trace("options capture abandoned");
}

void drawOptions() {
    darken();
    drawTextCenterAt(screen, getText(TEXT_OPTIONS), OPTIONS_TITLE_Y, fontbig);
    drawTextCenterAt(screen, TITLE_VERSION, VERSION_Y, fontbig);
    if (cfgStatus && cfgIndex <= OPTION_PAD) {
        const Control &c = captureControl(padCapture(), cfgStep);
        const int prompt = padCapture() ? c.padPrompt : c.keyPrompt;
        drawTextCenterAt(screen, getText(prompt), PROMPT_Y, font);
        if (cfgUsed) drawTextCenterAt(screen, getText(TEXT_ALREADY_USED), ALREADY_USED_Y, font);
        return;
    }
    drawTextAt(screen, ">", CURSOR_X, option_entries[cfgIndex].y, font);
    for (const OptionEntry &entry : option_entries)
        drawTextAt(screen, getText(entry.text), LABEL_X, entry.y, font);

    char number[8];
    drawTextAt(screen, getText(TEXT_PAD_PRESS_START), VALUE_X, option_entries[OPTION_KEYS].y, font);
    drawTextAt(screen, getText(inputHasJoystick() ? TEXT_PAD_PRESS_START : TEXT_NOT_AVAILABLE), VALUE_X,
               option_entries[OPTION_PAD].y, font);
    std::snprintf(number, sizeof number, "%d", _mus_volume_100_);
    drawTextAt(screen, number, VALUE_X, option_entries[OPTION_MUSIC].y, font);
    std::snprintf(number, sizeof number, "%d", _sfx_volume_100_);
    drawTextAt(screen, number, VALUE_X, option_entries[OPTION_SFX].y, font);
}
