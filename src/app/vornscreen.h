#pragma once

struct SDL_Surface;

// The logo screen: a wobbling picture, a logo sliding in from the right and a jingle.
// Once the logo rests it ends on a released start or jump, or when the jingle is over.
void vornInit();
void vornShutdown();
int vornUpdate();
void vornRender(SDL_Surface *surface);
