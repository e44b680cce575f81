#pragma once

#include "gfx/gfx_sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A software back buffer in the handheld's RGB565 (or 24-bit RGB) layout, with the
// named colours mapped, for tests that draw without a display.
class ScreenTest : public testing::Test {
  protected:
    void SetUp() override { makeScreen(16); }
    void TearDown() override {
        SDL_FreeSurface(screen);
        screen = nullptr;
    }

    static void makeScreen(int bits) {
        if (screen) SDL_FreeSurface(screen);
        screen = bits == 16
                     ? SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0)
                     : SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        gfxInitColors();
    }

    static Uint32 rgb(SDL_Surface *s, int r, int g, int b) {
        return SDL_MapRGB(s->format, Uint8(r), Uint8(g), Uint8(b));
    }

    static Uint32 pixel(SDL_Surface *s, int x, int y) {
        const Uint8 *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        switch (s->format->BytesPerPixel) {
        case 1: return *p;
        case 2: {
            Uint16 v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
        default: {
            Uint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
        }
    }

    static void setPixel(SDL_Surface *s, int x, int y, Uint32 value) { fillRect(s, x, y, 1, 1, value); }

    // Writes the pictures as NAME.bmp and packs them into data/gfx.zda of the current
    // folder with the real archive tool.
    static void packPictures(const std::vector<std::pair<std::string, SDL_Surface *>> &pictures) {
        std::string command = QUOBB_BUILD "/tools/zdapack create data/gfx.zda";
        for (const auto &[name, picture] : pictures) {
            ASSERT_EQ(SDL_SaveBMP(picture, (name + ".bmp").c_str()), 0);
            command += " " + name + ".bmp";
        }
        std::filesystem::create_directory("data");
        ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0);
    }
};
