// A picture being painted: an RGB pixel buffer plus one shape mask.
//
// Coordinates are continuous; pixel (x, y) is covered by a shape when its
// centre (x + 0.5, y + 0.5) lies inside it, so a rectangle from (0, 0) to
// (10, 10) covers exactly pixels 0 … 9. With `wrap` on, x is taken modulo the
// width, so whatever crosses one side edge comes back in at the other and the
// picture repeats seamlessly sideways.
#pragma once

#include "common/art.h"

#include <cstdint>
#include <functional>
#include <vector>

using art::Rgb;

struct Point {
    double x, y;
};

// Called once for every pixel a shape covers.
using Ink = std::function<void(int x, int y)>;

struct Canvas {
    int width = 0, height = 0;
    bool wrap = false;
    art::Image picture;
    std::vector<uint8_t> mask; // the current shape, one byte per pixel

    Canvas(int w, int h);
    Rgb &at(int x, int y) { return picture.at(x, y); }
    bool inMask(int x, int y) const;
    // Maps x into the picture (modulo the width when wrapping); false when
    // the pixel lies outside.
    bool place(int &x, int y) const;
};

// Shapes: each calls ink for every covered pixel that lies in the picture.
void coverRect(const Canvas &c, double x0, double y0, double x1, double y1, const Ink &ink);
void coverEllipse(const Canvas &c, double cx, double cy, double rx, double ry, const Ink &ink);
void coverPolygon(const Canvas &c, const std::vector<Point> &corners, const Ink &ink);
// A line `thickness` wide with round ends.
void coverLine(const Canvas &c, Point a, Point b, double thickness, const Ink &ink);
// A circular arc band from angle a0 to a1 (degrees, clockwise from the right).
void coverArc(const Canvas &c, double cx, double cy, double r, double a0, double a1, double thickness,
              const Ink &ink);

// One wave of a skyline: amplitude, cycles across the picture width, phase in degrees.
struct Wave {
    double amplitude, cycles, phase;
};
// Everything below the skyline y = base − Σ amplitude × shape(cycles × x / width + phase);
// shape is a sine for rolling hills, or a triangle with sharp peaks.
void coverSkyline(const Canvas &c, double base, const std::vector<Wave> &waves, bool peaked, const Ink &ink);

// The colour a fraction t (0 … 1) of the way from a to b, in `steps` flat
// bands mixed by an ordered dither at (x, y); steps < 2 blends smoothly.
Rgb blend(Rgb a, Rgb b, double t, int steps, int x, int y);

// Mask effects, each painting the picture around or inside the current shape.
void paintShadow(Canvas &c, int dx, int dy, Rgb colour);
// A rounded band `width` wide around the shape moved by (dx, dy); moved, it
// makes a drop shadow of the outlined shape.
void paintOutline(Canvas &c, int width, int dx, int dy, Rgb colour);
void paintRim(Canvas &c, int dx, int dy, Rgb colour); // mask pixels whose (x+dx, y+dy) lies outside
void paintVertical(Canvas &c, Rgb top, Rgb bottom, int steps);
void paintRadial(Canvas &c, double cx, double cy, double radius, Rgb inner, Rgb outer, int steps);
