/*
 * Finds the pixels of shapes and colours a picture through a mask. The cover functions hand each
 * pixel they find to an Ink and leave to it what happens there, while the paint functions read the
 * mask, which therefore has to be filled before they run. Shapes are tested at pixel centres, x +
 * 0.5 and y + 0.5. Canvas::place decides for cover and inMask which positions exist, folding x
 * round the sides when wrap is set; rows do not wrap.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Canvas::Canvas(int w, int h) : width(w), height(h), picture(w, h), mask(size_t(w) * h) {}

bool Canvas::place(int &x, int y) const {
    if (y < 0 || y >= height) return false;
    // The second modulo is for negative x: at width 100, -3 becomes 97. The caller's x is changed,
    // so it can index the row afterwards.
    if (wrap) x = ((x % width) + width) % width;
    return x >= 0 && x < width;
}

bool Canvas::inMask(int x, int y) const {
    return place(x, y) && mask[y * width + x];
}

namespace {

// Visits the pixels whose centres lie in the box and pass the test.
template <class Inside>
void cover(const Canvas &c, double x0, double y0, double x1, double y1, Inside inside, const Ink &ink) {
    int top = std::max(0, int(std::floor(y0))), bottom = std::min(c.height, int(std::ceil(y1)));
    int left = int(std::floor(x0)), right = int(std::ceil(x1));
    // Without wrap the columns are clipped like the rows. With it they must run past the edges, so
    // that a part hanging over one side comes out on the other.
    if (!c.wrap) left = std::max(0, left), right = std::min(c.width, right);
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            // The test uses the unfolded x, where the shape really lies, and only the copy is
            // folded. A wrapped shape wider than the canvas can hand the same pixel to ink more
            // than once.
            int px = x;
            if (inside(x + 0.5, y + 0.5) && c.place(px, y)) ink(px, y);
        }
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is the nearest point's share of the way from a to b, held to the ends. When a and b
    // coincide it is 0, which gives the plain distance to a.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A 4×4 Bayer matrix: neighbouring thresholds far apart, so mixed bands look even.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint8_t mix(uint8_t a, uint8_t b, double t) {
    return uint8_t(std::lround(a + (b - a) * t));
}

// Paints every mask pixel with the colour chosen for it.
template <class Colour> void paintMask(Canvas &c, Colour colour) {
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            if (c.mask[y * c.width + x]) c.at(x, y) = colour(x, y);
}

} // namespace

void coverRect(const Canvas &c, double x0, double y0, double x1, double y1, const Ink &ink) {
    cover(
        c, x0, y0, x1, y1, [](double, double) { return true; }, ink);
}

void coverEllipse(const Canvas &c, double cx, double cy, double rx, double ry, const Ink &ink) {
    if (rx <= 0 || ry <= 0) return;
    cover(
        c, cx - rx, cy - ry, cx + rx, cy + ry,
        [&](double x, double y) {
            double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        },
        ink);
}

void coverPolygon(const Canvas &c, const std::vector<Point> &corners, const Ink &ink) {
    if (corners.size() < 3) return;
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Point p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Even-odd rule: a point is inside when a ray to the right crosses the outline an odd number of times.
    cover(
        c, x0, y0, x1, y1,
        [&](double x, double y) {
            bool inside = false;
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                Point a = corners[i], b = corners[j];
                // An edge counts only if its ends lie on different sides of the row, so level
                // edges are skipped before the division by b.y - a.y, and a corner shared by two
                // edges is not counted twice on the way through.
                if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
                    inside = !inside;
            }
            return inside;
        },
        ink);
}

void coverLine(const Canvas &c, Point a, Point b, double thickness, const Ink &ink) {
    double r = thickness / 2;
    cover(
        c, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](double x, double y) {
            // Distance is taken to the segment's ends as well, so lines get round caps; the box
            // above is widened by r to hold them.
            return distanceToSegment({x, y}, a, b) <= r;
        },
        ink);
}

void coverArc(const Canvas &c, double cx, double cy, double r, double a0, double a1, double thickness,
              const Ink &ink) {
    double outer = r + thickness / 2, inner = r - thickness / 2;
    // Brings the sweep into 0 to 360 even when it passes zero: from 350 to 10 is -340, which
    // becomes 20.
    double span = std::fmod(std::fmod(a1 - a0, 360.0) + 360.0, 360.0);
    // 0 to 360 folds to 0 but means a full circle; equal angles keep a span of 0.
    if (span == 0 && a1 != a0) span = 360;
    cover(
        c, cx - outer, cy - outer, cx + outer, cy + outer,
        [&](double x, double y) {
            double d = std::hypot(x - cx, y - cy);
            if (d > outer || d < inner) return false;
            double angle = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
            return std::fmod(std::fmod(angle - a0, 360.0) + 360.0, 360.0) <= span;
        },
        ink);
}

void coverSkyline(const Canvas &c, double base, const std::vector<Wave> &waves, bool peaked, const Ink &ink) {
    for (int x = 0; x < c.width; x++) {
        double sky = base;
        for (const Wave &w : waves) {
            // Phase is in degrees. A whole number of cycles makes the skyline meet itself at the
            // left and right edges.
            double turn = w.cycles * (x + 0.5) / c.width + w.phase / 360;
            // The peaked shape runs from -1 at a whole turn to 1 at half a turn, the same range as
            // the sine.
            double shape = peaked ? 1 - 4 * std::abs(turn - std::floor(turn) - 0.5)
                                  : std::sin(2 * std::numbers::pi * turn);
            sky -= w.amplitude * shape;
        }
        // Starts at the first row whose centre is at or below the skyline: 10.2 gives row 10, 10.6
        // gives row 11.
        for (int y = std::max(0, int(std::ceil(sky - 0.5))); y < c.height; y++)
            ink(x, y);
    }
}

Rgb blend(Rgb a, Rgb b, double t, int steps, int x, int y) {
    t = std::clamp(t, 0.0, 1.0);
    if (steps >= 2) {
        double level = t * (steps - 1);
        int band = int(level);
        // The fraction between two bands decides how many pixels of each 4 by 4 tile move up. With
        // 4 steps and t = 0.5 the level is 1.5, so 8 of 16 take band 2 and the rest band 1. At t =
        // 1 the fraction is 0, below every threshold, so band stays within steps - 1.
        if (level - band > (bayer[y & 3][x & 3] + 0.5) / 16) band++;
        t = double(band) / (steps - 1);
    }
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

// Looks back from each pixel by (dx, dy) to find the shape. Pixels inside the shape itself are
// covered too, so its own fill has to be painted afterwards.
void paintShadow(Canvas &c, int dx, int dy, Rgb colour) {
    std::vector<Rgb> out = c.picture.pixels;
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            if (c.inMask(x - dx, y - dy)) out[y * c.width + x] = colour;
    c.picture.pixels = std::move(out);
}

void paintOutline(Canvas &c, int width, int dx, int dy, Rgb colour) {
    // Rounded outline: a pixel outside the shape is painted when some pixel
    // of the shape, moved by (dx, dy), lies within `width` of it.
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++) {
            if (c.mask[y * c.width + x]) continue;
            bool near = false;
            // The limit width * width + width rounds the corners: width 1 still takes the diagonal
            // neighbour (2 <= 2), width 2 takes (1, 2) with 5 <= 6 but not (2, 2) with 8.
            for (int v = -width; v <= width && !near; v++)
                for (int u = -width; u <= width && !near; u++)
                    near = u * u + v * v <= width * width + width && c.inMask(x + u - dx, y + v - dy);
            if (near) c.at(x, y) = colour;
        }
}

// Colours shape pixels whose neighbour at (dx, dy) is outside the mask; (0, -1) gives the upper
// edge. A neighbour off the canvas counts as outside.
void paintRim(Canvas &c, int dx, int dy, Rgb colour) {
    std::vector<Rgb> out = c.picture.pixels;
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            if (c.mask[y * c.width + x] && !c.inMask(x + dx, y + dy)) out[y * c.width + x] = colour;
    c.picture.pixels = std::move(out);
}

void paintVertical(Canvas &c, Rgb top, Rgb bottom, int steps) {
    int first = c.height, last = -1;
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            if (c.mask[y * c.width + x]) first = std::min(first, y), last = std::max(last, y);
    // The gradient spans the shape's own rows, not the canvas: with rows 10 to 20, row 15 gets
    // 0.5. The 1 avoids dividing by zero for a single row.
    double span = std::max(1, last - first);
    paintMask(c, [&](int x, int y) { return blend(top, bottom, (y - first) / span, steps, x, y); });
}

void paintRadial(Canvas &c, double cx, double cy, double radius, Rgb inner, Rgb outer, int steps) {
    paintMask(c, [&](int x, int y) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // Past the radius the ratio exceeds 1, and blend clamps it to the outer colour.
        return blend(inner, outer, d / radius, steps, x, y);
    });
}
