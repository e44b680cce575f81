#include "game/hsentry.h"

#include "app/fpshelper.h"
#include "app/i18n.h"
#include "app/trace.h"
#include "game/gamestate.h"
#include "game/run.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/scene.h"
#include "input/keyhelper.h"

#include <cstring>

namespace {

constexpr int REPEAT_FRAMES = 10; // a held arrow repeats every 11 frames
constexpr int WAIT_POLL_MS = 100;
constexpr char UNREACHED = '.';
constexpr char BLANK = ' ';
constexpr char CURSOR = '-';

// The letters cycle A..Z, blank, A going up and the reverse going down.
char nextLetter(char c) {
    if (c == 'Z') return BLANK;
    if (c == BLANK) return 'A';
    return static_cast<char>(c + 1);
}

char previousLetter(char c) {
    if (c == 'A') return BLANK;
    if (c == BLANK) return 'Z';
    return static_cast<char>(c - 1);
}

void drawEntry(const NameEntry &entry, Figure *figure) {
    drawScreen(STILL_FRAME, figure, 0);
    if (!skipFrame) {
        darken();
        drawTextCenterAt(screen, getText(TEXT_ENTER_NAME), 96, fontbig);
        drawTextCenterAt(screen, entry.name, 136, fontbig);
        drawTextCenterAt(screen, entry.cursor, 148, fontbig);
        flipScreen();
    }
    controlFPS();
}

} // namespace

void startNameEntry(NameEntry *entry) {
    std::memcpy(entry->name, "A.......", sizeof entry->name);
    std::memcpy(entry->cursor, "-       ", sizeof entry->cursor);
    entry->pos = 0;
    entry->delay = 0;
}

bool editName(NameEntry *entry, int held) {
    char &c = entry->name[entry->pos];
    if (held & CTRL_DOWN) {
        c = previousLetter(c);
    } else if (held & CTRL_UP) {
        c = nextLetter(c);
    } else if ((held & CTRL_LEFT) && entry->pos > 0) {
        entry->cursor[entry->pos] = BLANK;
        entry->pos--;
        entry->cursor[entry->pos] = CURSOR;
    } else if (held & (CTRL_RIGHT | CTRL_JUMP | CTRL_PAUSE)) {
        entry->cursor[entry->pos] = BLANK;
        entry->pos++;
        if (entry->pos == HISCORE_NAME_LENGTH) return true;
        entry->cursor[entry->pos] = CURSOR;
        if (entry->name[entry->pos] == UNREACHED) entry->name[entry->pos] = 'A';
    } else {
        return false; // nothing to do: read again next frame
    }
    entry->delay = REPEAT_FRAMES;
    return false;
}

void cutName(NameEntry *entry) {
    if (entry->pos < HISCORE_NAME_LENGTH) entry->name[entry->pos + 1] = 0;
}

int checkHiscore(Figure *figure) {
    hsRank = -1;
    if (hiscores[HISCORE_COUNT - 1].score >= score) {
        trace("hiscore none %d", score);
        return -1;
    }
    NameEntry entry;
    startNameEntry(&entry);
    initFPS();

    // Start ends the entry once it is let go, and Escape at once. A closed window ends it too,
    // with the name as it stands, so an entry is never lost and the game never waits on a
    // window that is gone.
    while (!space && !done && lastKeyTyped != CTRL_ESCAPE) {
        if (entry.delay > 0) {
            entry.delay--;
        } else {
            checkKey(0, 0);
            if (editName(&entry, lastKey)) break; // past the last character: complete
        }
        drawEntry(entry, figure);
    }
    while (space && !done) {
        checkKey(0, 0);
        gp2x_timer_delay(WAIT_POLL_MS);
    }
    lastKeyTyped = 0; // an Escape that ended the entry answers nothing after it
    cutName(&entry);
    const int rank = saveHiscores(score, entry.name);
    trace("hiscore rank %d name %s score %d", rank, entry.name, score);
    return rank;
}
