#pragma once

#include <cstdint>
#include <string>

// The one place the game reads its devices. Each poll yields one record; it comes from
// the live devices or from a played-back file, and can be recorded to a file as it goes,
// so a session replays exactly. The file is plain text, one line per run of polls:
//
//   # comment
//   right jump x12     controls held, for 12 polls
//   - x60              nothing held, for 60 polls
//   b12                joystick button 12 held (what button capture sees)
//   key                some other keyboard key held
//   k32                keyboard key 32 (an SDL key symbol) held: it steers through the
//                      key assignments, and key capture takes it when it goes down
//   unfocus            the window lost the input focus or was minimised
//   fullscreen         Alt+Enter: switch between window and full screen
//   screenshot         F12: save the frame as it is shown
//   silent             no music playing
//   stick:left         left held by the pad's stick alone (so also by any control word)
//   quit               the window was closed
//   pad                (a line of its own, anywhere) the session had a pad to capture buttons from
//
// Controls: select start pause jump left right down up. Held controls already include
// everything that feeds them: the assigned pad buttons and keys, the pad's hat and stick.

struct InputRecord {
    uint32_t held = 0;    // CTRL_* bits held
    uint32_t buttons = 0; // joystick buttons 0..31 held
    uint32_t stick = 0;   // of held: the CTRL_* bits that only the pad's stick holds
    bool otherKey = false;
    bool silent = false;
    bool quit = false;
    int key = 0;            // the keyboard key last pressed while it is held, 0 for none
    bool focusLost = false; // at this poll
    bool fullscreen = false;
    bool screenshot = false;
    bool operator==(const InputRecord &) const = default;
};

// Parses one line of the input file; a blank or comment line gives count 0. false with
// a message on a line it cannot read.
bool parseInputLine(const std::string &line, InputRecord &record, int &count, std::string &problem);
// One line for count polls of record.
std::string formatInputLine(const InputRecord &record, int count);

// Reads the whole file to play back; a missing or unreadable file is fatal.
void inputPlay(const char *path);
// Records every poll into path; false when it cannot be created.
bool inputRecord(const char *path);
// Ends recording, writing what is pending.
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
