/*
 * Feeds polls to the input code and checks what the game sees of them. Most tests give inputScript
 * a text with one line per poll, or xN for repeats, and then call pollInput for the bare record,
 * checkInput for held and typed controls, or checkKey for the flags and pauses of play; waitKeyUp
 * polls on until nothing is held. Later tests cover the text form itself, recording, and live SDL
 * events. Results arrive in globals such as lastKey, lastKeyTyped, paused and done, so the order
 * and number of polls decide every check.
 */
#include "input/keyhelper.h"

#include "../support/scratch_dir.h"
#include "app/fpshelper.h"
#include "game/gamestate.h"
#include "input/controls.h"
#include "input/inputsource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class Polling : public testing::Test {
  protected:
    // The polling code keeps its state in globals, so whatever a former test left held, typed or
    // requested is cleared here. In lastJButton, -1 means that no button is noted.
    void SetUp() override {
        gp2x_timer_fast(true);
        resetDefaultControls();
        lastKey = lastKeyTyped = 0;
        lastJButton = -1;
        done = 0;
        paused = workflow = 0;
    }
    void TearDown() override {
        gp2x_timer_fast(false);
        // Drops polls that the test did not use. Polling past the end of a script sets done, which
        // is why it is reset as well.
        inputScript("");
        done = 0;
    }
};

// Each case: the polls in input-file form, and lastKey / lastKeyTyped after the last one.
struct PollCase {
    const char *name;
    const char *script;
    int held, typed;
};

class PollBits : public Polling, public testing::WithParamInterface<PollCase> {};

TEST_P(PollBits, HeldAndTypedControls) {
    const PollCase &c = GetParam();
    inputScript(c.script);
    // One poll for each newline: a script in the table has to end every line with one and cannot
    // use xN, or the last polls would not be made.
    for (size_t n = std::count(c.script, c.script + std::strlen(c.script), '\n'); n > 0; n--)
        checkInput();
    EXPECT_EQ(lastKey, c.held);
    EXPECT_EQ(lastKeyTyped, c.typed);
}

// A control counts as typed in the poll where it is let go, and for that poll alone: start
// followed by two empty polls ends with nothing typed. When two are let go together one is
// reported, as with up and left, which give left. Down stays held when up takes over, and left
// when right does, until both are released.
INSTANTIATE_TEST_SUITE_P(
    Controls, PollBits,
    testing::Values(PollCase{"HeldIsNotTyped", "jump right\n", CTRL_JUMP | CTRL_RIGHT, 0},
                    PollCase{"ReleaseIsTypedOnce", "start\n-\n-\n", 0, 0},
                    PollCase{"ReleaseIsTyped", "start\n-\n", 0, CTRL_START},
                    PollCase{"UpLeftReleaseLeavesLeft", "up left\n-\n", 0, CTRL_LEFT},
                    PollCase{"JumpAndStartTogetherLeaveStart", "jump start\n-\n", 0, CTRL_START},
                    PollCase{"DownKeptWhileUpHeld", "down\nup\n", CTRL_DOWN | CTRL_UP, 0},
                    PollCase{"DownGoesWithUp", "down\nup\n-\n", 0, CTRL_DOWN},
                    PollCase{"LeftKeptWhileRightHeld", "left\nright\n", CTRL_LEFT | CTRL_RIGHT, 0},
                    PollCase{"SelectAndPause", "select pause\npause\n", CTRL_PAUSE, CTRL_SELECT}),
    [](const testing::TestParamInfo<PollCase> &test) { return std::string(test.param.name); });

TEST_F(Polling, SingleButtonIsNotedOnlyWhenAloneHeld) {
    inputScript("b12\nb12 b8\nb8\nb3 b4\n");
    checkInput();
    EXPECT_EQ(lastJButton, 12);
    checkInput();
    EXPECT_EQ(lastJButton, 12) << "two buttons keep the value from before";
    checkInput();
    EXPECT_EQ(lastJButton, 8);
    // Takes the poll with b3 and b4, then an empty one beyond the end of the script, which ends
    // the wait and resets the noted button.
    waitKeyUp();
    EXPECT_EQ(lastJButton, -1);
}

// Holding counts, not pressing anew: b16 raises 10 to 11, the first b17 poll after it brings 9,
// and the next one, still held, brings 8.
TEST_F(Polling, VolumeButtonsStepEveryPollTheyAreHeld) {
    _gph_volume = 10;
    inputScript("b16\nb17\nb17\n");
    checkInput();
    EXPECT_EQ(_gph_volume, 11);
    checkInput();
    EXPECT_EQ(_gph_volume, 9);
    checkInput();
    EXPECT_EQ(_gph_volume, 8);
}

TEST_F(Polling, WaitKeyUpPollsUntilNothingIsHeldThenForgets) {
    // The word key means a held key that steers nothing. It still has to keep the wait going, or
    // the last checkInput would not arrive at start.
    inputScript("jump x3\nkey\n-\nstart\n");
    checkInput();
    waitKeyUp(); // two more jump polls, the other key, then the empty one
    EXPECT_EQ(lastKey, 0);
    EXPECT_EQ(lastKeyTyped, 0);
    checkInput();
    EXPECT_EQ(lastKey, CTRL_START) << "the wait must consume exactly the held polls";
}

// Start asks for the pause when it is released, hence two polls per case. A granted request sets
// workflow to 2 and uses up the typed start; without a stage or a living figure the typed start
// remains for others to read.
TEST_F(Polling, PauseRequestOnlyInAStageWithTheFigureAlive) {
    struct {
        int level, active, paused;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (auto c : cases) {
        paused = workflow = 0;
        inputScript("start\n-\n");
        checkKey(c.level, c.active);
        checkKey(c.level, c.active);
        EXPECT_EQ(paused, c.paused) << c.level << "/" << c.active;
        EXPECT_EQ(workflow, c.paused ? 2 : 0);
        EXPECT_EQ(lastKeyTyped, c.paused ? 0 : CTRL_START);
    }
}

TEST_F(Polling, MenusReadTheCursorKeysReturnAndEscapeWhateverTheAssignment) {
    // A bad assignment: the cursor keys and Return steer other controls, or none.
    LEFT_KEY = 'j';
    JUMP_KEY = 13;  // Return
    DOWN_KEY = 273; // cursor up
    UP_KEY = 'i';
    START_KEY = NO_KEY; // nothing starts
    const struct {
        const char *key;
        int menu, play; // held in a menu poll, and in a poll of play
    } cases[] = {
        {"k276", CTRL_LEFT, 0},                             // cursor left, no longer assigned
        {"k13", CTRL_START, CTRL_JUMP},                     // Return
        {"k273", CTRL_UP, CTRL_DOWN},                       // cursor up
        {"k106", CTRL_LEFT, CTRL_LEFT},                     // the assigned j
        {"k27", CTRL_ESCAPE, CTRL_ESCAPE},                  // Escape, assigned to nothing
        {"start k276", CTRL_START | CTRL_LEFT, CTRL_START}, // the pad's controls count in both
    };
    // The script presses the key, releases it and presses it again. checkInput reads the first
    // press as a menu would, waitKeyUp takes the release, and checkKey reads the second press as
    // play: 13 is start in the first and jump in the last.
    for (const auto &c : cases) {
        inputScript(std::string(c.key) + "\n-\n" + c.key + "\n");
        checkInput();
        EXPECT_EQ(lastKey, c.menu) << c.key;
        waitKeyUp();
        checkKey(1, 1);
        EXPECT_EQ(lastKey, c.play) << c.key;
    }
}

// Shared with the handler in the next test, whose lambda captures nothing, so it has to live
// outside the test.
std::vector<std::string> desktopSeen;

TEST_F(Polling, EveryPollOfTheGameHandsItsRecordToTheDesktopCommands) {
    desktopSeen.clear();
    setDesktopCommands([](const InputRecord &input) { desktopSeen.push_back(formatInputLine(input, 1)); });
    inputScript("fullscreen\nscreenshot\nleft\n-\n");
    pollInput(); // the bare poll carries out nothing
    EXPECT_TRUE(desktopSeen.empty());
    checkInput();
    waitKeyUp();
    // The handler stays set until replaced, so it is removed before later tests poll.
    setDesktopCommands(nullptr);
    EXPECT_EQ(desktopSeen, (std::vector<std::string>{"screenshot", "left", "-"}));
}

// The default keys lead to three different controls, and each opens the pause on release, which is
// the second checkKey.
TEST_F(Polling, EscapeAndPauseOpenThePauseMenuInPlay) {
    for (const char *key : {"k27", "k9", "k13"}) { // Escape, Tab, Return
        paused = workflow = 0;
        inputScript(std::string(key) + "\n-\n");
        checkKey(1, 1);
        checkKey(1, 1);
        EXPECT_EQ(paused, 1) << key;
        EXPECT_EQ(workflow, 2) << key;
    }
}

// A lost focus pauses in its own poll, with no release needed. The second checkKey runs in a live
// stage, where a request kept from a refused case would show up as a pause.
TEST_F(Polling, FocusLostPausesLikeATypedPauseAndIsNotKeptForLater) {
    struct {
        int level, active, paused;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (auto c : cases) {
        paused = workflow = 0;
        inputScript("right unfocus\nright\n");
        checkKey(c.level, c.active);
        EXPECT_EQ(paused, c.paused) << c.level << "/" << c.active;
        EXPECT_EQ(workflow, c.paused ? 2 : 0);
        checkKey(1, 1); // a focus loss that paused nothing then is forgotten
        EXPECT_EQ(paused, c.paused);
    }
    // Lost while only the input is polled (the opening of a stage): play starts paused.
    paused = workflow = 0;
    // checkInput keeps the loss for the next checkKey, which acts on it or drops it.
    inputScript("unfocus\n-\n");
    checkInput();
    checkKey(1, 1);
    EXPECT_EQ(paused, 1);
}

TEST_F(Polling, AKeyIsOfferedToCaptureWhenItGoesDownAndSteersThroughItsAssignment) {
    JUMP_KEY = 32;
    inputScript("k32\nk32\n-\nk120\nk32\n");
    checkKey(1, 1);
    EXPECT_EQ(lastKeySym, 32);
    EXPECT_EQ(jump, 1);
    // Reset by hand, so that a value after the next poll could only come from the key being
    // offered again.
    lastKeySym = 0;
    checkKey(1, 1); // still held: not offered again
    EXPECT_EQ(lastKeySym, 0);
    checkKey(1, 1);
    EXPECT_EQ(lastKeyTyped, CTRL_JUMP);
    checkKey(1, 1); // a key without an assignment steers nothing
    EXPECT_EQ(lastKeySym, 120);
    EXPECT_EQ(lastKey, 0);
    checkKey(1, 1); // another key going down replaces it
    EXPECT_EQ(lastKeySym, 32);
}

// Key 97 has no default assignment, so no control is held during these polls; the key alone must
// keep the wait going through all three.
TEST_F(Polling, WaitKeyUpWaitsForTheKeyboardKeyToo) {
    inputScript("k97 x3\n-\nstart\n");
    waitKeyUp();
    EXPECT_EQ(lastKeySym, 0);
    checkInput();
    EXPECT_EQ(lastKey, CTRL_START);
}

TEST_F(Polling, PlayFlagsFollowTheHeldControls) {
    inputScript("left\nleft right up\nright\n-\nright down start\n");
    // Reads the flags at the moment of the call. Up sets jump, down sets crawl and start sets
    // space.
    auto flags = [] { return std::vector{left, right, jump, crawl, space}; };
    checkKey(1, 1);
    EXPECT_EQ(flags(), (std::vector{1, 0, 0, 0, 0}));
    checkKey(1, 1); // with both held, left wins; up jumps
    EXPECT_EQ(flags(), (std::vector{1, 0, 1, 0, 0}));
    checkKey(1, 1); // left stays held while right is
    EXPECT_EQ(flags(), (std::vector{1, 0, 0, 0, 0}));
    checkKey(1, 1);
    EXPECT_EQ(flags(), (std::vector{0, 0, 0, 0, 0}));
    checkKey(1, 1);
    EXPECT_EQ(flags(), (std::vector{0, 1, 0, 1, 1}));
    EXPECT_EQ(escape, 0);
}

// The comment line uses no poll. The second poll lies beyond the end: it asks the game to close
// and counts as empty, so jump is released and typed.
TEST_F(Polling, TheEndOfAPlayedFileClosesTheWindow) {
    inputScript("# only one poll\njump\n");
    checkInput();
    EXPECT_EQ(done, 0);
    checkInput();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(lastKeyTyped, CTRL_JUMP);
}

TEST(InputFile, LinesReadBackAsWritten) {
    InputRecord r;
    // With menuHeld equal to held, the line needs no menu: words. Left is also in stick, so it is
    // written as stick:left instead of a plain left.
    r.held = r.menuHeld = CTRL_UP | CTRL_JUMP | CTRL_LEFT;
    r.stick = CTRL_LEFT;
    r.buttons = 1u << 12 | 1u << 31;
    r.otherKey = r.silent = r.quit = true;
    r.key = 273;
    r.focusLost = r.fullscreen = r.screenshot = true;
    const std::string line = formatInputLine(r, 7);
    EXPECT_EQ(line, "jump stick:left up b12 b31 k273 key silent quit unfocus fullscreen screenshot x7");
    InputRecord back;
    int count = 0;
    std::string problem;
    ASSERT_TRUE(parseInputLine(line + "   # comment", back, count, problem)) << problem;
    EXPECT_EQ(back, r);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(formatInputLine(InputRecord{}, 1), "-");

    // Return assigned to jump: menus read start where play reads jump.
    InputRecord menu;
    menu.held = CTRL_JUMP;
    menu.menuHeld = CTRL_START;
    menu.key = 13;
    EXPECT_EQ(formatInputLine(menu, 1), "jump menu:start k13");
    // The record still holds all that the first line set, so equality also shows that parsing
    // starts from an empty record.
    ASSERT_TRUE(parseInputLine("jump menu:start k13", back, count, problem)) << problem;
    EXPECT_EQ(back, menu);
}

// The numbers mark the limits: a repeat count of 0 or 99999999 is refused, buttons end at 31, and
// keys run from 1 to 65535. A stick word takes controls, not buttons.
TEST(InputFile, BadLinesAreRefusedWithAReason) {
    for (const char *bad :
         {"jmup", "x0", "b32", "right x", "b", "x99999999", "k0", "k65536", "k", "stick:", "stick:b3"}) {
        InputRecord r;
        int count = 0;
        std::string problem;
        EXPECT_FALSE(parseInputLine(bad, r, count, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
    for (const char *empty : {"", "   ", "# just a comment"}) {
        InputRecord r;
        // Starts at 5 so that the 0 must have been written by the parser: a line without words is
        // valid and stands for no polls.
        int count = 5;
        std::string problem;
        EXPECT_TRUE(parseInputLine(empty, r, count, problem));
        EXPECT_EQ(count, 0) << empty;
    }
}

// Runs are merged across script lines, so right x2 and right come out as right x3. The fifth poll
// lies past the end of the script and is recorded as silent quit.
TEST(InputFile, RecordingMergesRepeatedPollsIntoRuns) {
    ScratchDir dir;
    inputScript("right x2\nright\njump # a comment\n");
    inputRecord("session.txt", 4242);
    for (int i = 0; i < 5; i++)
        pollInput();
    inputClose();
    const std::string text = readFile("session.txt");
    // The first line of the recording is cut off before the comparison, so its wording is not
    // checked here.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "seed 4242\nright x3\njump\nsilent quit\n");
    inputPlay("session.txt"); // the seed comes back with the session
    EXPECT_EQ(inputSeed(), 4242u);
    inputScript("right\n");
    EXPECT_EQ(inputSeed(), FIXED_SEED);
    inputScript("");
}

// Live devices: what SDL's event queue reports reaches the controls through the assignments.
class LiveInput : public Polling {
  protected:
    void SetUp() override {
        Polling::SetUp();
        // The last argument 0 keeps a video driver that the environment already names. SDL
        // delivers events through its video subsystem, so that is started before the input goes
        // live.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        inputLive();
    }
    // The base class puts a script in place of the live devices before the video subsystem and its
    // event queue go away.
    void TearDown() override {
        Polling::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Queues the event only; it takes effect when the next poll reads the queue.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    static void key(int sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = SDLKey(sym);
        push(e);
    }
    static void button(int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.button = Uint8(b);
        push(e);
    }
    static void hat(Uint8 value) {
        SDL_Event e{};
        e.type = SDL_JOYHATMOTION;
        e.jhat.value = value;
        push(e);
    }
    // Axis 0 runs left to right and axis 1 up to down, with negative values for left. The tests
    // below place the edge of the dead zone between 8000 and 9000.
    static void axis(int a, int value) {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.axis = Uint8(a);
        e.jaxis.value = Sint16(value);
        push(e);
    }
};

TEST_F(LiveInput, KeysButtonsHatAndStickReachTheControls) {
    JUMP_KEY = 'x';
    const struct {
        const char *what;
        std::function<void()> events;
        uint32_t held, stick, buttons;
        bool otherKey;
    } cases[] = {
        {"cursor up", [] { key(SDLK_UP, true); }, CTRL_UP, 0, 0, false},
        {"and let go", [] { key(SDLK_UP, false); }, 0, 0, 0, false},
        {"an assigned letter", [] { key('x', true); }, CTRL_JUMP, 0, 0, false},
        {"an unassigned key", [] { key('x', false), key('q', true); }, 0, 0, 0, true},
        {"caps lock held", [] { key('q', false), key(SDLK_CAPSLOCK, true); }, 0, 0, 0, false},
        {"the jump button", [] { button(12, true); }, CTRL_JUMP, 0, 1u << 12, false},
        {"a stick button", [] { button(12, false), button(6, true); }, CTRL_RIGHT, 0, 1u << 6, false},
        {"the hat up left", [] { button(6, false), hat(SDL_HAT_LEFTUP); }, CTRL_UP | CTRL_LEFT, 0, 0, false},
        {"the stick down", [] { hat(SDL_HAT_CENTERED), axis(1, 20000); }, CTRL_DOWN, CTRL_DOWN, 0, false},
        {"inside the dead zone", [] { axis(1, 7000), axis(0, -8000); }, 0, 0, 0, false},
        {"stick and key both left", [] { axis(0, -9000), key(SDLK_LEFT, true); }, CTRL_LEFT, 0, 0, false},
    };
    // Held keys and buttons carry over from case to case, so most cases first let go of what the
    // one before pressed, and their order matters. The field stick names controls held by the
    // stick alone: with the left key down as well, left is held but stick is 0.
    for (const auto &c : cases) {
        c.events();
        const InputRecord r = pollInput();
        EXPECT_EQ(r.held, c.held) << c.what;
        EXPECT_EQ(r.stick, c.stick) << c.what;
        EXPECT_EQ(r.buttons, c.buttons) << c.what;
        EXPECT_EQ(r.otherKey, c.otherKey) << c.what;
        EXPECT_FALSE(r.quit) << c.what;
    }
    SDL_Event close{};
    close.type = SDL_QUIT;
    push(close);
    checkInput();
    EXPECT_EQ(done, 1);
}

using LiveInputDeathTest = LiveInput;

// Each EXPECT_EXIT body runs in a child process, so a wait that hangs cannot block the tests, and
// events it takes from the queue remain in the parent's. Exit code 0 needs both an end of the wait
// and an empty lastKey.
TEST_F(LiveInputDeathTest, TheWaitForReleaseIgnoresAStickRestingOffCentre) {
    axis(0, 9000); // just past the dead zone: it steers, but no one is holding it
    EXPECT_EXIT(
        {
            alarm(5); // a wait that hangs dies of the alarm
            waitKeyUp();
            std::exit(lastKey == 0 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
    button(12, true); // a button held is still waited for
    // The button is not released, so the alarm has to end the child after a second. If waitKeyUp
    // returned, the normal exit would fail the check.
    EXPECT_EXIT(
        {
            alarm(1);
            waitKeyUp();
            std::exit(0);
        },
        testing::KilledBySignal(SIGALRM), "");
}

} // namespace
