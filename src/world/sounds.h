#pragma once

// The effects the figure, pickups and monsters play, by their numbers in the mixer's table
// (the order of snd_name).
enum WorldSound {
    SFX_KLONK = 0,  // a bump block flashes
    SFX_KRACK = 1,  // a block breaks, a mine goes off
    SFX_AJ = 2,     // the figure dies
    SFX_BLUBB = 3,  // a masky is stomped
    SFX_CHEW = 5,   // a ring or a bonus is eaten
    SFX_KNIRK = 6,  // a checkpoint is reached
    SFX_TADA = 7,   // an extra life
    SFX_TRDOOR = 8, // a passage closes behind the figure
    SFX_BOINK = 9,  // a hidden trap snaps
    SFX_BAT = 10,   // a winged eye is stomped
    SFX_KLACK = 11, // a skull is stomped, a block starts to slide, the exit opens
};
