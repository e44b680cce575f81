#pragma once

#include <cstdint>

// The drawing primitives every screen is built on. Callers see surfaces only as
// pointers; SDL itself stays inside gfx/.
struct SDL_Surface;

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
constexpr int PLAYFIELD_HEIGHT = 192; // 12 rows of tiles; the status line lies below
constexpr int NUM_BLOCKS = 240;
constexpr int NUM_WBLOCKS = 8; // four pairs of the two water tiles, each at its own phase

extern SDL_Surface *screen;  // the 320x240 back buffer every drawing targets
extern SDL_Surface *fscreen; // the 640x480 display when enlarging, else null

// Named colours, mapped to screen's format by gfxInitColors.
extern uint32_t BLACK;
extern uint32_t RED;
extern uint32_t DRED;
extern uint32_t BLUE;
extern uint32_t DBLUE;

extern SDL_Surface *logo;                 // the title picture
extern SDL_Surface *background;           // the play field's background picture
extern SDL_Surface *blocks[NUM_BLOCKS];   // tile and sprite n of the block sheet
extern SDL_Surface *wblocks[NUM_WBLOCKS]; // water tiles 160/161, pair k at 2k and 2k + 1

void gfxInitColors();
// Prepares darken for screen's pixel format.
void gfxPrepareBlackScreen();

// A picture of the gfx archive in screen's format; with useKey, (r, g, b) becomes its
// transparent colour. A missing or undecodable picture is fatal.
SDL_Surface *loadGFX(const char *name, int useKey, int r, int g, int b);

// Decodes a BMP picture of 1 .. MAX_PICTURE_SIDE pixels each way, or null with SDL's error
// set: damaged sizes are refused before the decoder allocates for them.
constexpr int MAX_PICTURE_SIDE = 2048; // the largest picture of the game is 320x240
SDL_Surface *decodePicture(const unsigned char *data, int size);

// Gives surface the transparent colour (r, g, b). A 16-bit surface in which the colour
// does not occur gets no key at all, so its blits stay plain copies; a palette without
// the colour keys index 0.
void setColorKey(SDL_Surface *surface, int r, int g, int b);

// A w x h surface in screen's format, ready to take a colour key.
SDL_Surface *createSurface(int w, int h);

void fillRect(SDL_Surface *surface, int x, int y, int w, int h, uint32_t colour);
void blitImage(SDL_Surface *src, int x, int y, SDL_Surface *dst);
// Blits the part of src from column sx on, all of its height, to (x, y) of dst.
void blitImageFrom(SDL_Surface *src, int sx, int x, int y, SDL_Surface *dst);
// Fills the top rows of dst (as many as picture has) with picture's columns from column
// offset (0 <= offset < its width) on, round the picture again and again, as blits of it
// at 0, width - offset, ... would. Plain 2-byte pictures are copied in whole aligned rows
// (from a copy of the picture made once, which freeSurface of the picture lets go).
void blitWrapped(SDL_Surface *picture, int offset, SDL_Surface *dst);
void freeSurface(SDL_Surface *surface);
int surfaceWidth(const SDL_Surface *surface);
int surfaceHeight(const SDL_Surface *surface);

// Halves every colour channel of the play field (the status line is left alone).
void darken();

// Cuts the picture "blocks" into blocks and wblocks; returns 1. A sheet too small is fatal.
int initBlocks();
// Cuts a sheet in screen's format into blocks and wblocks; false, cutting nothing, when it
// is smaller than the cells and the water strip need.
bool cutBlocks(SDL_Surface *sheet);
// Builds the two water images of one pair from a 32x16 strip shifted left by phase.
void makeWaterPair(SDL_Surface *sheet, int phase, SDL_Surface **first, SDL_Surface **second);
// Frees blocks and wblocks.
void freeBlocks();

// The opaque runs of each row of a small image, found once (when it is made): the image is
// then drawn by copying its runs in our own loops, without SDL's blit set-up and the
// memcpy call SDL makes for every run, which on the handheld cost more than the pixels.
// Only for 2-byte images that need no lock; others have no runs and keep SDL's blit.
constexpr int MAX_RUN_IMAGE = 16; // the widest and highest image with runs
struct ImageRuns {
    const SDL_Surface *of = nullptr; // the image the runs were found in, if any
    uint8_t h = 0;
    uint8_t count[MAX_RUN_IMAGE];
    uint8_t start[MAX_RUN_IMAGE][MAX_RUN_IMAGE / 2], length[MAX_RUN_IMAGE][MAX_RUN_IMAGE / 2];
};
ImageRuns findRuns(SDL_Surface *image);
// Draws image with its top-left corner at (x, y) of dst as blitImage would, through its
// runs where they serve.
void blitImageRuns(const ImageRuns &runs, SDL_Surface *image, int x, int y, SDL_Surface *dst);

// Tile images by one number: block image n is n, water image k of wblocks is
// NUM_BLOCKS + k.
SDL_Surface *tileSurface(int image);
// Draws a tile image with its top-left corner at screen position (x, y), as blitImage
// would: its transparent pixels left out, clipped to the screen.
void blitTile(int image, int x, int y);

// Draws block image n at world position (x, y) of the play field, that is at screen x
// x - step; nothing when it lies wholly outside the view.
void drawSprite(int x, int y, int n);
