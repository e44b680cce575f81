/* The floor of a paced 640x480 game on this display: a bare SDL program that opens the
   display in its own format, changes a few pixels of each frame, presents it, and sleeps
   to the next of 60 frames a second. Runs for the number of seconds given (default 30). */
#include <SDL.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char **argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 30;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
    const int bits = SDL_VideoModeOK(640, 480, 32, SDL_DOUBLEBUF | SDL_HWSURFACE);
    SDL_Surface *shown = SDL_SetVideoMode(640, 480, bits, SDL_DOUBLEBUF | SDL_HWSURFACE);
    if (!shown) return 1;
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int frame = 0; frame < seconds * 60; frame++) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_Rect spot = {(Sint16)(frame % 600), 100, 40, 40};
        SDL_FillRect(shown, &spot, SDL_MapRGB(shown->format, (Uint8)frame, 128, 255));
        SDL_Flip(shown);
        next.tv_nsec += 1000000000L / 60;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            next.tv_sec++;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    }
    SDL_Quit();
    return 0;
}
