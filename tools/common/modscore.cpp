/*
 * Compiles a text score into a tracker module and writes modules out as "M.K." files. Reading only
 * collects: lines fill tables of voices, tracks, defs, patterns and the order, and names stay
 * unresolved, so a score may use a track or pattern before defining it. Building then synthesizes
 * the voices and walks the order, expanding a pattern into cells the first time it is named. Any
 * fault in the score is thrown with its place in the text and becomes the error string of
 * parseScore. writeModule is separate and turns a finished Module into bytes.
 */
#include "modscore.h"

#include "modsynth.h"

#include "data/textlines.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

namespace mod {

namespace {

// The one exception type parseScore catches; its message already starts with the place in the
// score.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;
    std::string where; // "LINE" or "FILE:LINE", for messages
};

[[noreturn]] void fail(const std::string &where, const std::string &what) {
    throw Fault(where + ": " + what);
}

// One row of one channel before it becomes a cell: notes are still concert notes.
struct Row {
    int note = -1; // octave × 12 + semitone, -1 for none
    int instrument = 0;
    int effect = 0, param = 0;
    // Kept apart from effect and param because "!000" has both at zero and still uses up the row's
    // one effect.
    bool hasEffect = false;
    std::string where;
};

struct Track {
    std::vector<Token> tokens;
    int instrument = 0; // given to notes of this track that name none
};

// A channel without tokens stays silent; one with tokens must expand to exactly `rows` rows, which
// patternFor checks.
struct PatternScore {
    int rows = ROWS;
    std::array<std::vector<Token>, CHANNELS> channels;
    std::string where;
};

// Names hold no '+', '-' or '*', which leaves those characters free to mark a shift or a
// repetition in a token.
bool isName(const std::string &s) {
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum((unsigned char)c) || c == '_')) return false;
    return true;
}

// Tests only the first three characters, so "C-2v40@3" counts as a note and parseRow reads the
// rest. Letters must be capitals and the octave is a single digit.
bool isNote(std::string_view s) {
    return s.size() >= 3 && s[0] >= 'A' && s[0] <= 'G' && (s[1] == '-' || s[1] == '#') &&
           std::isdigit((unsigned char)s[2]);
}

std::string noteName(int note) {
    static const char *names[] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
    return names[note % 12] + std::to_string(note / 12);
}

// The whole string must be a number: "12x" fails, and so does a value too large for an int. Both
// limits are inclusive.
int toInt(const std::string &s, const std::string &where, int low, int high, int base = 10) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        fail(where, "'" + s + "' is not a number");
    if (value < low || value > high)
        fail(where, s + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

double toNumber(const std::string &s, const std::string &where) {
    char *end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(value)) fail(where, "'" + s + "' is not a number");
    return value;
}

// Used once per score: read at depth 0, which calls itself for includes, then build. All files
// fill the same tables, so a track or instrument defined in two of them is a duplicate.
class ScoreReader {
  public:
    explicit ScoreReader(const IncludeReader &includes) : readInclude(includes) {}

    void read(std::string_view text, const std::string &file, int depth);
    Module build();

  private:
    enum class Block { None, Instrument, Track, Pattern, Order };

    // A line of the score: a setting, the start of a block, or a line of the open block.
    static void need(const std::vector<std::string> &w, size_t count, const std::string &where);
    bool setting(const std::vector<std::string> &w, const std::string &line, const std::string &where,
                 int depth);
    bool blockStart(const std::vector<std::string> &w, const std::string &where);
    void blockLine(const std::vector<std::string> &w, const std::string &where);
    void instrumentLine(const std::vector<std::string> &w, const std::string &where);
    void expand(const std::vector<Token> &tokens, int instrument, int transpose, int depth,
                std::vector<Row> &out);
    Row parseRow(const std::string &text, const std::string &where, int instrument, int transpose);
    int patternFor(const std::string &name, const std::string &where);
    Cell toCell(const Row &row);

    // Held by reference, so the caller's function must outlive the reader.
    const IncludeReader &readInclude;
    std::string title;
    int tempo = 125, speed = 6;
    std::array<Voice, MAX_SAMPLES> voices;
    std::array<bool, MAX_SAMPLES> defined{};
    std::array<std::string, MAX_SAMPLES> voiceWhere;
    std::map<std::string, Track> tracks;
    std::map<std::string, Token> defs;
    std::map<std::string, PatternScore> patterns;
    std::vector<Token> order;

    // The open block decides how blockLine reads a line, and the matching pointer below says where
    // the line goes. Pointers into the maps stay valid as entries are added, because std::map does
    // not move its elements.
    Block block = Block::None;
    Voice *voice = nullptr;
    Track *track = nullptr;
    PatternScore *pattern = nullptr;

    std::string scoreName;
    Module module;
    std::map<std::string, int> patternNumbers;
};

void ScoreReader::read(std::string_view text, const std::string &file, int depth) {
    if (depth == 0) scoreName = file;
    int number = 0;
    for (std::string_view raw : textLines(text)) {
        const std::string where = fileLine(file, ++number);
        const std::string line(raw.substr(0, raw.find(';')));
        const std::vector<std::string> w = lineWords(line, ';');
        if (w.empty()) continue;
        // Settings and block starts are tried first, even inside a block. A track called "speed"
        // therefore cannot be the first word of a line in another track, though it can stand
        // further along.
        if (!setting(w, line, where, depth) && !blockStart(w, where)) blockLine(w, where);
    }
}

void ScoreReader::need(const std::vector<std::string> &w, size_t count, const std::string &where) {
    if (w.size() != count) fail(where, "'" + w[0] + "' takes " + std::to_string(count - 1) + " value(s)");
}

bool ScoreReader::setting(const std::vector<std::string> &w, const std::string &line,
                          const std::string &where, int depth) {
    const std::string &key = w[0];
    if (key == "title") {
        // The title is cut from the raw line rather than joined from words, so blanks inside it
        // survive. A bare "title" gives an empty one.
        const size_t start = line.find_first_not_of(" \t", line.find("title") + 5);
        title = start == std::string::npos ? "" : line.substr(start);
        while (!title.empty() && std::isspace((unsigned char)title.back()))
            title.pop_back();
        if (title.size() > 20) fail(where, "a title has at most 20 characters");
    } else if (key == "tempo") {
        need(w, 2, where);
        // Effect F carries both settings in a module: a value below 32 is a speed and 32 or more
        // is a tempo. The two ranges must therefore not overlap.
        tempo = toInt(w[1], where, 32, 255);
    } else if (key == "speed") {
        need(w, 2, where);
        speed = toInt(w[1], where, 1, 31);
    } else if (key == "include") {
        need(w, 2, where);
        // Only a plain file name beside the score: an include cannot reach elsewhere.
        if (w[1].find('/') != std::string::npos || w[1].find('\\') != std::string::npos || w[1][0] == '.')
            fail(where, "include takes a file name beside the score");
        // Also ends a file that includes itself. The score is depth 0, so includes can go eight
        // levels deep.
        if (depth >= 8) fail(where, "includes nest too deep");
        const std::optional<std::string> included = readInclude(w[1]);
        if (!included) fail(where, "cannot read '" + w[1] + "'");
        read(*included, w[1], depth + 1);
    } else if (key == "def") {
        need(w, 3, where);
        if (!isName(w[1]) || isNote(w[1])) fail(where, "'" + w[1] + "' is not a usable name");
        // A later def replaces an earlier one, unlike a track, which may be defined only once.
        // Tokens are expanded after all reading is done, so the last def holds for uses above it
        // too.
        defs[w[1]] = Token{w[2], where};
    } else {
        return false;
    }
    // Any setting closes the open block, so a track cannot go on after a "tempo" or "include" line
    // without a new block start.
    block = Block::None;
    return true;
}

bool ScoreReader::blockStart(const std::vector<std::string> &w, const std::string &where) {
    const std::string &key = w[0];
    if (key == "instrument") {
        if (w.size() < 3) fail(where, "an instrument needs a number and a name");
        const int n = toInt(w[1], where, 1, MAX_SAMPLES);
        if (defined[n - 1]) fail(where, "instrument " + w[1] + " is defined twice");
        defined[n - 1] = true;
        voice = &voices[n - 1];
        voiceWhere[n - 1] = where;
        voice->name = w[2];
        if (voice->name.size() > 22) fail(where, "an instrument name has at most 22 characters");
        block = Block::Instrument;
    } else if (key == "track") {
        if (w.size() < 2 || w.size() > 3 || !isName(w[1]))
            fail(where, "a track needs a name and may name an @instrument");
        if (tracks.count(w[1])) fail(where, "track '" + w[1] + "' is defined twice");
        // Without an @instrument this stays 0, and each note of the track must then name its own.
        track = &tracks[w[1]];
        if (w.size() == 3) {
            if (w[2][0] != '@') fail(where, "expected @instrument, not '" + w[2] + "'");
            track->instrument = toInt(w[2].substr(1), where, 1, MAX_SAMPLES);
        }
        block = Block::Track;
    } else if (key == "pattern") {
        if (!(w.size() == 2 || (w.size() == 4 && w[2] == "rows")) || !isName(w[1]))
            fail(where, "a pattern needs a name and may say 'rows N'");
        if (patterns.count(w[1])) fail(where, "pattern '" + w[1] + "' is defined twice");
        pattern = &patterns[w[1]];
        pattern->where = where;
        if (w.size() == 4) pattern->rows = toInt(w[3], where, 1, ROWS);
        block = Block::Pattern;
    } else if (key == "order") {
        // Entries may follow on this line or on the lines below, and a second "order" block adds
        // to the first.
        for (size_t i = 1; i < w.size(); ++i)
            order.push_back(Token{w[i], where});
        block = Block::Order;
    } else {
        return false;
    }
    return true;
}

void ScoreReader::blockLine(const std::vector<std::string> &w, const std::string &where) {
    const std::string &key = w[0];
    if (block == Block::Instrument) {
        instrumentLine(w, where);
    } else if (block == Block::Track) {
        for (const std::string &word : w)
            track->tokens.push_back(Token{word, where});
    } else if (block == Block::Pattern) {
        // Several lines may name the same channel; their tokens are joined in the order written,
        // so a long part can be split.
        const int channel = toInt(key, where, 1, CHANNELS);
        for (size_t i = 1; i < w.size(); ++i)
            pattern->channels[channel - 1].push_back(Token{w[i], where});
    } else if (block == Block::Order) {
        for (const std::string &word : w)
            order.push_back(Token{word, where});
    } else {
        fail(where, "unexpected '" + key + "'");
    }
}

void ScoreReader::instrumentLine(const std::vector<std::string> &w, const std::string &where) {
    const std::string &key = w[0];
    auto value = [&](size_t i) {
        if (i >= w.size()) fail(where, "'" + key + "' needs a value");
        return toNumber(w[i], where);
    };
    auto single = [&]() {
        if (w.size() != 2) fail(where, "'" + key + "' takes one value");
        return value(1);
    };
    // The size limit keeps the conversion to int in range.
    auto whole = [&]() {
        const double v = single();
        if (v != std::floor(v) || std::fabs(v) > 1e6) fail(where, "'" + key + "' takes a whole number");
        return int(v);
    };
    Voice &v = *voice;
    if (key == "wave") {
        if (w.size() < 2) fail(where, "'wave' needs a kind");
        v.wave = w[1];
        // A second "wave" line replaces the levels of the first instead of adding to them.
        v.values.clear();
        // The duty is written in percent, so "square 25" gives 0.25. A bare "square" passes the
        // checks below and leaves the duty as it was.
        if (v.wave == "square" && w.size() == 3)
            v.duty = value(2) / 100;
        else if (v.wave == "partials" || v.wave == "draw")
            for (size_t i = 2; i < w.size(); ++i)
                v.values.push_back(value(i));
        else if (w.size() != 2)
            fail(where, "wave '" + v.wave + "' takes no values");
        if (v.wave == "draw")
            for (double &level : v.values) {
                if (level < -128 || level > 127) fail(where, "drawn levels are -128..127");
                // Scales a drawn level to -1 up to just under 1: 64 becomes 0.5 and -128 becomes
                // -1.
                level /= 128;
            }
    } else if (key == "cycle")
        v.cycle = whole();
    else if (key == "cycles")
        v.cycles = whole();
    else if (key == "attack")
        v.attack = single();
    else if (key == "decay")
        v.decay = single();
    else if (key == "sustain")
        v.sustain = single();
    else if (key == "detune")
        v.detune = whole();
    else if (key == "volume")
        v.volume = whole();
    else if (key == "length")
        v.lengthMs = single();
    else if (key == "noise")
        v.noise = single();
    else if (key == "band") {
        if (w.size() != 3) fail(where, "'band' takes two frequencies");
        v.bandLow = value(1);
        v.bandHigh = value(2);
    } else if (key == "sweep") {
        if (w.size() != 3) fail(where, "'sweep' takes two frequencies");
        v.sweepFrom = value(1);
        v.sweepTo = value(2);
    } else
        fail(where, "unknown instrument setting '" + key + "'");
}

// Reads one token as one row: a note, '.' for none or '^' for a cut, then fields such as @3, v40
// or !C20. The start may be missing, so "v40" changes only the volume and an empty text is an
// empty row.
Row ScoreReader::parseRow(const std::string &text, const std::string &where, int instrument, int transpose) {
    Row row;
    row.where = where;
    size_t i = 0;
    bool cut = false;
    if (isNote(text)) {
        static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
        // "C#2" is 2 × 12 + 0 + 1 = 25; moved by +5 it is 30.
        row.note = (text[2] - '0') * 12 + semitones[text[0] - 'A'] + (text[1] == '#') + transpose;
        i = 3;
    } else if (!text.empty() && (text[0] == '.' || text[0] == '^')) {
        cut = text[0] == '^';
        i = 1;
    }
    auto setEffect = [&](int effect, int param) {
        if (row.hasEffect) fail(where, "'" + text + "' has two effects: a row holds one");
        row.effect = effect;
        row.param = param;
        row.hasEffect = true;
    };
    // A cut is volume 0 and takes the row's only effect, so "^v20" is a fault.
    if (cut) setEffect(0xC, 0);
    while (i < text.size()) {
        const char kind = text[i++];
        size_t end = i;
        // Raw effects take exactly three hex digits, the others as many decimal digits as follow.
        // "!C20" is effect 0xC with parameter 0x20.
        if (kind == '!')
            end = i + 3;
        else
            while (end < text.size() && std::isdigit((unsigned char)text[end]))
                ++end;
        if (end > text.size() || end == i) fail(where, "cannot read '" + text + "'");
        const std::string field = text.substr(i, end - i);
        if (kind == '@')
            row.instrument = toInt(field, where, 1, MAX_SAMPLES);
        else if (kind == 'v')
            setEffect(0xC, toInt(field, where, 0, 64));
        else if (kind == '!') {
            const int code = toInt(field, where, 0, 0xFFF, 16);
            setEffect(code >> 8, code & 0xFF);
        } else
            fail(where, "cannot read '" + text + "'");
        i = end;
    }
    // Only notes take the track's instrument; a rest or a bare volume names none.
    if (row.note >= 0 && row.instrument == 0) row.instrument = instrument;
    if (row.note >= 0 && row.instrument == 0) fail(where, "note " + text + " has no instrument");
    return row;
}

// Appends the rows of the tokens to `out`, calling itself for tracks used inside tracks. Shifts
// add up on the way down: "bass+5" inside a track used as "riff-12" plays 7 semitones lower. `out`
// should start empty, since the row limit counts everything in it.
void ScoreReader::expand(const std::vector<Token> &tokens, int instrument, int transpose, int depth,
                         std::vector<Row> &out) {
    if (depth > 16) fail(tokens.empty() ? "" : tokens[0].where, "tracks refer to each other in a circle");
    for (const Token &token : tokens) {
        if (token.text == "|") continue; // bar line, for the reader's eye
        std::string body = token.text;
        int repeat = 1;
        // "C-2*4" strikes the note on four rows in a row; "*4" alone leaves four empty rows.
        if (const size_t star = body.rfind('*'); star != std::string::npos) {
            repeat = toInt(body.substr(star + 1), token.where, 1, ROWS);
            body.resize(star);
        }
        // A 'v' followed by a digit is a volume, while "verse" is still looked up as a name. Notes
        // also win over names: "C-5" is the note even if a track is called C, whereas "C+5" is
        // that track moved up.
        const bool volumeOnly = body.size() > 1 && body[0] == 'v' && std::isdigit((unsigned char)body[1]);
        if (!body.empty() && !isNote(body) && !volumeOnly &&
            (std::isalpha((unsigned char)body[0]) || body[0] == '_')) {
            // A track or a def, perhaps moved by semitones: "bass+5", "riff-12".
            const size_t sign = body.find_first_of("+-");
            const std::string name = body.substr(0, sign);
            const auto t = tracks.find(name);
            const auto d = defs.find(name);
            if (t == tracks.end() && d == defs.end())
                fail(token.where, "no track or def named '" + name + "'");
            int shift = 0;
            if (sign != std::string::npos)
                shift = toInt(body.substr(sign + 1), token.where, 0, 48) * (body[sign] == '-' ? -1 : 1);
            for (int r = 0; r < repeat; ++r) {
                // If a track and a def share a name, the track is used. A nested track plays with
                // its own instrument, not that of the track using it.
                if (t != tracks.end()) {
                    const size_t before = out.size();
                    expand(t->second.tokens, t->second.instrument, transpose + shift, depth + 1, out);
                    if (out.size() == before) break; // repeating nothing adds nothing
                } else {
                    // A def is parsed afresh at each use, so it takes the instrument and shift of
                    // its surroundings. Faults in its text point to the def, later ones such as a
                    // note out of range to the place that used it.
                    Row row = parseRow(d->second.text, d->second.where, instrument, transpose + shift);
                    row.where = token.where;
                    out.push_back(row);
                }
                if (out.size() > ROWS) break;
            }
        } else {
            const Row row = parseRow(body, token.where, instrument, transpose);
            out.insert(out.end(), size_t(repeat), row);
        }
        // No pattern holds more, so a runaway repetition stops here.
        if (out.size() > ROWS) fail(token.where, "more rows than a pattern holds (64)");
    }
}

Cell ScoreReader::toCell(const Row &row) {
    Cell cell;
    cell.sample = row.instrument;
    cell.effect = row.effect;
    cell.param = row.param;
    if (row.instrument && !defined[row.instrument - 1])
        fail(row.where, "instrument " + std::to_string(row.instrument) + " is not defined");
    if (row.note >= 0) {
        const int base = baseNote(voices[row.instrument - 1]);
        // With a base note of 36, note 40 becomes 40 - 36 + 13 = 17. Cell notes 1 to 36 thus run
        // from an octave below the base to 23 semitones above it.
        cell.note = row.note - base + 13; // the voice's base note plays as module note C-2
        if (cell.note < 1 || cell.note > 36)
            fail(row.where, "note " + noteName(row.note) + " is outside instrument " +
                                std::to_string(row.instrument) + "'s range " + noteName(base - 12) + ".." +
                                noteName(base + 23));
    }
    return cell;
}

// Returns the pattern's number, building it on first use. Numbers follow first appearance in the
// order, so a repeated pattern is stored once, and one the order leaves out is neither built nor
// checked.
int ScoreReader::patternFor(const std::string &name, const std::string &where) {
    if (auto known = patternNumbers.find(name); known != patternNumbers.end()) return known->second;
    auto score = patterns.find(name);
    if (score == patterns.end()) fail(where, "no pattern named '" + name + "'");
    if (module.patterns.size() >= MAX_PATTERNS) fail(where, "more than 64 different patterns");
    const PatternScore &ps = score->second;
    Pattern built{};
    for (int c = 0; c < CHANNELS; ++c) {
        std::vector<Row> rows;
        // Channels start without an instrument, so a note written straight into a pattern needs
        // its own @number.
        expand(ps.channels[c], 0, 0, 0, rows);
        if (!rows.empty() && int(rows.size()) != ps.rows)
            fail(ps.where, "pattern '" + name + "' channel " + std::to_string(c + 1) + " has " +
                               std::to_string(rows.size()) + " rows, not " + std::to_string(ps.rows));
        for (size_t r = 0; r < rows.size(); ++r)
            built[r][c] = toCell(rows[r]);
    }
    if (ps.rows < ROWS) {
        // A short pattern ends early with a break on the first channel free for it.
        Cell *free = nullptr;
        for (Cell &cell : built[ps.rows - 1])
            if (!free && !cell.hasEffect()) free = &cell;
        if (!free) fail(ps.where, "pattern '" + name + "' has no free effect on its last row for the break");
        // Effect D with parameter 0 goes on to the top of the next pattern. In a pattern of 16
        // rows it sits at index 15, and the rows after it are never reached.
        free->effect = 0xD;
        free->param = 0;
    }
    module.patterns.push_back(built);
    return patternNumbers[name] = int(module.patterns.size()) - 1;
}

Module ScoreReader::build() {
    module.title = title;
    for (int i = 0; i < MAX_SAMPLES; ++i) {
        if (!defined[i]) continue;
        // checkVoice sees the voice only once all its lines are read, so a problem is reported at
        // the line that opened the instrument.
        if (const std::string problem = checkVoice(voices[i]); !problem.empty())
            throw Fault(voiceWhere[i] + ": instrument " + std::to_string(i + 1) + " (" + voices[i].name +
                        "): " + problem);
        module.samples[i] = synthesize(voices[i], unsigned(i + 1));
    }
    if (order.empty()) throw Fault(scoreName + ": the score has no order");
    if (order.size() > MAX_ORDERS) fail(order[MAX_ORDERS].where, "more than 128 entries in the order");
    for (const Token &entry : order)
        module.order.push_back(patternFor(entry.text, entry.where));

    // Speed and tempo are set on the first row that plays.
    auto &first = module.patterns[module.order[0]][0];
    // Each value needs a channel of its own, so the first row must have two effects free. The
    // defaults become F06 and F7D; a first pattern of one row also gives up a channel to its
    // break.
    for (int value : {speed, tempo}) {
        Cell *free = nullptr;
        for (Cell &cell : first)
            if (!free && !cell.hasEffect()) free = &cell;
        if (!free) fail(order[0].where, "the first row has no free effect for the speed and tempo");
        free->effect = 0xF;
        free->param = value;
    }
    return module;
}

// Module files store words high byte first. This overwrites two bytes already in `out` and does
// not grow it.
void put16(std::vector<uint8_t> &out, size_t at, int value) {
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

} // namespace

// Note 1 gives 856 and note 13, an octave up, half of it: 428. Notes outside 1 to 36 give 0, which
// a module cell reads as no note.
int notePeriod(int note) {
    static const int periods[] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                  428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                  214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
    return note >= 1 && note <= 36 ? periods[note - 1] : 0;
}

std::optional<Module> parseScore(std::string_view text, std::string_view name,
                                 const IncludeReader &readInclude, std::string &error) {
    try {
        ScoreReader reader(readInclude);
        reader.read(text, std::string(name), 0);
        return reader.build();
    } catch (const Fault &fault) {
        error = fault.what();
        return std::nullopt;
    }
}

std::vector<uint8_t> writeModule(const Module &module) {
    // Title 20, 31 sample records of 30, order length and one more byte 2, order table 128 and
    // signature 4 make 1084. Starting from zeros pads short names and unused order entries.
    constexpr size_t HEADER = 1084;
    std::vector<uint8_t> out(HEADER, 0);
    for (size_t i = 0; i < module.title.size() && i < 20; ++i)
        out[i] = uint8_t(module.title[i]);
    for (int s = 0; s < MAX_SAMPLES; ++s) {
        const Sample &sample = module.samples[s];
        const size_t at = 20 + 30 * s;
        for (size_t i = 0; i < sample.name.size() && i < 22; ++i)
            out[at + i] = uint8_t(sample.name[i]);
        // Lengths and loop points count words of two bytes. An odd length is rounded up, 5 bytes
        // to 3 words, and the padding byte written after the sample data makes up the difference.
        put16(out, at + 22, int((sample.data.size() + 1) / 2));
        out[at + 25] = uint8_t(sample.volume);
        put16(out, at + 26, sample.loopLength ? sample.loopStart / 2 : 0);
        put16(out, at + 28, sample.loopLength ? sample.loopLength / 2 : 1); // one word means "no loop"
    }
    out[950] = uint8_t(module.order.size());
    out[951] = 127;
    for (size_t i = 0; i < module.order.size(); ++i)
        out[952 + i] = uint8_t(module.order[i]);
    out[1080] = 'M', out[1081] = '.', out[1082] = 'K', out[1083] = '.';

    // The file holds no pattern count; players take the highest order entry plus one. That matches
    // here because patternFor numbers patterns without gaps.
    for (const Pattern &pattern : module.patterns)
        for (const auto &row : pattern)
            for (const Cell &cell : row) {
                const int period = notePeriod(cell.note);
                // The sample number is split around the 12-bit period. Sample 0x12, note 13
                // (period 0x1AC), effect C and parameter 0x20 give the bytes 11 AC 2C 20.
                out.push_back(uint8_t((cell.sample & 0xF0) | (period >> 8)));
                out.push_back(uint8_t(period));
                out.push_back(uint8_t(((cell.sample & 0x0F) << 4) | cell.effect));
                out.push_back(uint8_t(cell.param));
            }
    for (const Sample &sample : module.samples) {
        for (int8_t v : sample.data)
            out.push_back(uint8_t(v));
        if (sample.data.size() % 2) out.push_back(0);
    }
    return out;
}

} // namespace mod
