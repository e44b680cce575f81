#pragma once

#include <array>

// The texts of the game, by language and number: text n of language l is
// translation[l * TEXT_COUNT + n]. Only English is filled in; the other slots hold empty
// strings and, at their ends, nulls.
constexpr int LANGUAGE_COUNT = 4;
constexpr int TEXT_COUNT = 90;
enum { LANG_ENGLISH = 0, LANG_GERMAN = 1, LANG_FRENCH = 2, LANG_SPANISH = 3 };

// Numbers of the texts the game shows, in one place: every use goes by name.
enum : int {
    TEXT_IMPALED = 0, // the death messages
    TEXT_FELL = 1,
    TEXT_SMASHED = 2,
    TEXT_BLOWN_UP = 3,
    TEXT_STABBED_BY_MASKY = 4,
    TEXT_STOPPED_BY_BEETLE = 5,
    TEXT_HIT_BY_WINGEDEYE = 6,
    TEXT_EATEN_BY_ACIDFISH = 7,
    TEXT_KILLED_BY_SKULL = 8,
    TEXT_HURRY = 9, // the status line's bar labels
    TEXT_OXYGEN = 10,
    TEXT_PAUSE = 11, // the pause menu
    TEXT_SUICIDE = 12,
    TEXT_GO_ON = 13,
    TEXT_EXIT = 14, // also the title menu's last item
    TEXT_RUN = 15,  // the opening's call
    TEXT_FORGOT_RINGS = 16,
    TEXT_SUICIDE_HINT = 17,
    TEXT_PRESS_START = 18, // the title and its menu
    TEXT_NEW_GAME = 19,
    TEXT_CONTINUE_GAME = 20,
    TEXT_HISCORES = 21,
    TEXT_OPTIONS = 22,
    TEXT_PAD_PRESS_START = 23, // the options
    TEXT_NOT_AVAILABLE = 24,
    TEXT_CONFIGURE_KEYS = 25,
    TEXT_PRESS_START_KEY = 26,
    TEXT_PRESS_LEFT_KEY = 27,
    TEXT_PRESS_RIGHT_KEY = 28,
    TEXT_PRESS_UP_KEY = 29,
    TEXT_PRESS_DOWN_KEY = 30,
    TEXT_PRESS_JUMP_KEY = 31,
    TEXT_PRESS_PAUSE_KEY = 32,
    TEXT_CONFIGURE_PAD = 33,
    TEXT_PRESS_START_BUTTON = 34,
    TEXT_PRESS_JUMP_BUTTON = 35,
    TEXT_PRESS_PAUSE_BUTTON = 36,
    TEXT_MUSIC_VOLUME = 37,
    TEXT_SFX_VOLUME = 38,
    TEXT_SCREEN_SETTINGS = 39,
    TEXT_WINDOWED_1X = 40,
    TEXT_WINDOWED_2X = 41,
    TEXT_FULL_SCREEN = 42,
    TEXT_ANTI_ALIASING = 43,
    TEXT_FILTER_NONE = 44,
    TEXT_FILTER_SIMPLE = 45,
    TEXT_FILTER_SCALE2X = 46,
    TEXT_RESTART_TO_APPLY = 47,
    TEXT_RESET_TO_DEFAULT = 48,
    TEXT_BACK_TO_MENU = 49,
    TEXT_ALREADY_USED = 50,
    TEXT_ENTER_NAME = 51, // the hiscore entry
    TEXT_TIME_UP = 52,    // two more death messages
    TEXT_DROWNED = 53,
    TEXT_SURE_TO_QUIT = 54, // the quit question
    TEXT_LEFT_OR_RIGHT = 55,
    TEXT_HISCORE_LOST = 56,
    TEXT_TIME_BONUS = 57, // the stage-complete screen
    TEXT_LIFE_BONUS = 58,
    TEXT_CONGRATULATIONS = 59,
    TEXT_NEXT_STAGE = 60,
    TEXT_COMING_UP = 61,
    TEXT_YOU_ARE_SAFE = 62, // the story pictures' lines
    TEXT_THE_END = 63,
    TEXT_HAPPILY_TOGETHER = 64,
    TEXT_SUDDENLY = 65,
    TEXT_RINGS_OR_SHE_DIES = 66,
    TEXT_SCORE = 67, // game over
    TEXT_GAME_OVER = 68,
    TEXT_CONTINUE = 69,
    TEXT_OPEN_SOURCE_TITLE = 70, // the open-source screen, title and nine lines
    TEXT_OPEN_SOURCE_1 = 71,
    TEXT_OPEN_SOURCE_2 = 72,
    TEXT_OPEN_SOURCE_3 = 73,
    TEXT_OPEN_SOURCE_4 = 74,
    TEXT_OPEN_SOURCE_5 = 75,
    TEXT_OPEN_SOURCE_6 = 76,
    TEXT_OPEN_SOURCE_7 = 77,
    TEXT_OPEN_SOURCE_8 = 78,
    TEXT_OPEN_SOURCE_9 = 79,
    TEXT_PRESS_UP = 80,  // ends both text screens
    TEXT_ATTENTION = 81, // the warning screen, title, a blank line and six lines
    TEXT_WARNING_BLANK = 82,
    TEXT_WARNING_1 = 83,
    TEXT_WARNING_2 = 84,
    TEXT_WARNING_3 = 85,
    TEXT_WARNING_4 = 86,
    TEXT_WARNING_5 = 87,
    TEXT_WARNING_6 = 88,
    TEXT_CREDITS = 89, // the title screen's scrolling credits line
};

extern const std::array<const char *, LANGUAGE_COUNT * TEXT_COUNT> translation;

// The current language; nothing in the game changes it.
extern int lang_id;

// Text n (0..89) of the current language, looked up anew at every call.
const char *getText(int n);
