/*
 * Tests the file helpers on real files in a scratch folder: building a path, replacing a file as a
 * whole, and loading one into memory. atomicWrite writes to a file named like the target plus
 * ".tmp" and then puts it in the target's place, so several tests put something in the way under
 * that name.
 */
#include "data/atomicwrite.h"
#include "data/binfile.h"
#include "data/filename.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Filename, BuildsPathsBelowTheCurrentDirectory) {
    EXPECT_STREQ(filename(nullptr, "savegame", "dat"), "./savegame.dat");
    EXPECT_STREQ(filename("x", "savegame", "dat"), "./x/savegame.dat");
    // The result is the shared fname_buf, so the next call overwrites it; copy a path that has to
    // last.
    EXPECT_EQ(filename(nullptr, "quobb3", "cfg"), fname_buf);
}

TEST(AtomicWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
    ScratchDir dir;
    writeFile("table.dat", "old contents, longer than the new ones");
    ASSERT_TRUE(atomicWrite("./table.dat", "new", 3));
    EXPECT_EQ(readFile("table.dat"), "new");
    EXPECT_FALSE(std::filesystem::exists("table.dat.tmp"));
}

TEST(AtomicWrite, FailureKeepsTheOldFile) {
    ScratchDir dir;
    writeFile("table.dat", "precious");
    // A directory in the temporary's place makes the write fail half-way.
    std::filesystem::create_directory("table.dat.tmp");
    EXPECT_FALSE(atomicWrite("./table.dat", "lost", 4));
    EXPECT_EQ(readFile("table.dat"), "precious");
    EXPECT_FALSE(atomicWrite("./no/such/folder/table.dat", "x", 1));
}

TEST(AtomicWrite, DoesNotFollowALinkPlantedAsTheTemporary) {
    ScratchDir dir;
    writeFile("victim", "untouched");
    // Opening the temporary through this link would overwrite victim, so the link itself has to go
    // first.
    std::filesystem::create_symlink("victim", "table.dat.tmp");
    ASSERT_TRUE(atomicWrite("./table.dat", "data", 4));
    EXPECT_EQ(readFile("victim"), "untouched");
    EXPECT_EQ(readFile("table.dat"), "data");
}

// Moving the new file onto table.dat itself would replace the link and leave kept/table.dat old.
// The chain has to be followed to its end, and the temporary must not be left behind there.
TEST(AtomicWrite, WritesWhereALinkPointsAndKeepsTheLink) {
    ScratchDir dir;
    std::filesystem::create_directory("kept");
    writeFile("kept/table.dat", "old");
    std::filesystem::create_symlink("kept/table.dat", "link1");
    std::filesystem::create_symlink("link1", "table.dat");              // a chain, relative
    // Read from the link's own folder this is kept/none.dat; read from the current directory it
    // would lie outside the scratch folder. The target does not exist yet and the write creates
    // it.
    std::filesystem::create_symlink("../kept/none.dat", "kept/dangle"); // relative to its folder
    ASSERT_TRUE(atomicWrite("./table.dat", "new", 3));
    ASSERT_TRUE(atomicWrite("kept/dangle", "made", 4));
    EXPECT_TRUE(std::filesystem::is_symlink("table.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink("link1"));
    EXPECT_EQ(readFile("kept/table.dat"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink("kept/dangle"));
    EXPECT_EQ(readFile("kept/none.dat"), "made");
    EXPECT_FALSE(std::filesystem::exists("kept/table.dat.tmp"));
}

TEST(LoadBINFile, ReadsWholeFilesAndRefusesEmptyOrMissingOnes) {
    ScratchDir dir;
    // The length is given because the bytes hold a zero, at which a plain literal would end.
    writeFile("stage.bin", std::string("\x01\x00\x02", 3));
    writeFile("empty.bin", "");
    int size = 0;
    unsigned char *data = loadBINFile("stage.bin", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(data), size), std::string("\x01\x00\x02", 3));
    std::free(data);
    data = loadBINFile("stage.bin", nullptr);
    EXPECT_NE(data, nullptr);
    std::free(data);
    // A marker value: a failed load must leave the size alone.
    size = 42;
    EXPECT_EQ(loadBINFile("empty.bin", &size), nullptr);
    EXPECT_EQ(loadBINFile("missing.bin", &size), nullptr);
    EXPECT_EQ(size, 42);

    // Only the head of a file, when that is all a reader wants.
    data = loadBINFileHead("stage.bin", 2, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(data), size), std::string("\x01\x00", 2));
    std::free(data);
    data = loadBINFileHead("stage.bin", 10, &size);
    // The limit is an upper bound, so a 3-byte file gives 3 bytes, not 10.
    EXPECT_EQ(size, 3);
    std::free(data);
}

} // namespace
