/*
 * Checks how the per-user folder is derived from two strings and which of several candidate
 * folders is taken as the home of the archives.
 */
#include "data/paths.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(Paths, UserFilesFollowXdgDataHomeOnlyWhenAbsolute) {
    EXPECT_EQ(userFileDir("/tmp/xdg", "/home/p"), "/tmp/xdg/quobb3/");
    EXPECT_EQ(userFileDir(nullptr, "/home/p"), "/home/p/.local/share/quobb3/");
    EXPECT_EQ(userFileDir("", "/home/p"), "/home/p/.local/share/quobb3/");
    EXPECT_EQ(userFileDir("relative/xdg", "/home/p"), "/home/p/.local/share/quobb3/");
}

TEST(Paths, TheFirstFolderHoldingTheArchivesWins) {
    ScratchDir dir;
    for (const char *folder : {"a", "b", "c"})
        std::filesystem::create_directory(folder);
    for (const char *archive : {"b/maps.zda", "c/gfx.zda"})
        std::fclose(std::fopen(archive, "w"));
    // Folder b holds only maps.zda and is passed over, so gfx.zda decides; a missing folder is
    // skipped.
    EXPECT_EQ(firstArchiveDir({"missing", "a", "b", "c"}), "c");
    EXPECT_EQ(firstArchiveDir({"a", "b"}), "");
}

} // namespace
