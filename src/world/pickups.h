#pragma once

// The player's tally: points (up to 9999) with an extra life for every new hundred, lives
// (up to 99), and the items the figure collects, among them the rings that open the exit.

struct Figure;

constexpr int MAX_SCORE = 9999;
constexpr int MAX_LIVES = 99;
constexpr int BONUS_POINTS = 20;

// Adds n points; reaching a new hundred gives one life, however many hundreds it crosses.
// A full score takes nothing more.
void addScore(int n);
// Adds n points like addScore; returns 1 when a new hundred was reached, and only then,
// with grant nonzero, gives the life.
int addScore2(int n, int grant);
// One more life with "tada", unless the lives are full.
void addLife();
// One ring eaten: a point, one ring less, and the exit opens with the last one.
void eatStar(Figure *figure);
// Collects the item (extra life, ring or bonus) whose cell holds the point (x, y), the
// figure's centre; nothing for any other tile.
void collectItem(Figure *figure, int x, int y);
