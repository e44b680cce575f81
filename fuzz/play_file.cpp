// An input file from outside, as -play reads and plays it: every poll it yields reaches the
// controls, waits for release end, and a recording of the session replays the same polls.
// A file with a line the reader refuses is its answer (a fatal message), so only readable
// files are played.
#include "app/fpshelper.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"

#include "support/scratch.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long MOST_POLLS = 20000; // longer files would only slow the fuzzer down

// The polls the file asks for, or -1 when a line is refused.
long pollsOf(const std::string &text) {
    std::istringstream lines(text);
    std::string line, problem;
    long polls = 0;
    while (std::getline(lines, line)) {
        InputRecord record;
        int count = 0;
        if (!parseInputLine(line, record, count, problem)) return -1;
        polls += count;
    }
    return polls;
}

std::vector<InputRecord> play(const char *path, long polls) {
    inputPlay(path);
    std::vector<InputRecord> seen;
    done = DONE = 0;
    for (long i = 0; i <= polls; i++) {
        checkKey(1, 1);
        seen.push_back(lastInput());
        if (lastKeyTyped == CTRL_SELECT) {
            waitKeyUp(); // ends once the file is over at the latest
            seen.push_back(lastInput());
        }
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const long polls = pollsOf(text);
    if (polls < 0 || polls > MOST_POLLS) return 0;
    ScratchFolder folder;
    gp2x_timer_fast(true);
    writeWholeFile("input.txt", data, size);
    inputRecord("again.txt", FIXED_SEED); // a file it cannot write would end the run
    const std::vector<InputRecord> first = play("input.txt", polls);
    inputClose();
    if (play("again.txt", polls) != first) __builtin_trap(); // the recording replays the session
    inputLive();
    unlink("input.txt");
    unlink("again.txt");
    return 0;
}
