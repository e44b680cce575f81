#include "audio/volume.h"

int _mus_volume_100_ = 100;
int _sfx_volume_100_ = 15;
int _mus_volume_ = 128;
int _sfx_volume_ = 19;
