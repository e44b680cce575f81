#pragma once

// The world's constant data: tile classes and drawing planes, the named tiles and kinds,
// and the frame tables of the block animations and monsters.

#include <array>

// Tile numbers with a role of their own; everything else is scenery of its class.
constexpr int TILE_EMPTY = 0;
constexpr int TILE_MASKY = 9; // monster markers, turned into monsters when scanned
constexpr int TILE_BEETLE = 13;
constexpr int TILE_WINGEDEYE = 33;
constexpr int TILE_ACIDFISH = 53;
constexpr int TILE_SKULL = 67;
constexpr int TILE_SKULL2 = 121;
constexpr int TILE_CHECKPOINT = 17;      // flag not yet reached
constexpr int TILE_CHECKPOINT_HALF = 18; // flag being raised
constexpr int TILE_CHECKPOINT_TAKEN = 19;
constexpr int TILE_BUMP = 20;        // flashes when the head hits it
constexpr int TILE_WALL = 21;        // plain solid scenery
constexpr int TILE_CRUMBLE = 22;     // crumbles when stood on
constexpr int TILE_IDLE_FIGURE = 24; // idle picture; a start marker outside the title stage
constexpr int TILE_PUSH = 25;        // pushable block
constexpr int TILE_LIFE = 26;
constexpr int TILE_DOOR = 27;      // top-left cell of the exit door
constexpr int TILE_EXIT = 48;      // bottom-right cell of the open door: reaching it ends the stage
constexpr int TILE_DOOR_SHUT = 59; // bottom-right cell of the closed door
constexpr int TILE_BREAKABLE = 40;
constexpr int TILE_STAR = 41;
constexpr int TILE_SCORE_COIN = 42;   // the status line's score icon, never in a stage
constexpr int TILE_FIGURE_RIGHT = 65; // standing pictures, also start markers
constexpr int TILE_FIGURE_LEFT = 68;
constexpr int TILE_PLATFORM = 66; // platform marker and the platform's picture
constexpr int TILE_TRAPDOOR_SHUT = 69;
constexpr int TILE_WATER = 85; // what an explosion and a scanned fish leave
constexpr int TILE_WATER_BUBBLES = 145;
constexpr int TILE_DEEP_WATER = 146;
constexpr int TILE_WATER_SURFACE_FIRST = 160; // surface, weed, bottom, waterfall: 160..166
constexpr int TILE_WATER_SURFACE_LAST = 166;
constexpr int TILE_HIDDEN_TRAP = 86;
constexpr int TILE_SPIKES = 87; // hidden as 86 when scanned
constexpr int TILE_TRAPDOOR_OPEN = 88;
constexpr int TILE_BONUS = 137;
constexpr int TILE_BONUS_TAKEN = 138;
constexpr int TILE_MINE = 140;
constexpr int TILE_BLOCKER = 240; // invisible solid, holds the cells of a moving block

// Tile classes of block_type.
constexpr int BLOCK_PASSABLE = 0;
constexpr int BLOCK_SOLID = 1;
constexpr int BLOCK_DEADLY = 2;
constexpr int BLOCK_PUSHABLE = 3;

// Class of each tile number 0..240; numbers outside have none (tileClass in world/map
// treats them as solid).
extern const std::array<int, 241> block_type;

// Drawing plane of each tile number 0..239: 0 behind the sprites, 1 in front of them.
extern const std::array<int, 240> block_plan;

// Exit door cells in the order top-left, top-right, bottom-left, bottom-right.
constexpr std::array<int, 4> door_open = {27, 28, 47, 48};
constexpr std::array<int, 4> door_shut = {38, 39, 58, 59};

// Monster kinds.
constexpr int MASKY = 1;
constexpr int BEETLE = 2;
constexpr int WINGEDEYE = 3;
constexpr int WINGEDEYE_HIT = 4; // a stomped winged eye
constexpr int ACIDFISH = 5;
constexpr int SKULL = 6;
constexpr int MONSTER_KINDS = 7; // kind 7 has no marker tile

// Block animation kinds.
constexpr int ANIM_BREAK = 1;          // breakable block crumbles away
constexpr int ANIM_CRUMBLE = 2;        // crumbling floor gives way
constexpr int ANIM_TILE12 = 3;         // puts tile 12 in place
constexpr int ANIM_TRAP = 4;           // hidden trap snaps into spikes
constexpr int ANIM_SHINE = 5;          // bump block flashes
constexpr int ANIM_TRAPDOOR = 6;       // passage closes behind the figure
constexpr int ANIM_CHECKPOINT = 7;     // flag goes up
constexpr int ANIM_REMOVE = 8;         // an item disappears
constexpr int ANIM_IDLE = 9;           // does nothing
constexpr int ANIM_SLIDE_RIGHT = 10;   // pushed block moves one cell right
constexpr int ANIM_SLIDE_LEFT = 11;    // pushed block moves one cell left
constexpr int ANIM_FALL = 12;          // block drops one cell
constexpr int ANIM_EXPLODE = 13;       // mine goes off
constexpr int ANIM_DEATH_SUICIDE = 14; // figure deaths from here on, positioned in pixels
constexpr int ANIM_DEATH_CRUSHED = 15;
constexpr int ANIM_DEATH_DROWNED = 16;
constexpr int ANIM_DEATH_EXPLODE = 17;
constexpr int ANIM_DEATH_DEAD = 18;
constexpr int ANIM_DEATH_SLASH = 19;
constexpr int ANIM_DROWNED_LOOP = 20; // what a drowning turns into

// Block animation frame tables (block image numbers).
extern const std::array<int, 16> krack; // 8 per row: breakable block, then crumbling floor
extern const std::array<int, 5> shine;
extern const std::array<int, 4> trap;
extern const std::array<int, 8> explode;
extern const std::array<int, 8> death_suicide;
extern const std::array<int, 8> death_crushed;
extern const std::array<int, 8> death_drowned;
extern const std::array<int, 8> death_explode;
extern const std::array<int, 8> death_dead;
extern const std::array<int, 8> death_slash;
extern const std::array<int, 4> death_drowned2;

// What a block animation kind does on its own frames besides showing tiles.
enum class AnimMove : unsigned char {
    none,
    slideRight, // a pushed block moves one cell right: it claims both cells on its first update
    slideLeft,
    fall,  // a block drops one cell (it claims its cells when it starts)
    flood, // a mine's cell turns to water on the first update
};

// What becomes of a slot when its course is run.
enum class AnimEnd : unsigned char {
    stop,   // the slot is free again
    loop,   // the frame counter goes back to `endValue`
    become, // the slot turns into kind `endValue`, from frame 0
};

// One kind of block animation, as data: every update the counter g (the frame before the
// update) picks the tile the cell shows and the picture drawn; when the counter reaches
// `length` the course ends as `end` says (a length of 0 runs until the slot is cleared).
struct AnimInfo {
    const int *tiles = nullptr; // the cell shows tiles[g / tileTicks] (null: the map is left alone)
    int tileTicks = 1;
    AnimMove move = AnimMove::none;
    int length = 0;
    AnimEnd end = AnimEnd::stop;
    int endValue = 0;
    bool releasesFigure = false;   // a death: the hidden figure falls on when the course ends
    const int *pictures = nullptr; // drawn: pictures[frame / pictureTicks] (null: the tiles show it)
    int pictureTicks = 1;
    int pictureCycle = 0; // when not 0, the picture index wraps around it
    bool atCell = true;   // kept and drawn in a cell (kinds 1..13), else at pixels (deaths)
};

constexpr int ANIM_KINDS = 20;

// The block animation kinds 1..20, index kind − 1.
extern const std::array<AnimInfo, ANIM_KINDS> anim_info;

// Per monster kind (index kind − 1): the text index of the death it causes, and the
// animation kind that shows it (0: the figure hops and falls instead).
extern const std::array<int, MONSTER_KINDS> REASONS;
extern const std::array<int, MONSTER_KINDS> DEATH_ANIM;

// Monster walking cycles.
extern const std::array<int, 4> blobbas; // masky
extern const std::array<int, 4> bat;     // winged eye
