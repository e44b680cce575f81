#pragma once

// Music and effects volumes: the percentages the player sets and the settings file keeps,
// and the same on the mixer's scale 0..128 (percent * 128 / 100).
// The defaults set the mix: the music's own level is in its modules, and effects at 55 %
// stand a few dB above it without the two together reaching full scale.
constexpr int DEFAULT_MUSIC_PERCENT = 100;
constexpr int DEFAULT_SFX_PERCENT = 55;
extern int _mus_volume_100_;
extern int _sfx_volume_100_;
extern int _mus_volume_;
extern int _sfx_volume_;

// Sets the handheld's sound mixer device's PCM volume (percent, both channels); a handheld
// without the device keeps its own. Desktop builds never touch the device.
void setMixerDeviceVolume(int volume);
