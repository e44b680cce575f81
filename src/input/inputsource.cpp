#include "input/inputsource.h"

#include "app/debug.h"
#include "audio/sound.h"
#include "data/textlines.h"
#include "gfx/window.h"
#include "input/controls.h"
#include "input/keyhelper.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

constexpr const char *CONTROL_NAMES[8] = {"select", "start", "pause", "jump", "left", "right", "down", "up"};
constexpr int MAX_BUTTONS = 32;
constexpr Sint16 STICK_DEAD_ZONE = 8000; // of 32767: a resting stick never steers
constexpr int MAX_KEY = 65535;
constexpr const char *PAD_LINE = "pad";             // a played-back session had a pad
constexpr std::string_view STICK_PREFIX = "stick:"; // a control held by the pad's stick alone

struct Run {
    InputRecord record;
    int count;
};

SDL_Joystick *joystick = nullptr;

// Playback: the runs still to come, and whether the session had a pad.
bool playing = false;
bool scriptPad = false;
std::vector<Run> script;
size_t scriptRun = 0;
int scriptLeft = 0;

// Recording: the run being counted is written when a different record comes.
FILE *recordFile = nullptr;
InputRecord pendingRecord;
int pendingCount = 0;

InputRecord current;
int downKey = 0; // the key last pressed, until it is let go

int controlOfName(const std::string &word) {
    for (int i = 0; i < 8; i++)
        if (word == CONTROL_NAMES[i]) return 1 << i;
    return 0;
}

// Control bits a pad button stands for under the current assignment.
uint32_t controlsOfButton(int button) {
    const struct {
        const int &assigned;
        uint32_t controls;
    } map[] = {
        {JUMP_BUTTON, CTRL_JUMP},
        {PAUSE_BUTTON, CTRL_PAUSE},
        {START_BUTTON, CTRL_START},
        {SELECT_BUTTON, CTRL_SELECT},
        {UP_BUTTON, CTRL_UP},
        {DOWN_BUTTON, CTRL_DOWN},
        {LEFT_BUTTON, CTRL_LEFT},
        {RIGHT_BUTTON, CTRL_RIGHT},
        {UP_LEFT_BUTTON, CTRL_UP | CTRL_LEFT},
        {DOWN_LEFT_BUTTON, CTRL_DOWN | CTRL_LEFT},
        {DOWN_RIGHT_BUTTON, CTRL_DOWN | CTRL_RIGHT},
        {UP_RIGHT_BUTTON, CTRL_UP | CTRL_RIGHT},
    };
    uint32_t controls = 0;
    for (const auto &entry : map)
        if (entry.assigned == button) controls |= entry.controls;
    return controls;
}

// Control bits a keyboard key stands for under the current assignment.
uint32_t controlsOfKey(int key) {
    const struct {
        const int &assigned;
        uint32_t control;
    } map[] = {{JUMP_KEY, CTRL_JUMP},     {PAUSE_KEY, CTRL_PAUSE}, {START_KEY, CTRL_START},
               {SELECT_KEY, CTRL_SELECT}, {UP_KEY, CTRL_UP},       {DOWN_KEY, CTRL_DOWN},
               {LEFT_KEY, CTRL_LEFT},     {RIGHT_KEY, CTRL_RIGHT}};
    uint32_t controls = 0;
    if (key > 0)
        for (const auto &entry : map)
            if (entry.assigned == key) controls |= entry.control;
    return controls;
}

bool isLockKey(int key) {
    return key == SDLK_NUMLOCK || key == SDLK_CAPSLOCK || key == SDLK_SCROLLOCK;
}

// Keys that only ever modify another: never assigned, never offered to key capture.
bool isModifierKey(int key) {
    return key >= SDLK_NUMLOCK && key <= SDLK_COMPOSE;
}

// What the live devices hold, as their events in SDL's queue say. Following the events
// rather than SDL's state arrays lets anything that feeds the queue steer the game.
struct Devices {
    bool keys[SDLK_LAST] = {};
    uint32_t buttons = 0;
    Uint8 hat = SDL_HAT_CENTERED;
    Sint16 axis[2] = {};
};
Devices devices;

// Takes the queued events into devices and the record: the window closed, the focus gone,
// and the desktop commands Alt+Enter and F12, which are no game keys.
void takeEvents(InputRecord &record) {
    int pressedNow = 0; // a key both pressed and let go in this batch is still reported once
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: record.quit = true; break;
        case SDL_ACTIVEEVENT:
            if (!event.active.gain && (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)))
                record.focusLost = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_keysym &key = event.key.keysym;
            if (key.sym <= 0 || key.sym >= SDLK_LAST) break;
            devices.keys[key.sym] = event.type == SDL_KEYDOWN;
            if (event.type == SDL_KEYUP) {
                if (key.sym == downKey && key.sym != pressedNow) downKey = 0;
                break;
            }
            if (key.sym == SDLK_F12)
                record.screenshot = true;
            else if (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT))
                record.fullscreen = true;
            else if (!isModifierKey(key.sym))
                downKey = pressedNow = key.sym;
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (event.jbutton.which != 0 || event.jbutton.button >= MAX_BUTTONS) break;
            if (event.type == SDL_JOYBUTTONDOWN)
                devices.buttons |= 1u << event.jbutton.button;
            else
                devices.buttons &= ~(1u << event.jbutton.button);
            break;
        case SDL_JOYHATMOTION:
            if (event.jhat.which == 0 && event.jhat.hat == 0) devices.hat = event.jhat.value;
            break;
        case SDL_JOYAXISMOTION:
            if (event.jaxis.which == 0 && event.jaxis.axis < 2)
                devices.axis[event.jaxis.axis] = event.jaxis.value;
            break;
        default: break;
        }
    }
}

InputRecord readDevices() {
    InputRecord record;
    takeEvents(record);

    // With Alt down the keyboard gives commands, not play: Alt+Enter must not also be start.
    const bool command = devices.keys[SDLK_LALT] || devices.keys[SDLK_RALT];
    for (int key = 0; key < SDLK_LAST; key++) {
        if (!devices.keys[key] || isLockKey(key)) continue;
        const uint32_t controls = command ? 0 : controlsOfKey(key);
        record.held |= controls;
        if (!controls) record.otherKey = true;
    }
    record.key = command ? 0 : downKey;
    if (!devices.keys[downKey]) downKey = 0;

    record.buttons = devices.buttons;
    for (int b = 0; b < MAX_BUTTONS; b++)
        if (devices.buttons & (1u << b)) record.held |= controlsOfButton(b);
    if (devices.hat & SDL_HAT_UP) record.held |= CTRL_UP;
    if (devices.hat & SDL_HAT_DOWN) record.held |= CTRL_DOWN;
    if (devices.hat & SDL_HAT_LEFT) record.held |= CTRL_LEFT;
    if (devices.hat & SDL_HAT_RIGHT) record.held |= CTRL_RIGHT;

    // The stick steers past its dead zone; what it alone holds is noted, since the wait for
    // release must not hang on a stick that rests a little off centre.
    uint32_t stick = 0;
    const Sint16 x = devices.axis[0], y = devices.axis[1];
    if (x < -STICK_DEAD_ZONE) stick |= CTRL_LEFT;
    if (x > STICK_DEAD_ZONE) stick |= CTRL_RIGHT;
    if (y < -STICK_DEAD_ZONE) stick |= CTRL_UP;
    if (y > STICK_DEAD_ZONE) stick |= CTRL_DOWN;
    record.stick = stick & ~record.held;
    record.held |= stick;

    record.silent = !musicPlaying();
    return record;
}

// A played-back poll; the live window still closes the game.
InputRecord readScript() {
    while (scriptRun < script.size() && scriptLeft == 0) {
        if (++scriptRun < script.size()) scriptLeft = script[scriptRun].count;
    }
    InputRecord record;
    if (scriptRun < script.size()) {
        record = script[scriptRun].record;
        scriptLeft--;
    } else {
        record.quit = true; // the file has ended: leave in order
        record.silent = true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) record.quit = true;
    }
    return record;
}

void writePending() {
    if (recordFile && pendingCount > 0)
        std::fprintf(recordFile, "%s\n", formatInputLine(pendingRecord, pendingCount).c_str());
    pendingCount = 0;
}

void record(const InputRecord &record) {
    if (!recordFile) return;
    if (pendingCount > 0 && record == pendingRecord) {
        pendingCount++;
        return;
    }
    writePending();
    pendingRecord = record;
    pendingCount = 1;
}

void loadScript(std::istream &in, const char *source) {
    script.clear();
    scriptPad = false;
    std::string line, problem;
    for (int number = 1; std::getline(in, line); number++) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first, second;
        if (words >> first && first == PAD_LINE && !(words >> second)) {
            scriptPad = true;
            continue;
        }
        InputRecord record;
        int count = 0;
        if (!parseInputLine(line, record, count, problem)) {
            const std::string detail = fileLine(source, number) + ": " + problem;
            error("Bad input file", detail.c_str());
        }
        if (count > 0) script.push_back({record, count});
    }
    playing = true;
    scriptRun = 0;
    scriptLeft = script.empty() ? 0 : script[0].count;
}

} // namespace

bool parseInputLine(const std::string &line, InputRecord &record, int &count, std::string &problem) {
    record = InputRecord{};
    count = 0;
    const std::vector<std::string> words = lineWords(line);
    int repeat = 1;
    for (const std::string &word : words) {
        if (const int control = controlOfName(word)) {
            record.held |= uint32_t(control);
        } else if (word.starts_with(STICK_PREFIX) && controlOfName(word.substr(STICK_PREFIX.size()))) {
            const uint32_t control = uint32_t(controlOfName(word.substr(STICK_PREFIX.size())));
            record.held |= control;
            record.stick |= control;
        } else if (word == "-") {
        } else if (word == "key") {
            record.otherKey = true;
        } else if (word == "silent") {
            record.silent = true;
        } else if (word == "quit") {
            record.quit = true;
        } else if (word == "unfocus") {
            record.focusLost = true;
        } else if (word == "fullscreen") {
            record.fullscreen = true;
        } else if (word == "screenshot") {
            record.screenshot = true;
        } else if ((word[0] == 'b' || word[0] == 'x' || word[0] == 'k') && word.size() > 1 &&
                   word.find_first_not_of("0123456789", 1) == std::string::npos && word.size() <= 7) {
            const int n = std::atoi(word.c_str() + 1);
            if (word[0] == 'x') {
                if (n < 1) return problem = "a repeat count must be 1 or more", false;
                repeat = n;
            } else if (word[0] == 'k') {
                if (n < 1 || n > MAX_KEY) return problem = "no keyboard key " + word.substr(1), false;
                record.key = n;
            } else {
                if (n >= MAX_BUTTONS) return problem = "no joystick button " + word.substr(1), false;
                record.buttons |= 1u << n;
            }
        } else {
            problem = "unknown word \"" + word + "\"";
            return false;
        }
    }
    if (!words.empty()) count = repeat;
    return true;
}

std::string formatInputLine(const InputRecord &record, int count) {
    std::string line;
    auto add = [&line](const char *word, int number = -1) {
        if (!line.empty()) line += ' ';
        line += word;
        if (number >= 0) line += std::to_string(number);
    };
    for (int i = 0; i < 8; i++)
        if (record.stick & (1u << i))
            add((std::string(STICK_PREFIX) + CONTROL_NAMES[i]).c_str());
        else if (record.held & (1u << i))
            add(CONTROL_NAMES[i]);
    for (int b = 0; b < MAX_BUTTONS; b++)
        if (record.buttons & (1u << b)) add("b", b);
    if (record.key) add("k", record.key);
    if (record.otherKey) add("key");
    if (record.silent) add("silent");
    if (record.quit) add("quit");
    if (record.focusLost) add("unfocus");
    if (record.fullscreen) add("fullscreen");
    if (record.screenshot) add("screenshot");
    if (line.empty()) add("-");
    if (count > 1) add("x", count);
    return line;
}

void inputPlay(const char *path) {
    // A folder opens as a stream that merely reads nothing, which would play nothing.
    std::error_code unused;
    std::ifstream in(path);
    if (!in || std::filesystem::is_directory(path, unused)) error("Unable to read input file", path);
    loadScript(in, path);
}

void inputScript(const std::string &text) {
    std::istringstream in(text);
    loadScript(in, "script");
}

bool inputRecord(const char *path) {
    inputClose();
    recordFile = std::fopen(path, "w");
    if (!recordFile) return false;
    std::fprintf(recordFile, "# input of one session: controls held, xN repeats for N polls\n");
    if (joystick) std::fprintf(recordFile, "%s\n", PAD_LINE); // the pad may also open later
    // Also written when a fatal error ends the program, so the session up to it can be replayed.
    static bool registered = false;
    if (!registered) registered = std::atexit(inputClose) == 0;
    return true;
}

void inputClose() {
    writePending();
    if (recordFile) std::fclose(recordFile);
    recordFile = nullptr;
}

InputRecord pollInput() {
    current = playing ? readScript() : readDevices();
    // The key steers in played-back files too, and a key tapped between two polls still
    // counts as held at the first.
    current.held |= controlsOfKey(current.key);
    record(current);
    if (current.fullscreen) toggleFullScreen();
    if (current.screenshot) saveScreenshot();
    return current;
}

const InputRecord &lastInput() {
    return current;
}

void inputOpenJoystick() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return;
    joystick = SDL_NumJoysticks() >= 1 ? SDL_JoystickOpen(0) : nullptr;
    if (joystick && recordFile) std::fprintf(recordFile, "%s\n", PAD_LINE);
    SDL_JoystickEventState(SDL_ENABLE);
}

void inputLive() {
    playing = false;
    script.clear();
    devices = Devices{};
}

void inputCloseJoystick() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
}

bool inputHasJoystick() {
    return playing ? scriptPad : joystick != nullptr;
}
