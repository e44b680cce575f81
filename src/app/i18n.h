#pragma once

#include <array>

// The texts of the game, by language and number: text n of language l is
// translation[l * TEXT_COUNT + n]. Only English is filled in; the other slots hold empty
// strings and, at their ends, nulls.
constexpr int LANGUAGE_COUNT = 4;
constexpr int TEXT_COUNT = 90;
enum { LANG_ENGLISH = 0, LANG_GERMAN = 1, LANG_FRENCH = 2, LANG_SPANISH = 3 };

// Texts shown by number elsewhere.
constexpr int TEXT_CREDITS = 89; // the title screen's scrolling credits line

extern const std::array<const char *, LANGUAGE_COUNT * TEXT_COUNT> translation;

// The current language; nothing in the game changes it.
extern int lang_id;

// Text n (0..89) of the current language, looked up anew at every call.
const char *getText(int n);
