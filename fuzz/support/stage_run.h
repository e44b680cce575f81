#pragma once

// Stage bytes from outside, played: the loader accepts or refuses them, and whatever it
// builds survives frames of the world, each handed to a drawing step.
//
// The input is a stage file; the bytes after its tiles, which the loader ignores, script
// the run: the first picks the stage number and a restart point, the rest hold the
// controls of each frame and start block animations of every kind at places of their
// choosing. A lost figure restarts the stage, at its checkpoint when it took one.
#include "base/gamestate.h"
#include "world/actors.h"
#include "world/anims.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"
#include "world/monsters.h"
#include "world/platforms.h"
#include "world/stagefile.h"

#include <cstdint>
#include <optional>
#include <span>

namespace stagerun {

constexpr int RESTARTS = 3;

// The script: the bytes after the tiles, read in a loop, or zeros when there are none.
struct Script {
    std::span<const uint8_t> bytes;
    size_t next = 0;
    int take() { return bytes.empty() ? 0 : bytes[next++ % bytes.size()]; }
};

// Plays the stage of the input for `frames` frames, calling draw(frame, figure) after each
// frame's world update.
template <typename Draw> void play(const uint8_t *data, size_t size, int frames, Draw draw) {
    const std::span<const uint8_t> input(data, size);
    const std::optional<Stage> stage = parseStage(input);
    if (!stage) return;
    Script script{input.subspan(2 + stage->tiles.size())};

    const int choice = script.take();
    level = choice % 12 - 1; // the test stage, the title or a stage
    setStart(16, 100, 0);
    if (choice & 0x80) {
        // A restart at a checkpoint anywhere, even outside the stage.
        const int high = script.take();
        const int x = (high << 8 | script.take()) - 0x400;
        setStart(x, script.take() - 0x40, 1);
    }
    killMonsters();
    clearAnims();
    if (!enterStage(*stage)) return;

    Figure figure{};
    placeFigure(&figure, startx, dropToGround(startx, starty));
    int restarts = RESTARTS;
    for (int frame = 0; frame < frames; frame++) {
        const int controls = script.take();
        if (controls & 0x80) {
            const int kind = script.take() % 22; // every kind, and two that do not exist
            const int column = script.take() - 8;
            const int x = column * 16 + script.take() % 16;
            startAnim(x, script.take() - 0x20, kind);
        }
        updateAnims(&figure);
        updateMonsters(&figure);
        updatePlatforms(&figure);
        draw(frame, &figure);
        if (figure.alive) {
            walk(&figure, controls & 1, controls >> 1 & 1, controls >> 2 & 1, controls >> 3 & 1, step);
        } else if (restarts-- > 0) {
            killMonsters();
            clearAnims();
            if (!enterStage(*stage)) break;
            placeFigure(&figure, startx, dropToGround(startx, starty));
        }
    }
    freeMaps();
}

} // namespace stagerun
