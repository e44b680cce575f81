/*
 * Builds ZDA archives byte by byte, installs them under data/ and loads entries back through the
 * public loader. An archive is a preamble (magic, count, header size), a table of fixed-size rows
 * and then the compressed data, and buildArchive can put a wrong value in nearly any of these
 * fields. Good archives check lookup, buffer ownership and reopening, while damaged ones must give
 * no data for the entry asked for. Content is scrambled before it is compressed, so loading has to
 * inflate first and unscramble second.
 */
#include "data/gp_zdaindex.h"
#include "data/winzda.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// One entry of a hand-made archive; the optional fields overwrite what a correct writer
// would record, to make damaged archives.
struct Entry {
    // The cases fill these in order: {"victim.bin", "x", {}, {}, 4000} spoils only the offset.
    std::string name;
    std::string content;
    std::optional<int32_t> usize = {}, csize = {}, offset = {};
    std::optional<std::string> stored = {}; // raw stored bytes instead of the compressed content
};

// Overrides for the preamble. The magic needs its explicit length of 4, since its last byte is a
// zero.
struct Layout {
    std::optional<int32_t> count = {}, headerSize = {};
    std::string magic = std::string("ZDA\0", 4);
};

std::string compressScrambled(std::string content) {
    auto *bytes = reinterpret_cast<unsigned char *>(content.data());
    // Scrambling works in place, which is why content is taken by value.
    gp_zda_scramble(bytes, content.size());
    uLongf size = compressBound(content.size());
    std::string out(size, '\0');
    // size goes in as the room available and comes back as the bytes used, so the string is
    // trimmed to it afterwards.
    compress(reinterpret_cast<unsigned char *>(out.data()), &size, bytes, content.size());
    out.resize(size);
    return out;
}

std::string le32(int32_t value) {
    std::string bytes(4, '\0');
    gp_zda_write32(reinterpret_cast<unsigned char *>(bytes.data()), value);
    return bytes;
}

std::string buildArchive(const std::vector<Entry> &entries, const Layout &layout = {}) {
    int32_t headerSize = GP_ZDA_PREAMBLE_SIZE + GP_ZDA_ENTRY_SIZE * static_cast<int32_t>(entries.size());
    std::string table, data;
    for (const Entry &entry : entries) {
        std::string stored = entry.stored.value_or(compressScrambled(entry.content));
        std::string name = entry.name;
        // Pads with zeros. A name as long as the field keeps no terminator, which the
        // unterminated-name cases rely on.
        name.resize(GP_ZDA_NAME_SIZE, '\0');
        // The offset is taken before this entry's bytes are appended and counts from the start of
        // the data area: after a first entry of 9 stored bytes, the second records 9.
        table += name + le32(entry.usize.value_or(static_cast<int32_t>(entry.content.size()))) +
                 le32(entry.csize.value_or(static_cast<int32_t>(stored.size()))) +
                 le32(entry.offset.value_or(static_cast<int32_t>(data.size())));
        data += stored;
    }
    return layout.magic + le32(layout.count.value_or(static_cast<int32_t>(entries.size()))) +
           le32(layout.headerSize.value_or(headerSize)) + table + data;
}

std::optional<std::string> load(int kind, const char *name, const char *extension) {
    // Starts at -1 so that a failed load is seen to set the size to 0 itself.
    int size = -1;
    unsigned char *data = loadZDAFile(kind, name, extension, &size);
    if (!data) {
        EXPECT_EQ(size, 0);
        return std::nullopt;
    }
    std::string content(reinterpret_cast<char *>(data), size);
    // The loader hands over a malloc'd buffer that the caller must free.
    std::free(data);
    return content;
}

class Archives : public testing::Test {
  protected:
    // Runs before the dir member is destroyed, so the archives are closed while their folder still
    // exists.
    void TearDown() override { closeArchives(); }
    void install(const char *archive, const std::string &bytes) {
        writeFile(std::string("data/") + archive + ".zda", bytes);
    }
    ScratchDir dir;
};

TEST_F(Archives, LooksUpByExactNameFirstMatchWinning) {
    install("gfx", buildArchive({{"font.bmp", "first"}, {"Font.bmp", "capital"}, {"font.bmp", "second"}}));
    openArchives();
    EXPECT_EQ(load(ZDA_GFX, "font", "bmp"), "first");
    EXPECT_EQ(load(ZDA_GFX, "Font", "bmp"), "capital");
    EXPECT_EQ(load(ZDA_GFX, "FONT", "bmp"), std::nullopt);
    EXPECT_EQ(load(ZDA_GFX, "font", "bm"), std::nullopt);
}

TEST_F(Archives, EveryLoadIsAFreshBufferAndTheSizeIsOptional) {
    // The length is given because the leading zero byte would otherwise end the string at once.
    const std::string content("\x00\xff stage bytes \x01", 16);
    install("maps", buildArchive({{"quobb300.bin", content}, {"x.bin", "1"}}));
    openArchives();
    unsigned char *first = loadZDAFile(ZDA_MAPS, "quobb300", "bin", nullptr);
    int size = 0;
    unsigned char *second = loadZDAFile(ZDA_MAPS, "quobb300", "bin", &size);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    ASSERT_EQ(size, static_cast<int>(content.size()));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(first), size), content);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(second), size), content);
    std::free(first);
    std::free(second);
    // A single byte survives the seed alone.
    EXPECT_EQ(load(ZDA_MAPS, "x", "bin"), "1");
}

TEST_F(Archives, ScrambleChainsEachByteToThePlainOneBefore) {
    // Each byte is XORed with the plain byte before it, so the repeated 0x42 becomes 0.
    // Unscrambling must run from first to last, as each step needs the plain byte just recovered.
    unsigned char bytes[] = {0x41, 0x42, 0x42};
    gp_zda_scramble(bytes, 3);
    EXPECT_EQ(bytes[0], 0x41 ^ GP_ZDA_SCRAMBLE_SEED);
    EXPECT_EQ(bytes[1], 0x41 ^ 0x42);
    EXPECT_EQ(bytes[2], 0);
    gp_zda_unscramble(bytes, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), 3), "ABB");
}

TEST_F(Archives, StreamShorterThanRecordedGivesShortContentLongerGivesNothing) {
    // The numbers are recorded sizes: 10 for a stream of 3 bytes, which loads as 3, and 5 for a
    // stream of 6, which would not fit and is refused.
    install("sound", buildArchive({{"short.wav", "abc", 10}, {"long.wav", "abcdef", 5}}));
    openArchives();
    EXPECT_EQ(load(ZDA_SOUND, "short", "wav"), "abc");
    EXPECT_EQ(load(ZDA_SOUND, "long", "wav"), std::nullopt);
}

TEST_F(Archives, MissingArchiveOnlyEmptiesItsOwnKind) {
    install("gfx", buildArchive({{"title.bmp", "picture"}}));
    openArchives();
    EXPECT_EQ(zda_full_header[ZDA_MUSIC], nullptr);
    EXPECT_EQ(load(ZDA_MUSIC, "title", "mod"), std::nullopt);
    EXPECT_EQ(load(ZDA_GFX, "title", "bmp"), "picture");
    EXPECT_EQ(loadZDAHeader(ZDA_GFX), 1); // already loaded
    // A kind outside the known archives gives no data and must not index past the arrays.
    EXPECT_EQ(load(7, "title", "bmp"), std::nullopt);
}

TEST_F(Archives, FileReopensAfterCloseID) {
    install("gfx", buildArchive({{"a.bmp", "pixels"}}));
    openArchives();
    // closeID gives up the open file but keeps the header, so the next load can reopen it.
    // closeZDA drops the header as well, and without it nothing is found.
    closeID(ZDA_GFX);
    EXPECT_EQ(load(ZDA_GFX, "a", "bmp"), "pixels");
    closeZDA(ZDA_GFX);
    EXPECT_EQ(load(ZDA_GFX, "a", "bmp"), std::nullopt); // header gone: not retried
}

struct DamageCase {
    const char *what;
    std::vector<Entry> entries;
    Layout layout = {};
};

class DamagedArchive : public Archives, public testing::WithParamInterface<DamageCase> {};

// Only the load is checked, because opening may either reject the archive or leave the damage to
// be found at the entry. The load helper also insists on a size of 0.
TEST_P(DamagedArchive, YieldsNoDataForTheVictim) {
    const DamageCase &c = GetParam();
    install("maps", buildArchive(c.entries, c.layout));
    openArchives();
    EXPECT_EQ(load(ZDA_MAPS, "victim", "bin"), std::nullopt);
}

std::string zlibOf(const std::string &text) {
    return compressScrambled(text);
}

const std::string garbledStream = [] {
    std::string s = zlibOf("some content that compresses into a stream");
    // Changes one byte in the middle and leaves the length alone, so inflating has to notice it.
    // The case using this repeats the same text, which keeps the recorded size right.
    s[s.size() / 2] ^= 0x55;
    return s;
}();

// With a 40-byte name a row takes 52 bytes, so a header size of 64 is the 12-byte preamble plus
// one row, and the victim in the second row falls outside it. The last case has no entry called
// victim.bin: it shows that a name without a terminator does not upset the search.
INSTANTIATE_TEST_SUITE_P(
    Archives, DamagedArchive,
    testing::Values(
        DamageCase{"wrong magic", {{"victim.bin", "x"}}, {.magic = std::string("ZDB\0", 4)}},
        DamageCase{"no entries", {{"victim.bin", "x"}}, {.count = 0}},
        DamageCase{"negative count", {{"victim.bin", "x"}}, {.count = -1}},
        DamageCase{
            "header smaller than its table", {{"a.bin", "a"}, {"victim.bin", "x"}}, {.headerSize = 64}},
        DamageCase{"header larger than the file", {{"victim.bin", "x"}}, {.headerSize = 1 << 30}},
        DamageCase{"count beyond the table", {{"victim.bin", "x"}}, {.count = 1000}},
        DamageCase{"data beyond the end of the file", {{"victim.bin", "x", {}, {}, 4000}}},
        DamageCase{"compressed size beyond the file", {{"victim.bin", "x", {}, 100000}}},
        DamageCase{"offset with the top bit", {{"victim.bin", "x", {}, {}, INT32_MIN}}},
        DamageCase{"zero sizes", {{"victim.bin", "x", 0}}},
        DamageCase{"uncompressed size with the top bit", {{"victim.bin", "x", -5}}},
        DamageCase{"uncompressed size no stream can reach", {{"victim.bin", "x", 0x7fffffff}}},
        DamageCase{"truncated stream",
                   {{"victim.bin", "hello hello", {}, {}, {}, zlibOf("hello hello").substr(0, 6)}}},
        DamageCase{"garbled stream",
                   {{"victim.bin", "some content that compresses into a stream", {}, {}, {}, garbledStream}}},
        DamageCase{"name without terminator", {{std::string(40, 'v'), "x"}}}),
    [](const testing::TestParamInfo<DamageCase> &test) {
        // GoogleTest allows only letters, digits and underscores here, so "wrong magic" becomes
        // "wrong_magic". Descriptions must stay distinct after this change.
        std::string name;
        for (char ch : std::string(test.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ArchiveLookup, UnterminatedNameNeverMatchesItsPrefix) {
    // The name field runs straight into the size fields; a 39-character query must not
    // compare past the field and call that a match.
    std::string archive = buildArchive({{std::string(40, 'v'), "x"}});
    const auto *header = reinterpret_cast<const unsigned char *>(archive.data());
    EXPECT_EQ(gp_zda_count(header), 1);
    EXPECT_EQ(gp_zda_usize(header, std::string(39, 'v').c_str()), 0);
    EXPECT_EQ(gp_zda_entryname(gp_zda_entry(header, 0)), nullptr);
    // A null header gives 0, which is also the offset of an archive's first entry, so the offset
    // alone does not tell whether a name was found.
    EXPECT_EQ(gp_zda_offset(nullptr, "a"), 0);
}

} // namespace
