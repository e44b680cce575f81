// stagepic: draws a whole stage as one picture, screen by screen with the game's own scene
// drawing, for designing and reviewing stages.
//
//   stagepic [--stage N] [--data DIR] STAGE.bin OUT.bmp [RUN.input]
//       Writes OUT.bmp, the stage's full width by the play field's 192 pixels: the tiles,
//       the background, the platforms and the monsters where they start, the figure at its
//       start and the door, each screen (20 columns) drawn as the player sees it with the
//       view there, so the background's seams mark the screens. Hidden traps, which the
//       player cannot see, get a thin red frame. With RUN (the game's input-file format,
//       from the first frame of play), the run is played on the same world code the game
//       runs and the figure's path is drawn over the stage: a white dot each frame, a
//       yellow one each second, a red cross where the figure was lost. Prints how the run
//       ended; exit status 1 when it does not end in the open door.
//
// DIR is the folder that holds data/gfx.zda (the current folder when not given). N is the
// stage number, 0 for the title stage (from a name like quobb305.bin when not given, else 1).

#include "common/art.h"
#include "common/simworld.h"
#include "common/stageio.h"

#include "data/winzda.h"
#include "game/gamestate.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scene.h"
#include "input/inputsource.h"
#include "world/defines.h"
#include "world/loader.h"
#include "world/map.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: stagepic [--stage N] [--data DIR] STAGE.bin OUT.bmp [RUN.input]\n");
    return 2;
}

art::Rgb pixelAt(const SDL_Surface *surface, int x, int y) {
    const Uint8 *p = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * 3;
    Uint32 value = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    art::Rgb rgb;
    SDL_GetRGB(value, surface->format, &rgb.r, &rgb.g, &rgb.b);
    return rgb;
}

void fill(art::Image &image, int x, int y, int w, int h, art::Rgb colour) {
    for (int j = std::max(y, 0); j < std::min(y + h, image.height); j++)
        for (int i = std::max(x, 0); i < std::min(x + w, image.width); i++)
            image.at(i, j) = colour;
}

// Screen by screen: the view is put there, the monsters of its columns are started as the
// scroll would start them, and the play field is drawn as in a still frame of the game.
// The world is left as it was.
art::Image drawStage(SimWorld &world) {
    const SimState fresh = world.save();
    art::Image picture(mapLength * TILE_SIZE, PLAYFIELD_HEIGHT);
    std::vector<int> hiddenTraps;
    for (int left = 0; left < picture.width; left += SCREEN_WIDTH) {
        world.restore(fresh);
        step = left;
        for (int x = left; x <= left + SCREEN_WIDTH; x += TILE_SIZE)
            tileScan(x);
        Figure none{};
        drawScreen(STILL_FRAME, &none, 0);
        drawSprite(startx, starty, TILE_IDLE_FIGURE);
        for (int y = 0; y < PLAYFIELD_HEIGHT; y++)
            for (int x = 0; x < SCREEN_WIDTH && left + x < picture.width; x++)
                picture.at(left + x, y) = pixelAt(screen, x, y);
        for (int i = left / TILE_SIZE * MAP_ROWS;
             i < std::min(mapLength, (left + SCREEN_WIDTH) / TILE_SIZE) * MAP_ROWS; i++)
            if (mapData[i] == TILE_HIDDEN_TRAP) hiddenTraps.push_back(i);
    }
    world.restore(fresh);
    const art::Rgb red{255, 0, 0};
    for (int i : hiddenTraps) {
        const int x = i / MAP_ROWS * TILE_SIZE, y = i % MAP_ROWS * TILE_SIZE;
        fill(picture, x, y, TILE_SIZE, 1, red);
        fill(picture, x, y + TILE_SIZE - 1, TILE_SIZE, 1, red);
        fill(picture, x, y, 1, TILE_SIZE, red);
        fill(picture, x + TILE_SIZE - 1, y, 1, TILE_SIZE, red);
    }
    return picture;
}

// Plays the polls given to the input source and draws where the figure's centre went.
int drawRun(SimWorld &world, art::Image &picture) {
    auto centre = [&](int *x, int *y) {
        *x = world.figure().x + TILE_SIZE / 2;
        *y = world.figure().y + TILE_SIZE / 2;
    };
    while (world.framePolled()) {
        int x, y;
        centre(&x, &y);
        if (world.lost()) {
            for (int d = -4; d <= 4; d++) {
                fill(picture, x + d - 1, y + d - 1, 3, 3, {255, 0, 0});
                fill(picture, x + d - 1, y - d - 1, 3, 3, {255, 0, 0});
            }
            std::printf("the figure is lost at frame %d: %s\n", world.frames(), messageString);
            return 1;
        }
        if (world.frames() % 60 == 0)
            fill(picture, x - 2, y - 2, 4, 4, {255, 230, 0});
        else
            fill(picture, x, y, 2, 2, {255, 255, 255});
        if (world.atExit()) {
            std::printf("in the open door at frame %d (%.1f s) with %d s left, score %d\n", world.frames(),
                        world.frames() / 60.0, timeLeft / 60, score);
            return 0;
        }
    }
    std::printf("the run ends at frame %d without reaching the open door\n", world.frames());
    return 1;
}

bool stageNumberOption(const char *text, int *value) {
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end || n < 0 || n > 99) return false;
    *value = int(n);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    int stageNumber = -1;
    std::filesystem::path dataDir = ".";
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--stage" && hasValue) {
            if (!stageNumberOption(argv[++i], &stageNumber)) return usage();
        } else if (arg == "--data" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--help") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] != '-') {
            paths.push_back(std::filesystem::absolute(arg));
        } else {
            return usage();
        }
    }
    if (paths.size() < 2 || paths.size() > 3) return usage();

    std::string why;
    const std::optional<Stage> stage = readStageFile(paths[0], &why);
    if (!stage) {
        std::fprintf(stderr, "stagepic: %s: %s\n", paths[0].c_str(), why.c_str());
        return 2;
    }
    if (paths.size() == 3) {
        if (!std::filesystem::is_regular_file(paths[2])) {
            std::fprintf(stderr, "stagepic: cannot read %s\n", paths[2].c_str());
            return 2;
        }
        inputPlay(paths[2].c_str()); // a line it cannot read is fatal, with its number
    } else {
        inputScript("");
    }

    // The game finds its archives in ./data.
    std::error_code failed;
    std::filesystem::current_path(dataDir, failed);
    if (failed || !std::filesystem::is_regular_file("data/gfx.zda")) {
        std::fprintf(stderr, "stagepic: no data/gfx.zda in %s\n", dataDir.c_str());
        return 2;
    }
    // 24 bits a pixel keeps the sheet's colours exact.
    screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    gfxInitColors();
    openArchives();
    loadSpriteFont();
    initBlocks();
    background = loadGFX("back", 0, 0, 0, 0);
    workflow = -1; // the title stage is drawn without the title's texts

    SimWorld world;
    if (!world.start(*stage, stageNumber >= 0 ? stageNumber : stageNumberFromName(paths[0]), &why)) {
        std::fprintf(stderr, "stagepic: %s: %s\n", paths[0].c_str(), why.c_str());
        return 2;
    }
    art::Image picture = drawStage(world);
    const int status = paths.size() == 3 ? drawRun(world, picture) : 0;
    try {
        art::writeBmp(picture, paths[1]);
    } catch (const art::Error &e) {
        std::fprintf(stderr, "stagepic: %s\n", e.what());
        return 2;
    }
    return status;
}
