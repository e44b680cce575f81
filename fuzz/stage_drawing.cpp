// Stage bytes from outside, drawn: every frame of a shorter run is drawn as the game draws
// it, from the opening phase into play, without a read or write outside the maps or the
// screen. (How the bytes script the run: support/stage_run.h.)
#include "game/title.h"
#include "gfx/scene.h"

#include "support/scene.h"
#include "support/stage_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    prepareScene();
    resetScroller();
    stagerun::play(data, size, 60, [](int frame, Figure *figure) { drawScreen(frame * 4, figure, 0); });
    return 0;
}
