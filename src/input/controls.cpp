/*
 * Ties the game's controls to keyboard keys and pad buttons. One constant table points at the
 * global assignment variables, so lookups, resets and save/restore walk the same rows while the
 * assigned values stay changeable. A static object fills in the defaults at startup; later writes
 * to those variables take effect at the next lookup, since nothing is cached. Compile-time checks
 * guard the table's order and its capture steps. The hardware volume is stepped here too.
 */
#include "input/controls.h"

#include "app/i18n.h"
#include "audio/volume.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

// Zero until the Defaults object below runs during static initialisation, and 0 is a real button
// number (up by default), so an earlier static initialiser must not read these.
int JUMP_BUTTON, PAUSE_BUTTON, START_BUTTON, SELECT_BUTTON;
int UP_BUTTON, DOWN_BUTTON, LEFT_BUTTON, RIGHT_BUTTON;
int UP_LEFT_BUTTON, DOWN_LEFT_BUTTON, DOWN_RIGHT_BUTTON, UP_RIGHT_BUTTON;
int JUMP_KEY, PAUSE_KEY, START_KEY, SELECT_KEY, UP_KEY, DOWN_KEY, LEFT_KEY, RIGHT_KEY;

int _gph_volume = 50;

namespace {

constexpr int NONE = NO_STEP;
// The header spells the limit as a plain number without including SDL; this stops the build if the
// two ever differ.
static_assert(KEY_LIMIT == SDLK_LAST);

// name, bit, button, key, default button, default key, menu key, stored,
// key step, key prompt, pad step, pad prompt
constexpr std::array<Control, CONTROL_COUNT> control_table = {{
    {"jump", CTRL_JUMP, &JUMP_BUTTON, &JUMP_KEY, 12, NO_KEY, 0, true, // A; no key: up jumps
     5, TEXT_PRESS_JUMP_KEY, 1, TEXT_PRESS_JUMP_BUTTON},
    {"pause", CTRL_PAUSE, &PAUSE_BUTTON, &PAUSE_KEY, 15, 9, 0, true, // Y; Tab
     6, TEXT_PRESS_PAUSE_KEY, 2, TEXT_PRESS_PAUSE_BUTTON},
    {"start", CTRL_START, &START_BUTTON, &START_KEY, 8, 13, 13, true, // START; Return
     0, TEXT_PRESS_START_KEY, 0, TEXT_PRESS_START_BUTTON},
    {"up", CTRL_UP, &UP_BUTTON, &UP_KEY, 0, 273, 273, true, 3, TEXT_PRESS_UP_KEY, NONE,
     0}, // stick; cursor keys
    {"down", CTRL_DOWN, &DOWN_BUTTON, &DOWN_KEY, 4, 274, 274, true, 4, TEXT_PRESS_DOWN_KEY, NONE, 0},
    {"left", CTRL_LEFT, &LEFT_BUTTON, &LEFT_KEY, 2, 276, 276, true, 1, TEXT_PRESS_LEFT_KEY, NONE, 0},
    {"right", CTRL_RIGHT, &RIGHT_BUTTON, &RIGHT_KEY, 6, 275, 275, true, 2, TEXT_PRESS_RIGHT_KEY, NONE, 0},
    {"select", CTRL_SELECT, &SELECT_BUTTON, &SELECT_KEY, 9, 100, 0, false, NONE, 0, NONE, 0}, // SELECT; d
    {"escape", CTRL_ESCAPE, nullptr, nullptr, -1, NO_KEY, ESCAPE_KEY, false, NONE, 0, NONE, 0},
}};

// Each default lies between its two directions on the stick's ring of 0 to 7: up is 0 and left is
// 2, so up-left is 1.
constexpr std::array<DiagonalButton, 4> diagonal_buttons = {{
    {&UP_LEFT_BUTTON, 1, CTRL_UP | CTRL_LEFT},
    {&DOWN_LEFT_BUTTON, 3, CTRL_DOWN | CTRL_LEFT},
    {&DOWN_RIGHT_BUTTON, 5, CTRL_DOWN | CTRL_RIGHT},
    {&UP_RIGHT_BUTTON, 7, CTRL_UP | CTRL_RIGHT},
}};

constexpr int stepOf(const Control &c, bool pad) {
    return pad ? c.padStep : c.keyStep;
}

// With the present table this gives 7 steps for the keyboard and 3 for the pad.
constexpr int countSteps(bool pad) {
    int n = 0;
    for (const Control &c : control_table)
        if (stepOf(c, pad) != NO_STEP) n++;
    return n;
}

// Every capture asks for steps 0 .. n - 1, each once, and only for assignable controls.
constexpr bool stepsComplete(bool pad) {
    for (int step = 0; step < countSteps(pad); step++) {
        int found = 0;
        for (const Control &c : control_table)
            if (stepOf(c, pad) == step && (pad ? c.button : c.key)) found++;
        if (found != 1) return false;
    }
    return true;
}
// Because of this check, captureControl finds exactly one control for any step from 0 to
// captureSteps - 1.
static_assert(stepsComplete(false) && stepsComplete(true));

// The settings file's lines are the leading stored controls, with a key and a button each.
constexpr bool storedLead() {
    // Turns false at the first control that is not stored, so a stored one after it fails the
    // check. The settings code takes the stored controls as a leading slice of the table and
    // dereferences both pointers.
    bool stored = true;
    for (const Control &c : control_table) {
        if (c.stored && (!stored || !c.key || !c.button)) return false;
        stored = c.stored;
    }
    return true;
}
static_assert(storedLead());

// The keys the game itself gives the player; init once, before any settings are read.
struct Defaults {
    Defaults() { resetDefaultControls(); }
} defaults;

} // namespace

std::span<const Control, CONTROL_COUNT> controlTable() {
    return control_table;
}

std::span<const DiagonalButton> diagonalButtons() {
    return diagonal_buttons;
}

int captureSteps(bool pad) {
    return countSteps(pad);
}

const Control &captureControl(bool pad, int step) {
    for (const Control &c : control_table)
        if (stepOf(c, pad) == step) return c;
    return control_table[0]; // no such step: the callers stay below captureSteps
}

const Control *controlOfName(std::string_view name) {
    for (const Control &c : control_table)
        if (c.name == name) return &c;
    return nullptr;
}

// Expects a single bit; a mask of several matches no row and gives null.
const char *nameOfControl(uint32_t bit) {
    for (const Control &c : control_table)
        if (uint32_t(c.bit) == bit) return c.name;
    return nullptr;
}

// Zero is refused, although it lies between NO_KEY and the first real key.
bool validKey(int key) {
    return key == NO_KEY || (key > 0 && key < KEY_LIMIT);
}

bool validButton(int button) {
    return button >= 0 && button < BUTTON_LIMIT;
}

void resetDefaultControls() {
    for (const Control &c : control_table) {
        if (c.button) *c.button = c.defaultButton;
        if (c.key) *c.key = c.defaultKey;
    }
    for (const DiagonalButton &d : diagonal_buttons)
        *d.button = d.defaultButton;
}

// Bits are combined, so a button shared by several controls steers them all. With the defaults,
// button 1 gives up and left, 0x80 | 0x10 = 0x90.
uint32_t controlsOfButton(int button) {
    uint32_t controls = 0;
    for (const Control &c : control_table)
        if (c.button && *c.button == button) controls |= uint32_t(c.bit);
    for (const DiagonalButton &d : diagonal_buttons)
        if (*d.button == button) controls |= d.controls;
    return controls;
}

uint32_t controlsOfKey(int key, bool menu) {
    // Without this, key 0 would match the rows whose menuKey is 0 for none, and -1 would match
    // controls assigned NO_KEY.
    if (key <= 0) return 0;
    uint32_t fixed = 0, assigned = 0;
    for (const Control &c : control_table) {
        // A control no key is assigned to (Escape) has its fixed key in play too.
        if (c.menuKey == key && (menu || !c.key)) fixed |= uint32_t(c.bit);
        if (c.key && *c.key == key) assigned |= uint32_t(c.bit);
    }
    // With Return (13) assigned to jump, a menu reads only start (0x02), while play reads only
    // jump (0x08).
    return menu && fixed ? fixed : fixed | assigned;
}

Assignments saveAssignments() {
    Assignments saved{};
    for (int i = 0; i < CONTROL_COUNT; i++) {
        const Control &c = control_table[i];
        // Null pointers leave placeholders here, which restoreAssignments skips by the same test.
        // The diagonal buttons are not part of the snapshot.
        saved.keys[i] = c.key ? *c.key : NO_KEY;
        saved.buttons[i] = c.button ? *c.button : -1;
    }
    return saved;
}

void restoreAssignments(const Assignments &saved) {
    for (int i = 0; i < CONTROL_COUNT; i++) {
        const Control &c = control_table[i];
        if (c.key) *c.key = saved.keys[i];
        if (c.button) *c.button = saved.buttons[i];
    }
}

void GPH_AdjustVolume(int direction) {
    unsigned char step = static_cast<unsigned char>(direction);
    int amount = _gph_volume <= 10 ? 1 : 2;
    if (step == GPH_VOLUME_UP) _gph_volume += amount;
    if (step == GPH_VOLUME_DOWN) _gph_volume -= amount;
    // Steps of 2 can overshoot: 99 goes up to 101 and is cut back to 100. A value out of range
    // from elsewhere is also corrected, even when only applying.
    _gph_volume = std::clamp(_gph_volume, 0, 100);
    std::printf("GPH Volume Change: %i\n", _gph_volume);
    setMixerDeviceVolume(_gph_volume);
}
