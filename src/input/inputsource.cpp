#include "input/inputsource.h"

#include "app/debug.h"
#include "audio/sound.h"
#include "data/textlines.h"
#include "input/controls.h"

#include <SDL.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr Sint16 STICK_DEAD_ZONE = 8000; // of 32767: a resting stick never steers
constexpr int MAX_KEY = 65535;
constexpr int MAX_NUMBER_DIGITS = 6;

struct Run {
    InputRecord record;
    int count;
};

SDL_Joystick *joystick = nullptr;

// Playback: the runs still to come, whether the session had a pad, and its seed.
bool playing = false;
bool scriptPad = false;
unsigned scriptSeed = FIXED_SEED;
std::vector<Run> script;
size_t scriptRun = 0;
int scriptLeft = 0;

// Recording: the run being counted is written when a different record comes.
FILE *recordFile = nullptr;
std::string recordPath;
InputRecord pendingRecord;
int pendingCount = 0;

InputRecord current;
int downKey = 0; // the key last pressed, until it is let go

uint32_t controlOfWord(std::string_view word) {
    const Control *control = controlOfName(word);
    return control ? uint32_t(control->bit) : 0;
}

// The prefixes of controls held by the stick alone, and held as menus read them.
const std::string_view STICK_PREFIX = "stick:";
const std::string_view MENU_PREFIX = "menu:";
constexpr const char *PAD_LINE = "pad";

bool isNumberWord(const std::string &word, char letter) {
    return word[0] == letter && word.size() > 1 && word.size() <= MAX_NUMBER_DIGITS + 1 &&
           word.find_first_not_of("0123456789", 1) == std::string::npos;
}

// The entry of input_words a word of a line is, or null.
const InputWord *wordOf(const std::string &word) {
    const size_t colon = word.find(':');
    for (const InputWord &w : input_words) {
        switch (w.kind) {
        case WordKind::CONTROL:
            if (controlOfWord(word)) return &w;
            break;
        case WordKind::PREFIX:
            if (colon != std::string::npos &&
                std::string_view(w.word).substr(0, colon + 1) == word.substr(0, colon + 1) &&
                controlOfWord(std::string_view(word).substr(colon + 1)))
                return &w;
            break;
        case WordKind::NUMBER:
            if (isNumberWord(word, w.word[0])) return &w;
            break;
        case WordKind::LINE: break; // only a line of its own
        default:
            if (word == w.word) return &w;
        }
    }
    return nullptr;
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
            if (event.jbutton.which != 0 || event.jbutton.button >= BUTTON_LIMIT) break;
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
        const uint32_t controls = command ? 0 : controlsOfKey(key, false);
        record.held |= controls;
        record.menuHeld |= command ? 0 : controlsOfKey(key, true);
        if (!controls) record.otherKey = true;
    }
    record.key = command ? 0 : downKey;
    if (!devices.keys[downKey]) downKey = 0;

    // The pad steers menus and play alike.
    uint32_t pad = 0;
    record.buttons = devices.buttons;
    for (int b = 0; b < BUTTON_LIMIT; b++)
        if (devices.buttons & (1u << b)) pad |= controlsOfButton(b);
    if (devices.hat & SDL_HAT_UP) pad |= CTRL_UP;
    if (devices.hat & SDL_HAT_DOWN) pad |= CTRL_DOWN;
    if (devices.hat & SDL_HAT_LEFT) pad |= CTRL_LEFT;
    if (devices.hat & SDL_HAT_RIGHT) pad |= CTRL_RIGHT;

    // The stick steers past its dead zone; what it alone holds is noted, since the wait for
    // release must not hang on a stick that rests a little off centre.
    uint32_t stick = 0;
    const Sint16 x = devices.axis[0], y = devices.axis[1];
    if (x < -STICK_DEAD_ZONE) stick |= CTRL_LEFT;
    if (x > STICK_DEAD_ZONE) stick |= CTRL_RIGHT;
    if (y < -STICK_DEAD_ZONE) stick |= CTRL_UP;
    if (y > STICK_DEAD_ZONE) stick |= CTRL_DOWN;
    record.stick = stick & ~(record.held | pad);
    pad |= stick;
    record.held |= pad;
    record.menuHeld |= pad;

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

// A write that failed ends the program, naming the file; the file is let go first, so
// nothing tries to write it again on the way out.
void checkRecordFile() {
    if (!recordFile || !std::ferror(recordFile)) return;
    const int reason = errno;
    std::fclose(recordFile);
    recordFile = nullptr;
    errorWriting(recordPath.c_str(), reason);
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
    checkRecordFile();
    pendingRecord = record;
    pendingCount = 1;
}

// The word of a line of its own ("pad", "seed N") that begins with this word, or null.
const InputWord *lineWord(const std::string &first) {
    for (const InputWord &w : input_words)
        if (w.kind == WordKind::LINE &&
            std::string_view(w.word).substr(0, std::string_view(w.word).find(' ')) == first)
            return &w;
    return nullptr;
}

// Takes a line of its own for the whole file: the session had a pad, or its random seed.
// False for any other line.
bool takeWholeFileLine(const std::vector<std::string> &words, const char *source, int number) {
    const InputWord *word = words.empty() ? nullptr : lineWord(words[0]);
    if (!word) return false;
    if (word->word == PAD_LINE) {
        if (words.size() != 1) return false;
        scriptPad = true;
        return true;
    }
    char *end = nullptr; // seed N
    errno = 0;
    const unsigned long seed =
        words.size() == 2 && words[1][0] != '-' ? std::strtoul(words[1].c_str(), &end, 10) : 0;
    if (!end || *end || errno || seed > UINT_MAX)
        error("Bad input file",
              (fileLine(source, number) + ": a seed is one number from 0 to 4294967295").c_str());
    scriptSeed = static_cast<unsigned>(seed);
    return true;
}

void loadScript(std::string_view text, const char *source) {
    script.clear();
    scriptPad = false;
    scriptSeed = FIXED_SEED;
    std::string problem;
    int number = 0;
    for (const std::string_view line : textLines(text)) {
        number++;
        if (takeWholeFileLine(lineWords(line), source, number)) continue;
        InputRecord record;
        int count = 0;
        if (!parseInputLine(std::string(line), record, count, problem)) {
            const std::string detail = fileLine(source, number) + ": " + problem;
            error("Bad input file", detail.c_str());
        }
        if (count == 0) continue;
        // Runs of the same record are one run: a file of many short lines stays small.
        if (!script.empty() && script.back().record == record && script.back().count <= INT_MAX - count)
            script.back().count += count;
        else
            script.push_back({record, count});
    }
    playing = true;
    scriptRun = 0;
    scriptLeft = script.empty() ? 0 : script[0].count;
}

} // namespace

constexpr InputWord input_words[INPUT_WORD_COUNT] = {
    {"CONTROL", WordKind::CONTROL, nullptr,
     "held: the controls `select` `start` `pause` `jump` `left` `right` `down` `up`, "
     "and `escape` for the desktop's Escape key"},
    {"stick:CONTROL", WordKind::PREFIX, nullptr, "held by the pad's stick alone (`stick:left` and the like)"},
    {"menu:CONTROL", WordKind::PREFIX, nullptr,
     "held as the menus read it, written where that differs from play: a cursor key, Return or Escape "
     "assigned to another control"},
    {"bN", WordKind::NUMBER, nullptr, "raw pad button N held"},
    {"kN", WordKind::NUMBER, nullptr,
     "keyboard key N (an SDL key symbol): it steers through the key assignments, and key capture takes it "
     "when it goes down"},
    {"key", WordKind::FLAG, &InputRecord::otherKey, "any other key held"},
    {"silent", WordKind::FLAG, &InputRecord::silent, "no music playing"},
    {"quit", WordKind::FLAG, &InputRecord::quit, "the window was closed"},
    {"unfocus", WordKind::FLAG, &InputRecord::focusLost, "the window lost the focus"},
    {"fullscreen", WordKind::FLAG, &InputRecord::fullscreen, "Alt+Enter"},
    {"screenshot", WordKind::FLAG, &InputRecord::screenshot, "F12"},
    {"-", WordKind::NOTHING, nullptr, "nothing held"},
    {"xN", WordKind::NUMBER, nullptr, "the line stands for N polls"},
    {PAD_LINE, WordKind::LINE, nullptr,
     "a line of its own: the session had a pad (without it, \"CONFIGURE PAD\" does nothing)"},
    {"seed N", WordKind::LINE, nullptr,
     "a line of its own: the session's random seed, which `-record` writes first (without it, a fixed seed)"},
};
static_assert(input_words[INPUT_WORD_COUNT - 1].word, "every word of the table is given");

bool parseInputLine(const std::string &line, InputRecord &record, int &count, std::string &problem) {
    record = InputRecord{};
    count = 0;
    const std::vector<std::string> words = lineWords(line);
    int repeat = 1;
    bool menuWords = false;
    for (const std::string &word : words) {
        const InputWord *known = wordOf(word);
        const std::string_view rest = std::string_view(word).substr(word.find(':') + 1);
        if (!known) return problem = "unknown word \"" + word + "\"", false;
        switch (known->kind) {
        case WordKind::CONTROL: record.held |= controlOfWord(word); break;
        case WordKind::PREFIX:
            if (word.starts_with(STICK_PREFIX)) {
                record.held |= controlOfWord(rest);
                record.stick |= controlOfWord(rest);
            } else {
                record.menuHeld |= controlOfWord(rest);
                menuWords = true;
            }
            break;
        case WordKind::FLAG: record.*known->flag = true; break;
        case WordKind::NUMBER: {
            const int n = std::atoi(word.c_str() + 1);
            if (word[0] == 'x') {
                if (n < 1) return problem = "a repeat count must be 1 or more", false;
                repeat = n;
            } else if (word[0] == 'k') {
                if (n < 1 || n > MAX_KEY) return problem = "no keyboard key " + word.substr(1), false;
                record.key = n;
            } else {
                if (n >= BUTTON_LIMIT) return problem = "no joystick button " + word.substr(1), false;
                record.buttons |= 1u << n;
            }
            break;
        }
        default: break; // nothing held
        }
    }
    // Without menu words the menus read what play reads.
    if (!menuWords) record.menuHeld = record.held;
    if (!words.empty()) count = repeat;
    return true;
}

std::string formatInputLine(const InputRecord &record, int count) {
    std::string line;
    auto add = [&line](std::string_view word, int number = -1) {
        if (!line.empty()) line += ' ';
        line += word;
        if (number >= 0) line += std::to_string(number);
    };
    auto controls = [&add](uint32_t bits, uint32_t stick, std::string_view prefix) {
        for (uint32_t bit = 1; bit <= uint32_t(CTRL_ESCAPE); bit <<= 1)
            if (bits & bit) add(std::string(bit & stick ? STICK_PREFIX : prefix) + nameOfControl(bit));
    };
    for (const InputWord &w : input_words) {
        switch (w.kind) {
        case WordKind::CONTROL: controls(record.held, record.stick, ""); break;
        case WordKind::PREFIX:
            if (w.word[0] == 'm' && record.menuHeld != record.held) controls(record.menuHeld, 0, MENU_PREFIX);
            break;
        case WordKind::FLAG:
            if (record.*w.flag) add(w.word);
            break;
        case WordKind::NUMBER:
            if (w.word[0] == 'b') {
                for (int b = 0; b < BUTTON_LIMIT; b++)
                    if (record.buttons & (1u << b)) add("b", b);
            } else if (w.word[0] == 'k' && record.key) {
                add("k", record.key);
            } else if (w.word[0] == 'x' && count > 1) {
                add("x", count);
            }
            break;
        case WordKind::NOTHING:
            if (line.empty()) add(w.word);
            break;
        case WordKind::LINE: break;
        }
    }
    return line;
}

void inputPlay(const char *path) {
    // A folder opens as a stream that merely reads nothing, which would play nothing.
    std::error_code unused;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, unused)) error("Unable to read input file", path);
    std::string text(static_cast<size_t>(INPUT_FILE_LIMIT) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.gcount() > INPUT_FILE_LIMIT) error("Input file larger than 4 MiB, not played", path);
    text.resize(static_cast<size_t>(in.gcount()));
    loadScript(text, path);
}

unsigned inputSeed() {
    return scriptSeed;
}

void inputScript(const std::string &text) {
    loadScript(text, "script");
}

void inputRecord(const char *path, unsigned seed) {
    inputClose();
    recordPath = path;
    recordFile = std::fopen(path, "w");
    if (!recordFile) errorWriting(path, errno);
    std::fprintf(recordFile, "# input of one session: controls held, xN repeats for N polls\nseed %u\n",
                 seed);
    if (joystick) std::fprintf(recordFile, "%s\n", PAD_LINE); // the pad may also open later
    checkRecordFile();
    // Also written when a fatal error ends the program, so the session up to it can be replayed.
    static bool registered = false;
    if (!registered)
        registered = std::atexit([] {
                         if (recordFile) {
                             writePending();
                             std::fclose(recordFile);
                             recordFile = nullptr;
                         }
                     }) == 0;
}

void inputClose() {
    writePending();
    checkRecordFile();
    if (recordFile && std::fclose(std::exchange(recordFile, nullptr)) != 0)
        errorWriting(recordPath.c_str(), errno);
}

InputRecord pollInput() {
    current = playing ? readScript() : readDevices();
    // The key steers in played-back files too, and a key tapped between two polls still
    // counts as held at the first.
    current.held |= controlsOfKey(current.key, false);
    current.menuHeld |= controlsOfKey(current.key, true);
    record(current);
    return current;
}

const InputRecord &lastInput() {
    return current;
}

void inputOpenJoystick() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return;
    joystick = SDL_NumJoysticks() >= 1 ? SDL_JoystickOpen(0) : nullptr;
    if (joystick && recordFile) {
        std::fprintf(recordFile, "%s\n", PAD_LINE);
        checkRecordFile();
    }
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
