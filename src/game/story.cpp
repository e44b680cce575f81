#include "game/story.h"

#include "app/fpshelper.h"
#include "app/i18n.h"
#include "app/trace.h"
#include "game/gamestate.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "input/keyhelper.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int WAIT_POLL_MS = 100;
constexpr int TEXT_BAND_Y = 200; // the picture's line sits on a black band at the bottom
constexpr int TEXT_Y = 208;

struct StoryPicture {
    char letter; // of the picture "story<letter>"
    int text;
};

constexpr StoryPicture opening_story[] = {
    {'a', TEXT_HAPPILY_TOGETHER},
    {'b', TEXT_SUDDENLY},
    {'c', TEXT_RINGS_OR_SHE_DIES},
};
constexpr StoryPicture closing_story[] = {
    {'d', TEXT_YOU_ARE_SAFE},
    {'e', TEXT_THE_END},
};

void poll() {
    checkKey(level, 0);
    gp2x_timer_delay(WAIT_POLL_MS);
}

// Shows one picture until jump, start or pause is released; a closed window stops the
// waiting, so the rest of the story passes without it.
void showPicture(const StoryPicture &picture) {
    char name[8];
    std::snprintf(name, sizeof name, "story%c", picture.letter);
    SDL_Surface *image = loadGFX(name, 0, 0, 0, 0);
    blitImage(image, 0, 0, screen);
    freeSurface(image);
    fillRect(screen, 0, TEXT_BAND_Y, SCREEN_WIDTH, SCREEN_HEIGHT - TEXT_BAND_Y, BLACK);
    drawTextCenterAt(screen, getText(picture.text), TEXT_Y, fontbig);
    flipScreen();
    trace("story %c", picture.letter);

    while (!isSpace() && !escape)
        poll();
    // The release that advanced this picture must not advance the next one.
    while (isSpace())
        poll();
}

} // namespace

void storyLine(int fromLevel) {
    const size_t first = fromLevel == 1 ? 0 : 2; // a continued game sees only the last picture
    for (size_t i = first; i < std::size(opening_story); i++)
        showPicture(opening_story[i]);
    fillRect(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
}

void closeStory() {
    for (const StoryPicture &picture : closing_story)
        showPicture(picture);
}
