/*
 * Renders a module by letting SDL_mixer play it on SDL's disk driver while a post-mix callback
 * copies the mixed buffers into memory. renderModule publishes its Rendering through the shared
 * capture record, starts the music and waits for the callback to raise the full flag. Because that
 * record is shared, only one rendering can run at a time. wavFile then turns the finished samples
 * into a WAV file's bytes.
 */
#include "modrender.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace mod {

namespace {

// The mixer's callbacks take no user data, so the one rendering in progress lives here.
struct Capture {
    Rendering *rendering = nullptr;
    long wanted = 0;
    // Set by the callback on the audio thread and polled by renderModule, hence atomic. Once it is
    // true, collect leaves the samples alone.
    std::atomic<bool> full{false};
};
Capture capture;

void collect(void *, Uint8 *stream, int length) {
    if (capture.full) return;
    std::vector<int16_t> &out = capture.rendering->samples;
    const size_t had = out.size();
    out.resize(had + size_t(length / 2));
    std::memcpy(out.data() + had, stream, size_t(length / 2) * 2);
    const long finishedAt = capture.rendering->finishedAt;
    // Half a second is 11025 frames, so music that ends at frame 1000 is captured up to at least
    // frame 12025.
    if (finishedAt >= 0 && capture.rendering->frames() >= finishedAt + RENDER_RATE / 2)
        capture.full = true; // the rest would only be silence
    else if (capture.rendering->frames() >= capture.wanted) {
        out.resize(size_t(capture.wanted) * 2);
        capture.full = true;
    }
}

void finished() {
    if (capture.rendering->finishedAt < 0) capture.rendering->finishedAt = capture.rendering->frames();
}

// Sets an environment variable for the life of the object.
class EnvironmentOverride {
  public:
    EnvironmentOverride(const char *variable, const char *value) : name(variable) {
        if (const char *old = std::getenv(variable)) previous = old;
        setenv(variable, value, 1);
    }
    ~EnvironmentOverride() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

  private:
    const char *name;
    // Empty when the variable was not set, so the destructor can tell that from a variable set to
    // an empty string. It is a copy because setenv may invalidate what getenv returned.
    std::optional<std::string> previous;
};

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

std::optional<Rendering> renderModule(const std::vector<uint8_t> &bytes, double seconds, int loops,
                                      std::string &error) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        error = "audio is already open";
        return std::nullopt;
    }
    // The disk driver with no delay mixes as fast as it can; its file is thrown away.
    // The caller's settings come back afterwards, so later audio opens as it would have.
    const EnvironmentOverride driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", "/dev/null"),
        delay("SDL_DISKAUDIODELAY", "0");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    if (Mix_OpenAudio(RENDER_RATE, AUDIO_S16LSB, 2, 512) < 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    Rendering rendering;
    std::optional<Rendering> result;
    SDL_RWops *stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Music *music = stream ? Mix_LoadMUS_RW(stream) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!music) {
        error = Mix_GetError();
    } else {
        rendering.samples.reserve(size_t(seconds * RENDER_RATE) * 2 + 4096);
        // With the audio locked no buffer is mixed until the hooks and the music are both in
        // place, so the capture starts with the music.
        SDL_LockAudio();
        capture.rendering = &rendering;
        capture.wanted = long(seconds * RENDER_RATE);
        capture.full = false;
        Mix_SetPostMix(collect, nullptr);
        Mix_HookMusicFinished(finished);
        Mix_VolumeMusic(MIX_MAX_VOLUME);
        Mix_PlayMusic(music, loops);
        SDL_UnlockAudio();
        while (!capture.full)
            SDL_Delay(1);
        // The hooks come off before the music is halted, so the halt cannot pass for a natural end
        // and no callback touches the samples while they are moved out.
        SDL_LockAudio();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HookMusicFinished(nullptr);
        SDL_UnlockAudio();
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        result = std::move(rendering);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
}

std::vector<uint8_t> wavFile(const Rendering &rendering) {
    const uint32_t dataBytes = uint32_t(rendering.samples.size() * 2);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 gives 36.
    put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        out.push_back(uint8_t(c));
    put32(out, 16);
    put32(out, 1 | (2 << 16)); // PCM, two channels
    put32(out, RENDER_RATE);
    put32(out, RENDER_RATE * 4);
    put32(out, 4 | (16 << 16)); // 4 bytes a frame, 16 bits a sample
    for (char c : std::string("data"))
        out.push_back(uint8_t(c));
    put32(out, dataBytes);
    for (int16_t s : rendering.samples) {
        out.push_back(uint8_t(s));
        out.push_back(uint8_t(uint16_t(s) >> 8));
    }
    return out;
}

} // namespace mod
