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

namespace {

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

// The controls with settings lines; they lead the control table.
std::span<const Control> storedControls() {
    const auto all = controlTable();
    return all.first(static_cast<size_t>(std::ranges::count_if(all, &Control::stored)));
}

// The key and button of one control, each from the first line that gives a usable one (the
// search ends when both are found), else as they were. A key is a letter or a number; a
// number no key or pad button has, as a file from the handheld or an editor may hold, is
// passed over, so the keyboard and the pad always keep something that steers.
void readAssignment(const Control &c, const char *text, const char *end) {
    char keyPrefix[16], buttonPrefix[16];
    const int length = std::snprintf(keyPrefix, sizeof keyPrefix, "k_%s=", c.name);
    std::snprintf(buttonPrefix, sizeof buttonPrefix, "j_%s=", c.name);
    bool keyFound = false, buttonFound = false;
    for (long i = 0; i < end - text - length && !(keyFound && buttonFound); i++) {
        const char *at = text + i, *value = at + length;
        if (startsWith(at, end, keyPrefix)) {
            const int key = isLetter(*value) ? *value : readNumber(value, end);
            if (validKey(key)) {
                *c.key = key;
                keyFound = true;
            }
        } else if (startsWith(at, end, buttonPrefix)) {
            const int button = readNumber(value, end);
            if (validButton(button)) {
                *c.button = button;
                buttonFound = true;
            }
        }
    }
}

} // namespace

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
    for (const Control &c : storedControls())
        std::fprintf(file, "j_%s=%d\n", c.name, *c.button);
    // The keys follow the buttons so that they too survive to the next run.
    for (const Control &c : storedControls())
        dumpKey(c.name, *c.key, file);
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

    for (const Control &c : storedControls())
        readAssignment(c, text, end);

    // Bounded by the shortest name, "right", as the key and button search is.
    for (int i = 0; i < size - 9; i++)
        for (const VolumeLine &line : volumes)
            if (startsWith(text + i, end, line.prefix)) {
                int value = readNumber(text + i + std::strlen(line.prefix), end);
                *line.value = value < 0 || value > 100 ? 100 : value;
            }

    std::free(data);
    GPH_AdjustVolume(GPH_VOLUME_APPLY);
}
