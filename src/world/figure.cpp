#include "world/figure.h"
#include "world/worldstate.h"

#include "app/i18n.h"
#include "app/trace.h"
#include "audio/sound.h"
#include "game/gamestate.h"
#include "world/actors.h"
#include "world/anims.h"
#include "world/defines.h"
#include "world/loader.h"
#include "world/map.h"
#include "world/pickups.h"

int &last_right = worldNumbers.last_right;
int &last_left = worldNumbers.last_left;
int &pushForce = worldNumbers.pushForce;

namespace {

bool outside(int x) {
    return x < 0 || x >= TILE_SIZE * mapLength;
}

// Every way to die: the message shown and the word left in the -trace log.
struct DeathCause {
    int text;
    const char *word;
};
constexpr DeathCause death_causes[] = {
    {TEXT_IMPALED, "spikes"},
    {TEXT_FELL, "fell"},
    {TEXT_SMASHED, "smashed"},
    {TEXT_BLOWN_UP, "blown-up"},
    {TEXT_STABBED_BY_MASKY, "masky"},
    {TEXT_STOPPED_BY_BEETLE, "beetle"},
    {TEXT_HIT_BY_WINGEDEYE, "wingedeye"},
    {TEXT_EATEN_BY_ACIDFISH, "acidfish"},
    {TEXT_KILLED_BY_SKULL, "skull"},
    {TEXT_SUICIDE, "suicide"},
    {TEXT_TIME_UP, "time-up"},
    {TEXT_DROWNED, "drowned"},
};

const char *deathCause(int text) {
    for (const DeathCause &cause : death_causes)
        if (cause.text == text) return cause.word;
    return "unknown";
}

void showMessage(int text) {
    const char *message = getText(text);
    setMessage(message ? message : ""); // languages without the text hold null
}

// Starts an animation at the cell holding (x, y); whether a new slot was taken.
bool startAnimAtCell(int x, int y, int kind) {
    return startAnim(tileFloor(x), tileFloor(y), kind) == 1;
}

void dyingMotion(Figure *f) {
    f->y += f->vy / 4;
    f->x -= 1;
    if (f->deathAnim == 0) {
        f->vy += 1;
        if (f->y > GONE_Y) f->alive = 0;
    }
}

// Pushing towards dir (+1 right, -1 left) against a wall: only a figure standing on the
// grid in front of a block with room behind it builds up force.
void tryPush(Figure *f, int dir) {
    const int blockX = f->x + dir * TILE_SIZE;
    const bool canPush = f->x % TILE_SIZE == 0 && f->y % TILE_SIZE == 0 &&
                         isSolidPos(f->x, f->y + TILE_SIZE) && isPushPos(blockX, f->y) &&
                         !isSolidPos(f->x + dir * 2 * TILE_SIZE, f->y);
    if (!canPush) {
        pushForce = 0;
        return;
    }
    if (++pushForce < PUSH_FRAMES) return;
    if (startAnim(blockX, f->y, dir > 0 ? ANIM_SLIDE_RIGHT : ANIM_SLIDE_LEFT) == 1) playSFX(SFX_KLACK);
    pushForce = 0;
}

void moveRight(Figure *f, int right, int speed) {
    if (!right && !(last_right == 1 && f->x % 8 != 0)) {
        last_right = 0;
        return;
    }
    last_right = 1;
    if (!isSolidPos(f->x + TILE_SIZE, f->y + 1) && !isSolidPos(f->x + TILE_SIZE, f->y + TILE_SIZE - speed)) {
        f->x += speed;
        pushForce = 0;
    } else {
        last_right = 0;
        tryPush(f, +1);
    }
}

void moveLeft(Figure *f, int left, int speed, int step) {
    if (!left && !(last_left == 1 && f->x % 8 != 0)) {
        last_left = 0;
        return;
    }
    last_left = 1;
    if (f->x <= step) return; // the view never scrolls back, so neither may the figure
    if (!isSolidPos(f->x - 1, f->y + 1) && !isSolidPos(f->x - 1, f->y + TILE_SIZE - speed)) {
        f->x -= speed;
        pushForce = 0;
    } else {
        last_left = 0;
        tryPush(f, -1);
    }
}

void choosePicture(Figure *f) {
    // mod 4 as the two low bits, so the cycle runs on below zero.
    if (last_right == 1) {
        f->walkCount += 1;
        f->frame = ((f->walkCount / 3) & 3) + 1;
    }
    if (last_left == 1) {
        f->walkCount -= 1;
        f->frame = ((f->walkCount / 3) & 3) + 5;
        f->idleCount = 0;
    } else if (last_right == 1) {
        f->idleCount = 0;
    } else if (++f->idleCount > IDLE_FRAMES) {
        f->frame = TILE_IDLE_FIGURE;
        f->walkCount = 0;
    } else if (f->frame >= 1 && f->frame <= 4) {
        f->frame = TILE_FIGURE_RIGHT;
    } else if (f->frame >= 5 && f->frame <= 8) {
        f->frame = TILE_FIGURE_LEFT;
    }
}

bool hasFooting(const Figure *f) {
    return outside(f->x) || isSolidPos(f->x, f->y + TILE_SIZE) || outside(f->x + 15) ||
           isSolidPos(f->x + 15, f->y + TILE_SIZE) || f->bounce == 1 || f->platform >= 0;
}

// A platform moving up carries the figure into whatever is above it.
bool crushedAbove(const Figure *f) {
    const int above = f->y - TILE_SIZE;
    if (outside(f->x) || outside(f->x + 15)) return true;
    if (isSolidPos(f->x, above) || isSolidPos(f->x + 15, above)) return true;
    return above >= 0 && above <= appletHeight &&
           (isLeathalPos(f->x, above) || isLeathalPos(f->x + 15, above));
}

// Rides the carrying platform; false when it crushed the figure and the frame is over.
bool ride(Figure *f) {
    const Platform &p = platforms[f->platform];
    f->y = p.y - TILE_SIZE;
    if (f->y % TILE_SIZE == 0) {
        if (p.dy < 0 && crushedAbove(f)) {
            figureDying(f, TEXT_SMASHED, ANIM_DEATH_CRUSHED);
            return false;
        }
        if (p.dy > 0 &&
            (outside(f->x) || outside(f->x + 15) || isSolidPos(f->x, p.y) || isSolidPos(f->x + 15, p.y))) {
            // Ground under the figure: it steps off. Without speed for this frame, so that
            // the sinking platform cannot catch it again and drag it into the ground.
            f->platform = -1;
            f->vy = 0;
            return true;
        }
    }
    f->vy = STAND_SPEED;
    return true;
}

void fall(Figure *f) {
    f->y += f->vy / 4;
    f->vy += 1;
    if (outside(f->x) || outside(f->x + 15) || isSolidPos(f->x, f->y + TILE_SIZE) ||
        isSolidPos(f->x + 15, f->y + TILE_SIZE)) {
        f->y = tileFloor(f->y);
        f->vy = STAND_SPEED;
    }
}

// The first of the four corner probes that finds a deadly tile decides: spikes above a
// mine win.
void touchDeadly(Figure *f) {
    const int top = f->y + 2, bottom = f->y + 13;
    const int probes[4][2] = {{f->x + 2, top}, {f->x + 13, top}, {f->x + 13, bottom}, {f->x + 2, bottom}};
    for (const auto &p : probes) {
        if (p[1] > appletHeight) continue;
        const int tile = isLeathalPos(p[0], p[1]);
        if (tile == 0) continue;
        if (tile == TILE_MINE) {
            if (startAnim(p[0], p[1], ANIM_EXPLODE) == 1) playSFX(SFX_KRACK);
            figureDying(f, TEXT_BLOWN_UP, 0);
        } else {
            figureDying(f, TEXT_IMPALED, ANIM_DEATH_SLASH);
        }
        return;
    }
}

// A trapdoor closes once the figure has left its cell.
void passTrapdoor(Figure *f) {
    int cellX = 0, cellY = tileFloor(f->y + 8);
    bool inside = true;
    if (getBlockAtPos(f->x, f->y + 8) == TILE_TRAPDOOR_OPEN)
        cellX = tileFloor(f->x);
    else if (getBlockAtPos(f->x + 15, f->y + 8) == TILE_TRAPDOOR_OPEN)
        cellX = tileFloor(f->x + 15);
    else
        inside = false;
    if (f->onTrapdoor == 1 && (!inside || cellX != f->trapdoorX || cellY != f->trapdoorY)) {
        if (startAnim(f->trapdoorX, f->trapdoorY, ANIM_TRAPDOOR) == 1) playSFX(SFX_TRDOOR);
    }
    f->onTrapdoor = inside ? 1 : 0;
    if (inside) {
        f->trapdoorX = cellX;
        f->trapdoorY = cellY;
    }
}

void takeCheckpoint(Figure *f) {
    const int px = f->x + 8, py = f->y + 14;
    if (checkpoint != 0 || getBlockAtPos(px, py) != TILE_CHECKPOINT) return;
    setStart(tileFloor(px), tileFloor(py), 1);
    if (startAnimAtCell(px, py, ANIM_CHECKPOINT)) {
        playSFX(SFX_KNIRK);
        checkpoint = 1;
    }
}

void hitHead(Figure *f) {
    if (!isSolidPos(f->x, f->y) && !isSolidPos(f->x + 15, f->y)) return;
    const int px = f->x + 8;
    const int tile = getBlockAtPos(px, f->y);
    if (tile == TILE_BREAKABLE) {
        if (startAnimAtCell(px, f->y, ANIM_BREAK)) playSFX(SFX_KRACK);
        addScore(1);
    } else if (tile == TILE_BUMP) {
        if (startAnimAtCell(px, f->y, ANIM_SHINE)) playSFX(SFX_KLONK);
    }
    f->y = tileFloor(f->y + 15); // drop from the ceiling
    f->vy = STAND_SPEED;
}

void crumbleFeet(const Figure *f) {
    const int px = f->x + 8, feet = f->y + TILE_SIZE;
    if (px < 0) return;
    if (getBlockAtPos(px, feet) == TILE_CRUMBLE) startAnimAtCell(px, feet, ANIM_CRUMBLE);
    // Standing on a corner only: the floor under that corner gives way too.
    if (outside(px) || isSolidPos(px, feet)) return;
    if (getBlockAtPos(f->x, feet) == TILE_CRUMBLE) startAnimAtCell(f->x, feet, ANIM_CRUMBLE);
    if (getBlockAtPos(f->x + 15, feet) == TILE_CRUMBLE) startAnimAtCell(f->x + 15, feet, ANIM_CRUMBLE);
}

void touchMap(Figure *f) {
    const int tile = getBlockAtPos(f->x, f->y);
    if (tile == TILE_EXIT) f->atExit = 1;
    if (tile == TILE_DOOR_SHUT) f->atDoor = 1;
    touchDeadly(f);
    passTrapdoor(f);
    if (getBlockAtPos(f->x + 8, f->y + 15) == TILE_HIDDEN_TRAP) {
        if (startAnimAtCell(f->x + 8, f->y + 15, ANIM_TRAP)) playSFX(SFX_BOINK);
    }
    collectItem(f, f->x + 8, f->y + 8);
    takeCheckpoint(f);
    hitHead(f);
    crumbleFeet(f);
}

} // namespace

void walk(Figure *f, int left, int right, int jump, int crawl, int viewStep) {
    if (!f->alive || f->dying) {
        if (f->dying) dyingMotion(f);
        return;
    }

    const int speed = (crawl || f->x % 2 != 0) ? CRAWL_SPEED : WALK_SPEED;
    if (left || right) last_right = last_left = 0;
    moveRight(f, right, speed);
    moveLeft(f, left, speed, viewStep);
    choosePicture(f);

    if (jump && f->jumpLatch == 0 && hasFooting(f)) {
        f->vy = JUMP_SPEED;
        f->jumpLatch = 1;
        f->bounce = 0;
        f->platform = -1;
    }
    if (f->bounce == 1) {
        f->vy = BOUNCE_SPEED;
        f->bounce = 0;
    }
    if (f->platform >= 0) {
        if (!ride(f)) return;
    } else {
        fall(f);
    }

    if (f->y >= 0 && f->y < appletHeight) touchMap(f);
    if (!jump) f->jumpLatch = 0;

    if (f->x > viewStep + scrollTwo)
        moveForward(2);
    else if (f->x > viewStep + scrollOne)
        moveForward(1);

    if (f->dying == 1)
        dyingMotion(f); // began dying in this frame
    else if (f->y > FALL_OUT_Y)
        killFigure(f, TEXT_FELL, 0);
}

void killFigure(Figure *f, int text, int kind) {
    f->alive = 0;
    f->idleCount = END_COUNTDOWN;
    showMessage(text);
    if (kind > 0 && f->deathAnim == 0) startAnim(f->x, f->y, kind);
    trace("death %s", deathCause(text));
}

void figureDying(Figure *f, int text, int kind) {
    if (f->dying == 1) return;
    f->dying = 1;
    f->idleCount = 0;
    showMessage(text);
    playSFX(SFX_AJ);
    f->deathAnim = kind;
    if (kind <= 0) {
        f->vy = HOP_SPEED;
    } else {
        f->vy = 0;
        startAnim(f->x, f->y, kind);
    }
    trace("death %s", deathCause(text));
}
