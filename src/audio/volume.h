#pragma once

// Music and effects volumes: the percentages the player sets and the settings file keeps,
// and the same on the mixer's scale 0..128 (percent * 128 / 100).
extern int _mus_volume_100_;
extern int _sfx_volume_100_;
extern int _mus_volume_;
extern int _sfx_volume_;

// Sets the handheld's sound mixer device's PCM volume (percent, both channels); a handheld
// without the device keeps its own. Desktop builds never touch the device.
void setMixerDeviceVolume(int volume);
