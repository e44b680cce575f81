/*
 * Checks how quobb3.cfg is read into the global volumes, pad buttons and keys, and how it is
 * written back. The fixture puts those globals into a known state, load writes a text to the file
 * and runs loadConfig on it, and the tests then look at the globals, the printed output or the
 * file that dumpConfig leaves. Single lines of the format are covered by a table of texts with the
 * values expected after loading.
 */
#include "audio/volume.h"
#include "input/config.h"
#include "input/controls.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class Settings : public testing::Test {
  protected:
    // The settings are globals that outlive a test, so each test starts by resetting them. The
    // three volumes differ from one another, which lets a test tell an untouched one from a
    // mixed-up one.
    void SetUp() override {
        resetDefaultControls();
        _mus_volume_100_ = 100;
        _sfx_volume_100_ = 15;
        _gph_volume = 50;
    }
    // Loads a settings file with this text; returns what it printed.
    std::string load(const std::string &text) {
        writeFile("quobb3.cfg", text);
        // The capture has to be closed by GetCapturedStdout before another can start, so a test
        // must not call load inside a capture of its own.
        testing::internal::CaptureStdout();
        loadConfig();
        return testing::internal::GetCapturedStdout();
    }
    ScratchDir dir;
};

TEST_F(Settings, DumpedFileReadsBackCompletely) {
    _mus_volume_100_ = 35;
    _sfx_volume_100_ = 0;
    _gph_volume = 88;
    JUMP_BUTTON = 3;
    RIGHT_BUTTON = 11;
    PAUSE_KEY = 'q';
    UP_KEY = 300;
    dumpConfig();
    // The whole text is compared, so the order of the lines is fixed too. A letter key is written
    // as its character, other keys as decimal numbers, and -1 stands for no key.
    EXPECT_EQ(readFile("quobb3.cfg"),
              "mus_volume=35\nsfx_volume=0\ngph_volume=88\n"
              "j_jump=3\nj_pause=15\nj_start=8\nj_up=0\nj_down=4\nj_left=2\nj_right=11\n"
              "k_jump=-1\nk_pause=q\nk_start=13\nk_up=300\nk_down=274\nk_left=276\nk_right=275\n");

    // Back to the defaults, so that the values checked below can only have come from the file.
    SetUp();
    EXPECT_EQ(load(readFile("quobb3.cfg")), "GPH Volume Change: 88\n");
    EXPECT_EQ(_mus_volume_100_, 35);
    EXPECT_EQ(_sfx_volume_100_, 0);
    EXPECT_EQ(_gph_volume, 88);
    EXPECT_EQ(JUMP_BUTTON, 3);
    EXPECT_EQ(RIGHT_BUTTON, 11);
    EXPECT_EQ(PAUSE_KEY, 'q');
    EXPECT_EQ(UP_KEY, 300);
    EXPECT_EQ(JUMP_KEY, -1);
    EXPECT_EQ(START_KEY, 13);
}

// The first loadConfig finds no file and the second an empty one. Setting the handheld's volume
// prints a line, so empty output shows that it was not set, and 5 differs from the default -1, so
// a reset of the keys would show.
TEST_F(Settings, MissingOrEmptyFileChangesNothingAndAppliesNoVolume) {
    JUMP_KEY = 5;
    testing::internal::CaptureStdout();
    loadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(load(""), "");
    EXPECT_EQ(JUMP_KEY, 5);
}

// The field what becomes part of the test's name, so it may hold only letters, digits and
// underscores. The pointers lead to the globals, which are read after the load.
struct Case {
    const char *what;
    std::string text;
    std::vector<std::pair<int *, int>> expected;
};

class SettingsLine : public Settings, public testing::WithParamInterface<Case> {};

TEST_P(SettingsLine, ReadsAsTheGameExpects) {
    load(GetParam().text);
    for (const auto &[variable, value] : GetParam().expected)
        EXPECT_EQ(*variable, value);
}

// Volumes outside 0 to 100 become 100, while unusable buttons and keys leave the old value: button
// 31 is taken, 32 is not. In the 64 KiB case j_up fills 7 bytes and the filler 65536, so j_down
// starts beyond the part that is read and keeps its default 4. In the last case the second j_up is
// not reached, as a button and a key line for up have both been found by then; with button lines
// alone the later one wins.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsLine,
    testing::Values(
        Case{"volumesOutOfRangeBecomeFull",
             "mus_volume=-3\nsfx_volume=0\ngph_volume=101\n",
             {{&_mus_volume_100_, 100}, {&_sfx_volume_100_, 0}, {&_gph_volume, 100}}},
        Case{"lastVolumeLineWins", "sfx_volume=20\nsfx_volume=  30\n", {{&_sfx_volume_100_, 30}}},
        Case{"numberRunningToTheEndOfTheFile", "mus_volume=1\nsfx_volume=42", {{&_sfx_volume_100_, 42}}},
        Case{"buttonRunningToTheEndOfTheFile", "mus_volume=1\nj_up=3", {{&UP_BUTTON, 3}}},
        Case{"letterKeyEndingTheFile", "k_jump=x", {{&JUMP_KEY, 'x'}}},
        Case{"onlyTheFirst64KiBAreRead",
             "j_up=3\n" + std::string(64 * 1024, '#') + "\nj_down=9\nmus_volume=7\n",
             {{&UP_BUTTON, 3}, {&DOWN_BUTTON, 4}, {&_mus_volume_100_, 100}}},
        Case{"hugeNumberSaturates", "gph_volume=99999999999999999999\n", {{&_gph_volume, 100}}},
        Case{"letterKeyIsItsCharacter", "k_jump=x\n", {{&JUMP_KEY, 'x'}}},
        Case{"capitalKeyIsNoNumberAndNoKey", "k_up=X\n", {{&UP_KEY, 273}}},
        Case{"numberedKey", "k_up=273\n", {{&UP_KEY, 273}}},
        Case{"prefixInsideALine", "xj_left=4\n", {{&LEFT_BUTTON, 4}}},
        // Keys without a line keep theirs: a file from the handheld, which never held key
        // lines, must not leave the keyboard steering nothing.
        Case{"onlyOneButton",
             "j_pause=3\n",
             {{&PAUSE_BUTTON, 3},
              {&JUMP_BUTTON, 12},
              {&START_BUTTON, 8},
              {&JUMP_KEY, -1},
              {&START_KEY, 13},
              {&RIGHT_KEY, 275},
              {&_mus_volume_100_, 100},
              {&_sfx_volume_100_, 15},
              {&_gph_volume, 50}}},
        Case{"negativeButtonIsIgnored", "j_jump=-4\n", {{&JUMP_BUTTON, 12}}},
        Case{"laterButtonLineWins", "j_up=1\nj_up=2\n", {{&UP_BUTTON, 2}}},
        Case{"oneByte", "j", {{&START_KEY, 13}, {&UP_KEY, 273}, {&START_BUTTON, 8}}},
        Case{"noKeyIsAKey", "k_jump=-1\nk_start=-1\n", {{&JUMP_KEY, -1}, {&START_KEY, -1}}},
        // Numbers no key or pad button has are passed over; a later usable line still counts.
        Case{"keysNoPollReports",
             "k_up=-5\nk_down=0\nk_left=65536\nk_right=2147483647\nk_start=323\nk_right=100\n",
             {{&UP_KEY, 273}, {&DOWN_KEY, 274}, {&LEFT_KEY, 276}, {&START_KEY, 13}, {&RIGHT_KEY, 'd'}}},
        Case{"buttonsNoPollReports",
             "j_jump=32\nj_up=99999\nj_start=31\n",
             {{&JUMP_BUTTON, 12}, {&UP_BUTTON, 0}, {&START_BUTTON, 31}}},
        Case{"searchStopsOnceKeyAndButtonAreKnown",
             "j_up=1\nk_up=5\nj_up=2\n",
             {{&UP_BUTTON, 1}, {&UP_KEY, 5}}}),
    [](const auto &test) { return std::string(test.param.what); });

// Refused values leave the defaults 273 and 12 in memory, and those are dumped. The newlines
// around each searched text make it match a whole line.
TEST_F(Settings, WhatIsPassedOverIsNotWrittenBack) {
    load("k_up=-5\nj_jump=40\n");
    dumpConfig();
    const std::string text = readFile("quobb3.cfg");
    EXPECT_NE(text.find("\nk_up=273\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nj_jump=12\n"), std::string::npos) << text;
}

TEST_F(Settings, FailedWriteKeepsTheOldFile) {
    writeFile("quobb3.cfg", "mus_volume=10\n");
    // A directory under the temporary name keeps dumpConfig from creating its file there. Memory
    // holds music volume 100, so a surviving 10 shows that the old file was not overwritten.
    std::filesystem::create_directory("quobb3.cfg.tmp");
    dumpConfig();
    EXPECT_EQ(readFile("quobb3.cfg"), "mus_volume=10\n");
}

} // namespace
