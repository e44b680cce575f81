/*
 * Runs the program from its arguments to its exit. main parses the options, starts the test and
 * replay aids, opens video, input, sound and archives in turn, loads the configuration, then plays
 * the intro screens and hands over to run. A window closed during the intro skips run, yet the
 * configuration is still dumped and exitGame still does its releases. Startup failures reported
 * through error leave without passing exitGame.
 */
#include "app/cmdline.h"
#include "app/debug.h"
#include "app/fpshelper.h"
#include "app/screen.h"
#include "app/trace.h"
#include "audio/sound.h"
#include "data/hiscores.h"
#include "data/paths.h"
#include "data/winzda.h"
#include "game/run.h"
#include "gfx/font.h"
#include "gfx/framedump.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/unmanaged.h"
#include "gfx/window.h"
#include "input/config.h"
#include "input/controls.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"
#include "world/map.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

void printHelp() {
    for (const char *line : helpLines)
        std::printf("%s\n", line);
}

// The options that serve tests and replays; they act before anything starts.
void startAutomation(const Options &options) {
    // Has to happen before openAudio, because SDL picks its audio driver from this variable; the 1
    // overrides a value already in the environment.
    if (options.nosound) setenv("SDL_AUDIODRIVER", "dummy", 1);
    gp2x_timer_fast(options.fast);
    if (options.traceFile && !traceOpen(options.traceFile)) errorWriting(options.traceFile, errno);
    if (options.playFile) inputPlay(options.playFile);
    // Whatever chance decides is drawn from this seed, so a recording replays exactly.
    const unsigned seed = options.playFile ? inputSeed() : std::random_device{}();
    std::srand(seed);
    // The seed in use goes along, so recording during a replay passes on the seed of the replayed
    // file.
    if (options.recordFile) inputRecord(options.recordFile, seed);
    if (options.dumpDir) {
        std::error_code failed;
        std::filesystem::create_directories(options.dumpDir, failed);
        if (failed) error("Unable to make dump directory", options.dumpDir);
        frameDumpStart(options.dumpDir, options.dumpFrames);
    }
}

void setVideoMode(const Options &options) {
    // Without zoom the factor is 1 whatever the options hold; with "-fit" the 0 is passed through.
    if (!openVideo(options.zoomed() ? options.factor : 1, options.fullscreen, options.bitsPerPixel))
        error("Unable to set video mode", SDL_GetError());
    coverUnmanagedScreen();
}

int exitGame() {
    // The files of the session first: one that cannot be written is the last word.
    inputClose();
    traceClose();
    inputCloseJoystick();
    gfxShutdown();
    if (fscreen || nativeDisplay) freeSurface(screen); // a back buffer of its own; SDL frees the display
    screen = fscreen = nativeDisplay = nullptr;
    freeSurface(logo);
    freeSurface(background);
    logo = background = nullptr;
    freeBlocks();
    destroyFonts();
    // Effects are freed while the mixer is still open, so this stays ahead of closeAudio. freeSFX
    // skips slots that were not loaded.
    for (int id = 0; id < NUM_SFX; id++)
        freeSFX(id);
    if (mapData) freeMaps();
    closeArchives();
    closeAudio();
    gp2x_timer_close();
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    const char *badOption = nullptr;
    if (!parseCommandLine(argc, argv, options, &badOption))
        error("Missing or bad value for option", badOption);
    if (options.help) {
        printHelp();
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", versionLine);
        return 0;
    }
    aa2 = options.aa2;
    s2x = options.s2x;
    startAutomation(options);
    locateGameFiles();

    gp2x_timer_init();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) error("Unable to init SDL", SDL_GetError());
    // Covers the exits through error, which do not reach exitGame. On a normal exit SDL_Quit runs
    // twice, which SDL permits.
    std::atexit(SDL_Quit);
    setVideoMode(options);
    gfxInitColors();
    gfxPrepareBlackScreen();
    inputOpenJoystick();
    setDesktopCommands(desktopCommands);
    openAudio();
    SDL_WM_SetCaption("Quobb 3 v1.00", nullptr);
    SDL_ShowCursor(SDL_DISABLE);

    openArchives();
    setWindowIcon();
    loadSpriteFont();
    logo = loadGFX("logo", 1, 255, 0, 255);
    resetDefaultControls();
    loadConfig();
    // Needs the channels openAudio allocated, since Mix_Volume with -1 sets only channels that
    // exist.
    applyVolumes();

    done = 0;
    // The stage test starts at index 2 and so skips the first two screens.
    runScreens(options.stageTest ? gameScreen : 0);
    background = loadGFX("back", 0, 0, 0, 0);
    loadHiscores();
    if (!done) run(options.stageTest ? 1 : 0); // a window closed during the intro ends the program

    dumpConfig();
    return exitGame();
}
