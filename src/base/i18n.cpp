/*
 * Keeps the game's texts in one flat table of string pointers, language after language, and hands
 * them out by number. The English list is copied into the first row, and the German, French and
 * Spanish rows get empty strings followed by nulls. At run time getText only turns the language
 * and text numbers into an index, so a change of lang_id affects the next lookup and leaves
 * pointers already handed out as they were. Order is the contract here: the position of a string
 * in the English list must match its TEXT_ constant in the header.
 */
#include "base/i18n.h"

// Selects the row getText reads and must stay within 0..3, as it goes into the index with no
// check. With 0 every text is present; in the other three rows a lookup yields an empty string or
// null.
int lang_id = 0;

namespace {

// Every text the game shows, by number.
constexpr std::array<const char *, TEXT_COUNT> english = {
    "IMPALED TO DEATH",                        // 0
    "FELL TO DEATH",                           // 1
    "SMASHED",                                 // 2
    "BLOWN UP",                                // 3
    "STABBED BY MASKY",                        // 4
    "STOPPED BY BEETLE",                       // 5
    "HIT BY WINGEDEYE",                        // 6
    "EATEN BY ACIDFISH",                       // 7
    "KILLED BY SKULL",                         // 8
    " HURRY:",                                 // 9
    "OXYGEN:",                                 // 10
    "-PAUSE-",                                 // 11
    "SUICIDE",                                 // 12
    "GO ON",                                   // 13
    "EXIT",                                    // 14
    "QUOBB, RUN!",                             // 15
    "YOU FORGOT RINGS!",                       // 16
    "GO TO PAUSE MODE AND SUICIDE",            // 17
    "PRESS START",                             // 18
    "NEW GAME",                                // 19
    "CONTINUE",                                // 20
    "HISCORES",                                // 21
    "OPTIONS",                                 // 22
    "PRESS START",                             // 23
    "NOT AVAILABLE",                           // 24
    "CONFIGURE KEYS",                          // 25
    "PRESS START KEY",                         // 26
    "PRESS LEFT KEY",                          // 27
    "PRESS RIGHT KEY",                         // 28
    "PRESS UP KEY",                            // 29
    "PRESS DOWN KEY",                          // 30
    "PRESS JUMP KEY",                          // 31
    "PRESS PAUSE KEY",                         // 32
    "CONFIGURE PAD",                           // 33
    "PRESS START BUTTON",                      // 34
    "PRESS JUMP BUTTON",                       // 35
    "PRESS PAUSE BUTTON",                      // 36
    "MUSIC VOLUME",                            // 37
    "SFX VOLUME",                              // 38
    "SCREEN SETTINGS",                         // 39
    "WINDOWED 1X",                             // 40
    "WINDOWED 2X",                             // 41
    "FULL SCREEN",                             // 42
    "ANTI-ALIASING",                           // 43
    "NONE",                                    // 44
    "SIMPLE",                                  // 45
    "SCALE2X(ALT)",                            // 46
    "(RESTART TO APPLY)",                      // 47
    "RESET TO DEFAULT",                        // 48
    "BACK TO MENU",                            // 49
    "ALREADY USED, CHOOSE ANOTHER ONE",        // 50
    "ENTER YOUR NAME:",                        // 51
    "TIME UP",                                 // 52
    "DROWNED",                                 // 53
    "SURE TO QUIT?",                           // 54
    "PRESS LEFT FOR YES, PRESS RIGHT FOR NO",  // 55
    "ANY POSSIBLE HISCORE ENTRY WILL BE LOST", // 56
    "TIME BONUS",                              // 57
    "LIFE BONUS",                              // 58
    "CONGRATULATIONS",                         // 59
    "NEXT STAGE",                              // 60
    "COMING UP",                               // 61
    "YOU ARE SAFE!",                           // 62
    "THE END!",                                // 63
    "HAPPILY TOGETHER",                        // 64
    "SUDDENLY...",                             // 65
    "RINGS OR SHE DIES",                       // 66
    "SCORE",                                   // 67
    "GAME OVER!",                              // 68
    "CONTINUE?",                               // 69
    "CREDITS",                                 // 70
    "THIS PROJECT USES CODE OF",               // 71
    "THE FOLLOWING OPEN-SOURCE",               // 72
    "PROJECTS IN UNMODDED FORM:",              // 73
    "SDL, SDL MIXER, LIBMODPLUG",              // 74
    "AND ZLIB",                                // 75
    "YOU CAN GET THE SOURCE CODE",             // 76
    "OF THE MENTIONED LIBRARIES",              // 77
    "BY VISITING THE RESPECTIVE",              // 78
    "HOMEPAGES.",                              // 79
    "PRESS UP TO GO ON",                       // 80
    "ATTENTION",                               // 81
    "",                                        // 82
    "THIS GAME IS SERIOUSLY HARD",             // 83
    "AND REQUIRES A FAST BRAIN",               // 84
    "ALONG WITH FAST FINGERS.",                // 85
    "TAKE CARE OF YOURSELF AND",               // 86
    "YOUR PRECIOUS HARDWARE.",                 // 87
    "YOU HAVE BEEN WARNED!",                   // 88
    // 89: the title screen's credits scroller. With the 8-pixel font 40 characters fill the
    // screen, so the blanks let the text scroll in from and out to an empty line.
    "                                        "
    "QUOBB 3 - A LITTLE FIGURE, TEN STAGES AND ONE HUNDRED AND FIFTY SECONDS EACH. "
    "MADE BY A SMALL STUDIO OF EIGHT: THE ENGINE AND DATA CREW, THE WORLD BUILDERS WHO PLACED EVERY SPIKE, "
    "MINE AND CRUMBLING FLOOR, THE MONSTER TAMERS, THE PAINTERS OF THE BLOCK SHEET AND THE STORY PICTURES, "
    "THE SOUND SMITHS AND THE TRACKER COMPOSERS. "
    "BUILT WITH SDL 1.2 AND SDL MIXER FOR PICTURES, PADS AND SOUND, ZLIB FOR THE ARCHIVES, GCC AND CLANG, "
    "CMAKE AND NINJA, GOOGLETEST AND LIBFUZZER FOR KEEPING IT HONEST, AND IMAGEMAGICK FOR LOOKING AT IT. "
    "THANKS TO EVERYONE WHO WRITES, TESTS AND SHARES FREE SOFTWARE. "
    "GREETINGS TO ALL PLAYERS ON THE HANDHELD AND ON THE DESKTOP: COLLECT EVERY RING, WATCH YOUR OXYGEN, "
    "TRUST NO FLOOR TWICE AND DO NOT FEAR THE CHECKPOINT FLAGS. WHEN THE CLOCK SAYS HURRY, HURRY! "
    "IF A STAGE BEATS YOU TODAY, IT WILL SEEM A LITTLE SMALLER TOMORROW. "
    "KEEP YOUR NAME IN THE HISCORE TABLE, HAVE FUN, AND SEE YOU AT THE EXIT DOOR!"
    "                                        ",
};

// Empty strings up to (not including) the first absent text of a language, nulls after it.
constexpr void fillLanguage(std::array<const char *, LANGUAGE_COUNT * TEXT_COUNT> &table, int language,
                            int firstAbsent) {
    // The row of a language starts at language * TEXT_COUNT. For German, with language 1 and
    // firstAbsent 83, slots 90..172 become empty strings and 173..179 null. A firstAbsent of
    // TEXT_COUNT would leave no null in the row.
    for (int n = 0; n < TEXT_COUNT; n++)
        table[language * TEXT_COUNT + n] = n < firstAbsent ? "" : nullptr;
}

constexpr std::array<const char *, LANGUAGE_COUNT * TEXT_COUNT> buildTable() {
    // The braces set all 360 slots to null, since a constexpr function before C++20 may not leave
    // a local uninitialised. The four fills below then write each slot once; a language added to
    // LANGUAGE_COUNT without a fill of its own would stay entirely null.
    std::array<const char *, LANGUAGE_COUNT * TEXT_COUNT> table{};
    // Copies pointers, not characters. The english array has a fixed size, so a surplus string
    // fails to compile, while a dropped one compiles, moves the texts after it down by one number
    // and leaves null at 89.
    for (int n = 0; n < TEXT_COUNT; n++)
        table[LANG_ENGLISH * TEXT_COUNT + n] = english[n];
    // The other tables end partway through the warning screen's lines.
    fillLanguage(table, LANG_GERMAN, TEXT_WARNING_1);
    // One text further than German: 84 is the first null, so text 83 is an empty string here but
    // null there. The French row starts at 180, which puts its empty strings in 180..263 and its
    // nulls in 264..269.
    fillLanguage(table, LANG_FRENCH, TEXT_WARNING_2);
    fillLanguage(table, LANG_SPANISH, TEXT_WARNING_2);
    return table;
}

} // namespace

// Constant-initialised, so it is complete before any constructor of a global object runs. A const
// at namespace scope is normally private to its file; the extern declaration in the header is what
// lets other files link to it.
const std::array<const char *, LANGUAGE_COUNT *TEXT_COUNT> translation = buildTable();

// Text 19 in French is slot 2 * 90 + 19 = 199. The index is not checked: n = 90 in English would
// land on German's text 0. The pointer refers to a string literal, so it stays valid for the whole
// run and must not be freed or written through.
const char *getText(int n) {
    return translation[lang_id * TEXT_COUNT + n];
}
