#include "input/config.h"

#include "audio/volume.h"
#include "data/atomicwrite.h"
#include "data/binfile.h"
#include "data/filename.h"
#include "input/controls.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

const char *const params[PARAM_COUNT] = {"jump", "pause", "start", "up", "down", "left", "right"};

namespace {

int *const buttons[PARAM_COUNT] = {&JUMP_BUTTON, &PAUSE_BUTTON, &START_BUTTON, &UP_BUTTON,
                                   &DOWN_BUTTON, &LEFT_BUTTON,  &RIGHT_BUTTON};
int *const keys[PARAM_COUNT] = {&JUMP_KEY, &PAUSE_KEY, &START_KEY, &UP_KEY, &DOWN_KEY, &LEFT_KEY, &RIGHT_KEY};

struct VolumeLine {
    const char *prefix;
    int *value;
};
const VolumeLine volumes[] = {
    {"mus_volume=", &_mus_volume_100_},
    {"sfx_volume=", &_sfx_volume_100_},
    {"gph_volume=", &_gph_volume},
};

constexpr int CONFIG_READ_LIMIT = 64 * 1024;

const char *configPath() {
    return filename(nullptr, "quobb3", "cfg");
}

// The file is not zero-terminated: every look stays below end.
bool startsWith(const char *at, const char *end, const char *prefix) {
    size_t length = std::strlen(prefix);
    return static_cast<size_t>(end - at) >= length && std::memcmp(at, prefix, length) == 0;
}

// Reads a decimal number the way atoi does (leading blanks, a sign, digits up to the first
// other character; none gives 0), ending at the end of the file and saturating on overflow.
int readNumber(const char *at, const char *end) {
    while (at < end && (*at == ' ' || (*at >= '\t' && *at <= '\r')))
        at++;
    bool negative = false;
    if (at < end && (*at == '-' || *at == '+')) negative = *at++ == '-';
    long long value = 0;
    for (; at < end && *at >= '0' && *at <= '9'; at++)
        value = std::min(value * 10 + (*at - '0'), 1LL << 32);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool isLetter(int key) {
    return key >= 'a' && key <= 'z';
}

} // namespace

int keyID(int key) {
    return key;
}

void dumpKey(const char *name, int key, FILE *file) {
    if (isLetter(key))
        std::fprintf(file, "k_%s=%c\n", name, key);
    else
        std::fprintf(file, "k_%s=%d\n", name, key);
}

void dumpConfig() {
    char *text = nullptr;
    size_t length = 0;
    FILE *file = open_memstream(&text, &length);
    if (!file) return;
    for (const VolumeLine &line : volumes)
        std::fprintf(file, "%s%d\n", line.prefix, *line.value);
    for (int p = 0; p < PARAM_COUNT; p++)
        std::fprintf(file, "j_%s=%d\n", params[p], *buttons[p]);
    // The keys follow the buttons so that they too survive to the next run.
    for (int p = 0; p < PARAM_COUNT; p++)
        dumpKey(params[p], keyID(*keys[p]), file);
    if (std::fclose(file) == 0) atomicWrite(configPath(), text, length);
    std::free(text);
}

void loadConfig() {
    removeStaleTemporary(configPath());
    int size = 0;
    // Far above any real settings file; the rest of a huge one is ignored as unknown lines are.
    unsigned char *data = loadBINFileHead(configPath(), CONFIG_READ_LIMIT, &size);
    if (!data) return;
    const char *text = reinterpret_cast<const char *>(data);
    const char *end = text + size;

    int keyValue[PARAM_COUNT], buttonValue[PARAM_COUNT];
    for (int p = 0; p < PARAM_COUNT; p++) {
        keyValue[p] = buttonValue[p] = -1;
        char keyPrefix[16], buttonPrefix[16];
        int length = std::snprintf(keyPrefix, sizeof keyPrefix, "k_%s=", params[p]);
        std::snprintf(buttonPrefix, sizeof buttonPrefix, "j_%s=", params[p]);
        for (int i = 0; i < size - length && (keyValue[p] < 0 || buttonValue[p] < 0); i++) {
            const char *value = text + i + length;
            if (startsWith(text + i, end, keyPrefix))
                keyValue[p] = isLetter(*value) ? *value : readNumber(value, end);
            else if (startsWith(text + i, end, buttonPrefix))
                buttonValue[p] = readNumber(value, end);
        }
    }

    // Bounded by the shortest name, "right", as the key and button search is.
    for (int i = 0; i < size - 9; i++)
        for (const VolumeLine &line : volumes)
            if (startsWith(text + i, end, line.prefix)) {
                int value = readNumber(text + i + std::strlen(line.prefix), end);
                *line.value = value < 0 || value > 100 ? 100 : value;
            }

    for (int p = 0; p < PARAM_COUNT; p++) {
        *keys[p] = keyValue[p];
        if (buttonValue[p] >= 0) *buttons[p] = buttonValue[p];
    }
    std::free(data);
    GPH_AdjustVolume(GPH_VOLUME_APPLY);
}
