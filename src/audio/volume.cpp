#include "audio/volume.h"

#include "audio/sound.h"

#if defined(QUOBB_HANDHELD)
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

int _mus_volume_100_ = DEFAULT_MUSIC_PERCENT;
int _sfx_volume_100_ = DEFAULT_SFX_PERCENT;
int _mus_volume_ = mixerVolume(DEFAULT_MUSIC_PERCENT);
int _sfx_volume_ = mixerVolume(DEFAULT_SFX_PERCENT);

#if defined(QUOBB_HANDHELD)

namespace {

// The OSS mixer's "write PCM volume" request; its argument holds the left channel in the
// low byte and the right one in the next.
constexpr unsigned long MIXER_WRITE_PCM = 0xC0044D04;

} // namespace

void setMixerDeviceVolume(int volume) {
    int fd = open("/dev/mixer", O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    int stereo = volume + 256 * volume;
    ioctl(fd, MIXER_WRITE_PCM, &stereo);
    close(fd);
}

#else

// A desktop's sound card belongs to its user: the volume buttons only change the value.
void setMixerDeviceVolume(int) {}

#endif
