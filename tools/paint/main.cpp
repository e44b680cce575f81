// paint: draws a picture from its description (see script.h) into a 24-bit BMP.
//
//   paint DESCRIPTION OUT.bmp

#include "script.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: paint DESCRIPTION OUT.bmp\n");
        return 2;
    }
    try {
        art::writeBmp(paintPicture(argv[1]).picture, argv[2]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "paint: %s\n", e.what());
        return 1;
    }
    return 0;
}
