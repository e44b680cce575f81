#pragma once

#include <cstdint>

// Presenting the back buffer: a page flip at 1x, or one of three enlargements of the
// 320x240 screen into the 640x480 fscreen (same pixel layout, 2 or 3 bytes a pixel).

extern int aa2;           // enlarge with the smoothing filter
extern int s2x;           // enlarge with Scale2X
extern uint32_t *aabuf;   // per source pixel: its value and its value with channel low bits cleared

void gfxInit();     // prepares the chosen enlargement; call once fscreen exists
void gfxShutdown();
void flipScreen();  // presents one drawn frame

void zoom2();       // plain pixel doubling
void Scale2X();
void antiAlias2();  // smoothing: in-between pixels are averages of their neighbours
