#pragma once

#include <array>

// The texts of the game, by language and number: text n of language l is
// translation[l * TEXT_COUNT + n]. Only English is filled in; the other slots hold empty
// strings and, at their ends, nulls.
constexpr int LANGUAGE_COUNT = 4;
constexpr int TEXT_COUNT = 90;
enum { LANG_ENGLISH = 0, LANG_GERMAN = 1, LANG_FRENCH = 2, LANG_SPANISH = 3 };

// Numbers of the texts the game shows, in one place.
enum : int {
    TEXT_IMPALED = 0, // the death messages
    TEXT_FELL = 1,
    TEXT_SMASHED = 2,
    TEXT_BLOWN_UP = 3,
    TEXT_HURRY = 9, // the status line's bar labels
    TEXT_OXYGEN = 10,
    TEXT_PAUSE = 11, // the pause menu
    TEXT_SUICIDE = 12,
    TEXT_RUN = 15, // the opening's call
    TEXT_FORGOT_RINGS = 16,
    TEXT_SUICIDE_HINT = 17,
    TEXT_PRESS_START = 18, // the title
    TEXT_HISCORES = 21,
    TEXT_OPTIONS = 22,
    TEXT_PAD_PRESS_START = 23, // the options' pad capture
    TEXT_NOT_AVAILABLE = 24,
    TEXT_ALREADY_USED = 50,
    TEXT_ENTER_NAME = 51,
    TEXT_TIME_UP = 52,
    TEXT_DROWNED = 53,
    TEXT_SURE_TO_QUIT = 54,
    TEXT_LEFT_OR_RIGHT = 55,
    TEXT_HISCORE_LOST = 56,
    TEXT_TIME_BONUS = 57, // the stage-complete screen
    TEXT_LIFE_BONUS = 58,
    TEXT_CONGRATULATIONS = 59,
    TEXT_NEXT_STAGE = 60,
    TEXT_COMING_UP = 61,
    TEXT_SCORE = 67, // game over
    TEXT_GAME_OVER = 68,
    TEXT_CONTINUE = 69,
    TEXT_CREDITS = 89, // the title screen's scrolling credits line
};

extern const std::array<const char *, LANGUAGE_COUNT * TEXT_COUNT> translation;

// The current language; nothing in the game changes it.
extern int lang_id;

// Text n (0..89) of the current language, looked up anew at every call.
const char *getText(int n);
