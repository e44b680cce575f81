/*
 * Checks that frames are written as numbered BMP files and that a failed write ends the program.
 * frameDumpStart sets the folder, and dumpFrame then writes the back buffer and, if one is passed,
 * the display, under names built from fpsFrameCount. The folder setting outlives a test, so the
 * fixture clears it in its tear-down.
 */
#include "gfx/framedump.h"

#include "../support/scratch_dir.h"
#include "app/fpshelper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class FrameDump : public testing::Test {
  protected:
    void SetUp() override {
        frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    }
    void TearDown() override {
        frameDumpStart("", FrameChoice{}); // no dumps for the tests after
        SDL_FreeSurface(frame);
    }
    // Rebuilds the expected file name from the current frame counter, as in frame-000012.bmp for
    // 12, so it matches only while the counter has not moved since the dump.
    static std::string name(const char *kind) {
        char text[32];
        std::snprintf(text, sizeof text, "%s-%06u.bmp", kind, unsigned(fpsFrameCount));
        return text;
    }
    SDL_Surface *frame = nullptr;
};

TEST_F(FrameDump, WritesTheBackBufferAndTheDisplay) {
    ScratchDir dir;
    std::filesystem::create_directory("frames");
    // Three times the size of the frame, so the width of each file read back tells which surface
    // went into it.
    SDL_Surface *display = SDL_CreateRGBSurface(SDL_SWSURFACE, 960, 720, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    frameDumpStart("frames", FrameChoice{});
    dumpFrame(frame, display);
    SDL_FreeSurface(display);
    for (auto [kind, w] : {std::pair{"frame", 320}, {"display", 960}}) {
        SDL_Surface *written = SDL_LoadBMP(("frames/" + name(kind)).c_str());
        ASSERT_NE(written, nullptr) << kind;
        EXPECT_EQ(written->w, w);
        SDL_FreeSurface(written);
    }
}

using FrameDumpDeathTest = FrameDump;

// A folder gone since the start, or a full disk (a frame file that is /dev/full): one line
// naming the file, exit status 1, and no cut file left behind.
TEST_F(FrameDumpDeathTest, AFrameThatCannotBeWrittenEndsTheGameNamingTheFile) {
    ScratchDir dir;
    std::filesystem::create_directory("full");
    // Opening /dev/full succeeds but writing to it fails, which brings out the error after the
    // file exists.
    std::filesystem::create_symlink("/dev/full", "full/" + name("frame"));
    const struct {
        const char *dir, *reason;
    } cases[] = {{"gone", "No such file or directory"}, {"full", "No space left on device"}};
    for (const auto &c : cases) {
        const std::string path = std::string(c.dir) + "/" + name("frame");
        // The block runs in a child process, whose standard error is matched. The dup2 sends
        // standard output there too, so a message on either stream is seen, and the parent's
        // streams stay as they were.
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                frameDumpStart(c.dir, FrameChoice{});
                dumpFrame(frame, nullptr);
            },
            testing::ExitedWithCode(1), "^Unable to write " + path + ": " + c.reason + "\n$");
    }
    // symlink_status looks at the link itself; following it would find /dev/full, which exists
    // whether or not the link was removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("full/" + name("frame"))));
}

} // namespace
