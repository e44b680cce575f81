#include "audio/sound.h"

#include "../support/scratch_dir.h"
#include "data/winzda.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(Sound, StagesPlayTheirOwnMusicOthersTheTitles) {
    const struct {
        int level, music;
    } cases[] = {{1, 1}, {10, 10}, {5, 5}, {0, 0}, {-1, 0}, {11, 1}};
    for (auto c : cases)
        EXPECT_EQ(musicOfLevel(c.level), c.music) << c.level;
    EXPECT_STREQ(musix[musicOfLevel(10)], "10.tastyflowers");
    EXPECT_STREQ(musix[MUSIC_JINGLE], "y.jingle");
}

TEST(Sound, PercentToMixerVolumeTruncates) {
    const struct {
        int percent, mixer;
    } cases[] = {{100, 128}, {95, 121}, {50, 64}, {15, 19}, {5, 6}, {0, 0}};
    for (auto c : cases)
        EXPECT_EQ(mixerVolume(c.percent), c.mixer) << c.percent;
}

TEST(Sound, MissingMusicIsSilenceNotAnError) {
    ScratchDir dir;
    openArchives();
    EXPECT_EQ(loadMusic(MUSIC_TITLE), nullptr);
    stopMusic(nullptr);
    closeArchives();
}

TEST(SoundDeathTest, AMissingEffectIsFatalAndNamed) {
    ScratchDir dir;
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            openArchives();
            loadSFX();
        },
        testing::ExitedWithCode(1), "^Can't load sound file: klonk\n$");
}

} // namespace
