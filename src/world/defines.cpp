#include "world/defines.h"

#include "app/i18n.h"

namespace {

// Tiles that block movement. The rest of 0..240 is passable unless listed as deadly or
// pushable below.
// clang-format off
constexpr int solid_tiles[] = {
    20,  // bump block
    21,  // wall
    22,  // crumbling floor
    23,
    40,  // breakable block
    43,
    44,
    63,
    64,
    66,  // platform marker left in the map beyond the platform limit
    69,  // closed trapdoor
    77,
    78,
    79,
    80,  // bump block flash
    92,
    93,
    95,
    96,
    100, // bump block flash
    110,
    111,
    112,
    113,
    115,
    116,
    120, // bump block flash
    130,
    131,
    132,
    133,
    134,
    135,
    136,
    150,
    151,
    152,
    153,
    154,
    170,
    171,
    172,
    180, // crumbling floor pictures
    181,
    240, // blocker of a moving block
};
// clang-format on

constexpr int deadly_tiles[] = {
    87,  // spikes
    105, // spikes
    140, // mine
};

constexpr int pushable_tiles[] = {
    25,
};

// Tiles drawn over the sprites, so that the figure passes behind them.
constexpr int front_tiles[] = {
    81,  82,  83,  84,  94,  97,  98,  99,  101, 102, 103, 104, 106, 107, 108, 109, 114,
    117, 118, 119, 127, 128, 129, 147, 148, 149, 155, 156, 157, 167, 168, 175, 176, 177,
};

constexpr std::array<int, 241> makeBlockTypes() {
    std::array<int, 241> types{};
    for (int tile : solid_tiles)
        types[tile] = BLOCK_SOLID;
    for (int tile : deadly_tiles)
        types[tile] = BLOCK_DEADLY;
    for (int tile : pushable_tiles)
        types[tile] = BLOCK_PUSHABLE;
    return types;
}

constexpr std::array<int, 240> makeBlockPlanes() {
    std::array<int, 240> planes{};
    for (int tile : front_tiles)
        planes[tile] = 1;
    return planes;
}

} // namespace

const std::array<int, 241> block_type = makeBlockTypes();
const std::array<int, 240> block_plan = makeBlockPlanes();

const std::array<int, 16> krack = {
    200, 201, 202, 203, 0, 0, 0, 0, // breakable block
    180, 181, 182, 183, 0, 0, 0, 0, // crumbling floor
};

const std::array<int, 5> shine = {
    80, 100, 120,
    20, // back to the bump block
    20,
};

const std::array<int, 4> trap = {
    87,
    87,
    105,
    105,
};

const std::array<int, 8> explode = {
    223, 224, 225, 226, 227, 228, 229, 230,
};

const std::array<int, 8> death_suicide = {
    24,  24,  24, // the idle figure holds still first
    184, 185, 186, 187, 186,
};

const std::array<int, 8> death_crushed = {
    188, 189, 190, 191, 0, 0, 0, 0,
};

const std::array<int, 8> death_drowned = {
    192, 193, 194, 195, 214, 214, 215, 215,
};

const std::array<int, 8> death_explode = {
    196, 197, 198, 199, 0, 0, 0, 0,
};

const std::array<int, 8> death_dead = {
    204, 205, 206, 207, 0, 0, 0, 0,
};

const std::array<int, 8> death_slash = {
    208, 209, 210, 211, 0, 0, 0, 0,
};

const std::array<int, 4> death_drowned2 = {
    212,
    213,
    214,
    215,
};

namespace {

constexpr int TILE12[] = {12};
constexpr int TRAPDOOR_CLOSING[] = {89, TILE_TRAPDOOR_SHUT};
constexpr int FLAG_RAISED[] = {TILE_CHECKPOINT, TILE_CHECKPOINT_HALF, TILE_CHECKPOINT_TAKEN};
constexpr int EMPTIED[] = {TILE_EMPTY};

// A kind that works only through the tiles of its cell.
constexpr AnimInfo tileKind(const int *tiles, int ticks, int length) {
    return {.tiles = tiles, .tileTicks = ticks, .length = length};
}

// A pushable block on its way to the next cell: it lands on its 4th update.
constexpr AnimInfo movingBlock(AnimMove move) {
    return {.move = move, .length = 4};
}

// One of the figure's deaths, drawn at its pixels; the figure falls on when it ends.
constexpr AnimInfo death(const int *pictures, int ticks, int length, AnimEnd end = AnimEnd::stop,
                         int endValue = 0) {
    return {.length = length,
            .end = end,
            .endValue = endValue,
            .releasesFigure = true,
            .pictures = pictures,
            .pictureTicks = ticks,
            .atCell = false};
}

} // namespace

const std::array<AnimInfo, ANIM_KINDS> anim_info = {{
    tileKind(krack.data(), 8, 41),     // ANIM_BREAK: four crumbling tiles, then empty
    tileKind(krack.data() + 8, 8, 41), // ANIM_CRUMBLE
    tileKind(TILE12, 2, 2),            // ANIM_TILE12
    tileKind(trap.data(), 2, 7),       // ANIM_TRAP
    tileKind(shine.data(), 2, 9),      // ANIM_SHINE: ends on the bump block again
    tileKind(TRAPDOOR_CLOSING, 4, 5),  // ANIM_TRAPDOOR
    tileKind(FLAG_RAISED, 6, 16),      // ANIM_CHECKPOINT
    tileKind(EMPTIED, 1, 1),           // ANIM_REMOVE
    {},                                // ANIM_IDLE: only counts its frames
    movingBlock(AnimMove::slideRight), // ANIM_SLIDE_RIGHT
    movingBlock(AnimMove::slideLeft),  // ANIM_SLIDE_LEFT
    movingBlock(AnimMove::fall),       // ANIM_FALL
    {.move = AnimMove::flood, .length = 32, .pictures = explode.data(), .pictureTicks = 4}, // ANIM_EXPLODE
    death(death_suicide.data(), 8, 64, AnimEnd::loop, 23), // ANIM_DEATH_SUICIDE: its last pictures loop
    death(death_crushed.data(), 4, 32),                    // ANIM_DEATH_CRUSHED
    death(death_drowned.data(), 8, 64, AnimEnd::become, ANIM_DROWNED_LOOP), // ANIM_DEATH_DROWNED
    death(death_explode.data(), 8, 64),                                     // ANIM_DEATH_EXPLODE
    death(death_dead.data(), 8, 64),                                        // ANIM_DEATH_DEAD
    death(death_slash.data(), 8, 64),                                       // ANIM_DEATH_SLASH
    {.pictures = death_drowned2.data(),
     .pictureTicks = 16,
     .pictureCycle = 4,
     .atCell = false}, // ANIM_DROWNED_LOOP
}};

const std::array<int, MONSTER_KINDS> REASONS = {
    TEXT_STABBED_BY_MASKY,  // MASKY
    TEXT_STOPPED_BY_BEETLE, // BEETLE
    TEXT_HIT_BY_WINGEDEYE,  // WINGEDEYE
    TEXT_HIT_BY_WINGEDEYE,  // WINGEDEYE_HIT
    TEXT_EATEN_BY_ACIDFISH, // ACIDFISH
    TEXT_KILLED_BY_SKULL,   // SKULL
    TEXT_BLOWN_UP,          // kind 7
};

const std::array<int, MONSTER_KINDS> DEATH_ANIM = {
    ANIM_DEATH_DEAD,    // MASKY
    ANIM_DEATH_EXPLODE, // BEETLE
    ANIM_DEATH_DEAD,    // WINGEDEYE
    ANIM_DEATH_DEAD,    // WINGEDEYE_HIT
    ANIM_DEATH_SLASH,   // ACIDFISH
    ANIM_DEATH_EXPLODE, // SKULL
    0,                  // kind 7: no animation, the figure hops off the screen
};

const std::array<int, 4> blobbas = {
    9,
    10,
    11,
    10,
};

const std::array<int, 4> bat = {
    33,
    57,
    34,
    57,
};
