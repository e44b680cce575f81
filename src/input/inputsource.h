#pragma once

#include <cstdint>
#include <string>

// The one place the game reads its devices. Each poll yields one record; it comes from
// the live devices or from a played-back file, and can be recorded to a file as it goes,
// so a session replays exactly. The file is plain text, one line per run of polls, in the
// words of input_words (and the control names of the control table), for example:
//
//   # comment
//   right jump x12     controls held, for 12 polls
//   - x60              nothing held, for 60 polls
//
// Held controls already include everything that feeds them: the assigned pad buttons and
// keys, the pad's hat and stick.

struct InputRecord {
    uint32_t held = 0;     // CTRL_* bits held, the keys as assigned
    uint32_t menuHeld = 0; // the same as menus read it: a key counts as the control it is the menu key of
    uint32_t buttons = 0;  // joystick buttons 0..31 held
    uint32_t stick = 0;    // of held: the CTRL_* bits that only the pad's stick holds
    bool otherKey = false;
    bool silent = false;
    bool quit = false;
    int key = 0;            // the keyboard key last pressed while it is held, 0 for none
    bool focusLost = false; // at this poll
    bool fullscreen = false;
    bool screenshot = false;
    bool operator==(const InputRecord &) const = default;
};

// The words of an input file besides the control names, as the parser reads them, the writer
// writes them and the README lists them.
enum class WordKind {
    CONTROL, // a control name: held
    PREFIX,  // a prefix and a control name
    NOTHING, // nothing held
    FLAG,    // one of the record's flags
    NUMBER,  // a letter and a number
    LINE,    // a line of its own, for the whole file
};
struct InputWord {
    const char *word; // as the README writes it; a NUMBER's first letter, a PREFIX up to its ':'
    WordKind kind;
    bool InputRecord::*flag; // FLAG
    const char *meaning;     // the README's words for it
};
constexpr int INPUT_WORD_COUNT = 15;
extern const InputWord input_words[INPUT_WORD_COUNT];

// The seed of a played-back file that names none.
constexpr unsigned FIXED_SEED = 1;
// Input files are read whole; none a session writes comes near this.
constexpr long INPUT_FILE_LIMIT = 4 << 20;

// Parses one line of the input file; a blank or comment line gives count 0. false with
// a message on a line it cannot read.
bool parseInputLine(const std::string &line, InputRecord &record, int &count, std::string &problem);
// One line for count polls of record.
std::string formatInputLine(const InputRecord &record, int count);

// Reads the whole file to play back; a missing, unreadable, too large or bad file is fatal.
void inputPlay(const char *path);
// The random seed of the session played back: the file's seed line, else FIXED_SEED.
unsigned inputSeed();
// Records every poll into path, the session's random seed first; a file that cannot be
// written is fatal, naming it, at once or when a write fails.
void inputRecord(const char *path, unsigned seed);
// Ends recording, writing what is pending; a failed write is fatal.
void inputClose();

// Scripted polls for tests: the records are played back as a file would be.
void inputScript(const std::string &text);
// Back to the live devices, as at the start, with nothing held.
void inputLive();

// The next poll. After a played-back file ends, every poll reports the window closed.
InputRecord pollInput();
// The record of the last poll.
const InputRecord &lastInput();

// Joystick 0, when the joystick subsystem starts and a pad is there; no pad is no error.
void inputOpenJoystick();
void inputCloseJoystick();
// Whether a pad is there: joystick 0 live, the file's pad line in playback.
bool inputHasJoystick();
