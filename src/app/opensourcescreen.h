#pragma once

struct SDL_Surface;

// The notice of the libraries used: ends on a released jump or up.
void opensourceInit();
void opensourceShutdown();
int opensourceUpdate();
void opensourceRender(SDL_Surface *surface);
