/*
 * Checks how the folder for user files is derived from two environment-style paths, and how the
 * game's data folder is picked from a list by looking for its four archives.
 */
#include "data/paths.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Null, empty and relative values all fall back to .local/share under the home folder.
TEST(Paths, UserFilesFollowXdgDataHomeOnlyWhenAbsolute) {
    EXPECT_EQ(userFileDir("/tmp/xdg", "/home/p"), "/tmp/xdg/quobb3/");
    EXPECT_EQ(userFileDir(nullptr, "/home/p"), "/home/p/.local/share/quobb3/");
    EXPECT_EQ(userFileDir("", "/home/p"), "/home/p/.local/share/quobb3/");
    EXPECT_EQ(userFileDir("relative/xdg", "/home/p"), "/home/p/.local/share/quobb3/");
}

TEST(Paths, TheFirstFolderHoldingAllFourArchivesWins) {
    ScratchDir dir;
    // "gfx" lacks the stages, "maps" has nothing else; "full" and "later" are complete.
    for (const char *archive : {"gfx/gfx.zda", "gfx/music.zda", "gfx/sound.zda", "maps/maps.zda",
                                "full/gfx.zda", "full/maps.zda", "full/music.zda", "full/sound.zda",
                                "later/gfx.zda", "later/maps.zda", "later/music.zda", "later/sound.zda"})
        writeFile(archive, "");
    // "later" is complete too, so list order decides. With no complete folder the result is an
    // empty string, not the best partial match.
    EXPECT_EQ(firstArchiveDir({"missing", "gfx", "maps", "full", "later"}), "full");
    EXPECT_EQ(firstArchiveDir({"missing", "gfx", "maps"}), "");
    EXPECT_EQ(missingArchives("gfx"), (std::vector<std::string>{"maps.zda"}));
    EXPECT_EQ(missingArchives("maps"), (std::vector<std::string>{"gfx.zda", "music.zda", "sound.zda"}));
    // A folder that does not exist counts as lacking all four instead of raising an error.
    EXPECT_EQ(missingArchives("missing").size(), 4u);
    EXPECT_TRUE(missingArchives("full").empty());
}

} // namespace
