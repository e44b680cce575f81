#pragma once

struct SDL_Surface;

// "This game is hard": ends on a released jump or up.
void warningInit();
void warningShutdown();
int warningUpdate();
void warningRender(SDL_Surface *surface);
