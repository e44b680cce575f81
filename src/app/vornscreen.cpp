/*
 * Animates a circling picture and a logo that slides to the centre, then starts a jingle. Update
 * advances the wobble and decides the end; render moves the logo and draws. Skipped frames
 * therefore advance the wobble but not the logo.
 */
#include "app/vornscreen.h"

#include "audio/sound.h"
#include "gfx/gfx_sdl.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Has to stay a power of two, because the render step wraps angles with a bit mask.
constexpr int WOBBLE_STEPS = 512;
constexpr int LOGO_START_X = 360; // off screen to the right
constexpr int LOGO_BOTTOM = 180;
constexpr int LOGO_SPEED = 2;

// 1024 x sin and cos of a 512-step circle, truncated toward zero.
const std::array<int, WOBBLE_STEPS> tsin = [] {
    std::array<int, WOBBLE_STEPS> table{};
    for (int i = 0; i < WOBBLE_STEPS; i++)
        table[size_t(i)] = int(1024 * std::sin(2 * std::numbers::pi * i / WOBBLE_STEPS));
    return table;
}();
const std::array<int, WOBBLE_STEPS> tcos = [] {
    std::array<int, WOBBLE_STEPS> table{};
    for (int i = 0; i < WOBBLE_STEPS; i++)
        table[size_t(i)] = int(1024 * std::cos(2 * std::numbers::pi * i / WOBBLE_STEPS));
    return table;
}();

SDL_Surface *vorn = nullptr;
SDL_Surface *vn_logo = nullptr;
Mix_Music *music = nullptr;
int j = LOGO_START_X;
int dj = 0;
int gx = 0, gy = 0;

int logoRestX() {
    return (SCREEN_WIDTH - surfaceWidth(vn_logo)) >> 1;
}
int logoTop() {
    return LOGO_BOTTOM - surfaceHeight(vn_logo);
}

} // namespace

void vornInit() {
    vorn = loadGFX("vn-vorn", 1, 255, 0, 255);
    vn_logo = loadGFX("vn-logo", 1, 255, 0, 255);
    music = loadMusic(MUSIC_JINGLE);
    fillRect(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
    j = LOGO_START_X;
    dj = gx = gy = 0;
}

void vornShutdown() {
    freeSurface(vorn);
    freeSurface(vn_logo);
    vorn = vn_logo = nullptr;
    stopMusic(music);
    music = nullptr;
}

// Without a jingle only a key ends the screen.
int vornUpdate() {
    // Whether the jingle still plays is read at the poll, so replays end the screen alike.
    if (j <= logoRestX() &&
        (lastKeyTyped == CTRL_START || lastKeyTyped == CTRL_JUMP || (music && lastInput().silent)))
        return 1;
    dj++;
    return 0;
}

void vornRender(SDL_Surface *surface) {
    const int vornW = surfaceWidth(vorn), vornH = surfaceHeight(vorn);
    const int logoW = surfaceWidth(vn_logo), logoH = surfaceHeight(vn_logo);
    // Both old positions are wiped before either picture is drawn, so neither wipe cuts into a new
    // image.
    fillRect(surface, gx, gy, vornW, vornH, BLACK);
    fillRect(surface, j, logoTop(), logoW, logoH, BLACK);

    // The shift turns 1024 into a radius of 8 pixels. At dj 128 the centre is at SCREEN_WIDTH / 2
    // and row 92.
    gx = (tcos[size_t(dj & (WOBBLE_STEPS - 1))] >> 7) - (vornW >> 1) + SCREEN_WIDTH / 2;
    gy = (tsin[size_t((3 * dj) & (WOBBLE_STEPS - 1))] >> 7) - (vornH >> 1) + 100;
    blitImage(vorn, gx, gy, surface);

    // Passes the resting place once, so the jingle starts once; with a rest of 61, j goes from 62
    // to 60.
    if (j > logoRestX()) {
        j -= LOGO_SPEED;
        if (j <= logoRestX() && music) playMusic(music, 1);
    }
    blitImage(vn_logo, j, logoTop(), surface);
}
