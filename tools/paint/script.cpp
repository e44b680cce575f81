/*
 * Reads picture descriptions line by line and draws them on a canvas. One Painter serves the whole
 * picture and holds the canvas, the named colours and the shape state, so what a used file defines
 * or paints stays in force after it ends. Its run makes a Command of a line, and carryOut finds
 * the method for the first word in a table; 'use' calls run again with a combined Placement. Shape
 * commands turn their coordinates into picture pixels and paint through an ink that writes either
 * colours or the mask. A fault throws and ends the whole picture.
 */
#include "script.h"

#include "data/textlines.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

constexpr int MAX_STEPS = 64;   // bands of a gradient
constexpr int MAX_OUTLINE = 16; // pixels of an outline

// Where a used file lands: its (x, y) becomes (X + S·x, Y + S·y), or
// (X − S·x, …) when mirrored.
struct Placement {
    double x = 0, y = 0, scale = 1;
    bool flip = false;

    Point at(double px, double py) const { return {x + (flip ? -px : px) * scale, y + py * scale}; }
    // Lengths take the scale but not the mirroring, so a flip leaves radii and thicknesses as they
    // are.
    double length(double l) const { return l * scale; }
    // Gives the placement that applies p first and this one after it; two mirrorings cancel out.
    // With this at (100, 0), scale 2, flipped, and p at (10, 5), scale 3, the result is (80, 10),
    // scale 6, flipped: x = 1 goes to 13 and then to 74, which is 80 − 6 × 1.
    Placement inside(const Placement &p) const {
        Point o = at(p.x, p.y);
        return {o.x, o.y, scale * p.scale, flip != p.flip};
    }
};

// The canvas is null until 'size' runs, and shaping is true between 'shape' and 'end'. depth is 1
// while the picture's own file runs and one more inside each nested 'use'.
struct Painter {
    std::unique_ptr<Canvas> canvas;
    std::map<std::string, Rgb, std::less<>> colours;
    bool shaping = false;
    int depth = 0;

    void run(const std::filesystem::path &path, const Placement &place);
};

// One command line being carried out: its words and where it came from, for errors.
struct Command {
    std::vector<std::string> words;
    // A reference, like painter and place below: a Command lives for one line of Painter::run, and
    // what it refers to outlasts it.
    const std::filesystem::path &file;
    int line;
    Painter &painter;
    const Placement &place;

    [[noreturn]] void fail(const std::string &what) const {
        throw std::runtime_error(fileLine(file.string(), line) + ": " + what);
    }

    // words[0] is the command's name, hence the extra one; a colour, '+' or '-' counts as a value.
    // Called first, it keeps the later words[i] in range.
    void expectCount(size_t count) const {
        if (words.size() != count + 1)
            fail("'" + words[0] + "' takes " + std::to_string(count) + " values, not " +
                 std::to_string(words.size() - 1));
    }

    double number(size_t i) const {
        try {
            // stod stops at the first character it cannot use, so `used` exposes leftovers as in
            // 12px. It throws when there is no number at all; that is swallowed so both cases end
            // in the same message.
            size_t used = 0;
            double value = std::stod(words[i], &used);
            // Far beyond any picture, and no infinities: pixel loops stay short and integral.
            if (used == words[i].size() && std::abs(value) <= 100000) return value;
        } catch (const std::exception &) {
        }
        fail("'" + words[i] + "' is not a number from -100000 to 100000");
    }

    int count(size_t i, int most) const {
        double value = number(i);
        // number has already bounded the value, so it fits an int; 2.5 differs from int(2.5) = 2
        // and is refused.
        if (value < 0 || value > most || value != int(value))
            fail("'" + words[i] + "' must be a whole number from 0 to " + std::to_string(most));
        return int(value);
    }

    Rgb colour(const std::string &word) const {
        // Names are tried first, so a name that is itself six hex digits hides that hex colour.
        if (auto named = painter.colours.find(word); named != painter.colours.end()) return named->second;
        if (word.size() == 6 && word.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            unsigned long v = std::stoul(word, nullptr, 16);
            return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        }
        fail("unknown colour '" + word + "'");
    }

    Canvas &canvas() const {
        if (!painter.canvas) fail("'size' must come first");
        return *painter.canvas;
    }

    // The ink of a shape command: its last word, a colour when painting,
    // '+' or '-' inside a shape block.
    Ink ink() const {
        // The ink keeps a reference to the canvas and must not outlive it. While shaping it writes
        // the mask alone, 1 for '+' and 0 for '-', so a later command overrules an earlier one
        // where they overlap.
        Canvas &c = canvas();
        const std::string &word = words.back();
        if (painter.shaping) {
            if (word != "+" && word != "-") fail("inside a shape, use '+' or '-' instead of a colour");
            uint8_t value = word == "+";
            return [&c, value](int x, int y) { c.mask[y * c.width + x] = value; };
        }
        Rgb rgb = colour(word);
        return [&c, rgb](int x, int y) { c.at(x, y) = rgb; };
    }

    void notShaping() const {
        if (painter.shaping) fail("'" + words[0] + "' cannot be used inside a shape");
    }

    // Reads the words from `from` up to but not including `to`. Only the amplitude is scaled,
    // since cycles count across the whole picture width.
    std::vector<Wave> waves(size_t from, size_t to) const {
        if (to <= from || (to - from) % 3)
            fail("a skyline needs waves of three values: amplitude, cycles, phase");
        std::vector<Wave> result;
        for (size_t i = from; i < to; i += 3)
            result.push_back({place.length(number(i)), number(i + 1), number(i + 2)});
        return result;
    }

    void carryOut() const;

    // The commands, one each.
    void doSize() const;
    void doWrap() const;
    void doColour() const;
    void doUse() const;
    void doFill() const;
    void doRect() const;
    void doGradient() const;
    void doEllipse() const;
    void doPoly() const;
    void doLine() const;
    void doArc() const;
    void doDot() const;
    void doHills() const;
    void doShape() const;
    void doEnd() const;
    void doShadow() const;
    void doOutline() const;
    void doVfill() const;
    void doRfill() const;
};

// Every command by name; a command's words are checked by its own step.
struct CommandStep {
    std::string_view name;
    void (Command::*carry)() const;
};
// 'peaks' shares doHills and 'rim' shares doShadow; those methods compare words[0] with "peaks"
// and "shadow", so renaming either entry means changing the comparison too.
const CommandStep command_steps[] = {
    {"size", &Command::doSize},         {"wrap", &Command::doWrap},       {"colour", &Command::doColour},
    {"use", &Command::doUse},           {"fill", &Command::doFill},       {"rect", &Command::doRect},
    {"gradient", &Command::doGradient}, {"ellipse", &Command::doEllipse}, {"poly", &Command::doPoly},
    {"line", &Command::doLine},         {"arc", &Command::doArc},         {"dot", &Command::doDot},
    {"hills", &Command::doHills},       {"peaks", &Command::doHills},     {"shape", &Command::doShape},
    {"end", &Command::doEnd},           {"shadow", &Command::doShadow},   {"rim", &Command::doShadow},
    {"outline", &Command::doOutline},   {"vfill", &Command::doVfill},     {"rfill", &Command::doRfill},
};

void Command::carryOut() const {
    for (const CommandStep &step : command_steps)
        if (words[0] == step.name) return (this->*step.carry)();
    fail("unknown command '" + words[0] + "'");
}

void Command::doSize() const {
    expectCount(2);
    if (painter.canvas || painter.depth > 1) fail("'size' may be given once, in the picture itself");
    // Decimals are dropped before the range check, so 0.5 becomes 0 and is refused.
    int w = int(number(1)), h = int(number(2));
    if (w < 1 || h < 1 || w > 4096 || h > 4096) fail("a picture is 1 … 4096 pixels on each side");
    painter.canvas = std::make_unique<Canvas>(w, h);
}

void Command::doWrap() const {
    expectCount(0);
    canvas().wrap = true;
}

void Command::doColour() const {
    expectCount(2);
    // The old meaning goes first, so a name cannot be defined by its own earlier value.
    painter.colours.erase(words[1]);
    Rgb rgb = colour(words[2]);
    painter.colours[words[1]] = rgb;
}

void Command::doUse() const {
    if (words.size() != 2 && words.size() != 4 && words.size() != 5 && words.size() != 6)
        fail("'use' takes a file, then optionally X Y, a scale and 'flip'");
    Placement sub;
    if (words.size() >= 4) sub.x = number(2), sub.y = number(3);
    if (words.size() >= 5) sub.scale = number(4);
    if (words.size() == 6) {
        if (words[5] != "flip") fail("expected 'flip', not '" + words[5] + "'");
        sub.flip = true;
    }
    // A relative name is looked up beside the file that uses it, and its placement is nested in
    // the current one.
    painter.run(file.parent_path() / words[1], place.inside(sub));
}

void Command::doFill() const {
    expectCount(1);
    // Covers the whole canvas whatever the placement; inside a shape, 'fill +' selects every
    // pixel.
    coverRect(canvas(), 0, 0, canvas().width, canvas().height, ink());
}

void Command::doRect() const {
    expectCount(5);
    // Mirroring swaps left and right, so both corners are placed and then sorted: flipped about x
    // = 50, a rect from 10 with width 5 gets corners 40 and 35 and covers 35 to 40.
    Point a = place.at(number(1), number(2)), b = place.at(number(1) + number(3), number(2) + number(4));
    coverRect(canvas(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
              ink());
}

void Command::doGradient() const {
    expectCount(7);
    notShaping();
    Point a = place.at(number(1), number(2)), b = place.at(number(1) + number(3), number(2) + number(4));
    Rgb top = colour(words[5]), bottom = colour(words[6]);
    int steps = count(7, MAX_STEPS);
    Canvas &c = canvas();
    // Dividing by the height less one lets the last row reach the bottom colour: with 10 rows from
    // 0, row 9 gives 9 / 9 = 1. The minimum of 1 avoids dividing by zero for a single row.
    double y0 = std::min(a.y, b.y), span = std::max(1.0, std::abs(b.y - a.y) - 1);
    coverRect(c, std::min(a.x, b.x), y0, std::max(a.x, b.x), std::max(a.y, b.y),
              [&](int x, int y) { c.at(x, y) = blend(top, bottom, (y - y0) / span, steps, x, y); });
}

void Command::doEllipse() const {
    expectCount(5);
    Point centre = place.at(number(1), number(2));
    coverEllipse(canvas(), centre.x, centre.y, place.length(number(3)), place.length(number(4)), ink());
}

void Command::doPoly() const {
    // Name, coordinate pairs and colour make an even number of words, at least 1 + 6 + 1 = 8.
    if (words.size() < 8 || words.size() % 2) fail("'poly' takes three or more corners X Y and a colour");
    std::vector<Point> corners;
    for (size_t i = 1; i + 1 < words.size(); i += 2)
        corners.push_back(place.at(number(i), number(i + 1)));
    coverPolygon(canvas(), corners, ink());
}

void Command::doLine() const {
    expectCount(6);
    coverLine(canvas(), place.at(number(1), number(2)), place.at(number(3), number(4)),
              place.length(number(5)), ink());
}

void Command::doArc() const {
    expectCount(7);
    Point centre = place.at(number(1), number(2));
    double from = number(4), to = number(5);
    // Mirrored, angle a becomes 180 − a and the direction reverses, so the ends trade places: 0 to
    // 90 becomes 90 to 180.
    if (place.flip) std::tie(from, to) = std::pair(180 - to, 180 - from);
    coverArc(canvas(), centre.x, centre.y, place.length(number(3)), from, to, place.length(number(6)), ink());
}

void Command::doDot() const {
    expectCount(3);
    Point p = place.at(number(1), number(2));
    // floor, not a plain cast, sends −0.5 to pixel −1 outside the picture instead of pulling it in
    // to 0.
    int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    // place may change x when wrapping, so it has to run before the ink.
    if (canvas().place(x, y)) ink()(x, y);
}

void Command::doHills() const {
    const std::string &name = words[0];
    if (words.size() < 6) fail("'" + name + "' takes a base line, waves and a colour");
    coverSkyline(canvas(), place.at(0, number(1)).y, waves(2, words.size() - 1), name == "peaks", ink());
}

void Command::doShape() const {
    expectCount(0);
    if (painter.shaping) fail("shapes cannot be nested");
    // The mask is cleared here and not at 'end', so several effects can follow one shape.
    std::fill(canvas().mask.begin(), canvas().mask.end(), 0);
    painter.shaping = true;
}

void Command::doEnd() const {
    expectCount(0);
    if (!painter.shaping) fail("'end' without 'shape'");
    painter.shaping = false;
}

void Command::doShadow() const {
    const std::string &name = words[0];
    expectCount(3);
    notShaping();
    // Offsets are whole picture pixels, with decimals dropped; the placement does not scale or
    // mirror them.
    int dx = int(number(1)), dy = int(number(2));
    (name == "shadow" ? paintShadow : paintRim)(canvas(), dx, dy, colour(words[3]));
}

void Command::doOutline() const {
    if (words.size() != 3 && words.size() != 5)
        fail("'outline' takes a width, a colour and optionally DX DY");
    notShaping();
    int dx = words.size() == 5 ? int(number(3)) : 0, dy = words.size() == 5 ? int(number(4)) : 0;
    paintOutline(canvas(), count(1, MAX_OUTLINE), dx, dy, colour(words[2]));
}

void Command::doVfill() const {
    expectCount(3);
    notShaping();
    paintVertical(canvas(), colour(words[1]), colour(words[2]), count(3, MAX_STEPS));
}

void Command::doRfill() const {
    expectCount(6);
    notShaping();
    Point centre = place.at(number(1), number(2));
    paintRadial(canvas(), centre.x, centre.y, place.length(number(3)), colour(words[4]), colour(words[5]),
                count(6, MAX_STEPS));
}

void Painter::run(const std::filesystem::path &path, const Placement &place) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    if (++depth > 16) throw std::runtime_error(path.string() + ": 'use' nested too deeply");
    // A file used inside a shape starts with shaping on and may add to that shape, but it must
    // leave the state as it found it.
    bool shapingAtStart = shaping;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int number = 0;
    for (std::string_view line : textLines(text)) {
        // The line number also counts blank lines, so errors name the true line of the file.
        Command command{lineWords(line), path, ++number, *this, place};
        if (!command.words.empty()) command.carryOut();
    }
    if (shaping != shapingAtStart) throw std::runtime_error(path.string() + ": a 'shape' is left open");
    depth--;
}

} // namespace

Canvas paintPicture(const std::string &path) {
    Painter painter;
    painter.run(path, {});
    if (!painter.canvas) throw std::runtime_error(path + ": no 'size' given");
    // The canvas is moved out, pixels and all, before the Painter that owned it is destroyed.
    return std::move(*painter.canvas);
}
