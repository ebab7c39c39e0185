/*
 * Converts between the readable level text and a LevelRecord. ParseLevelText first strips comments
 * and blank lines into numbered Lines. It then walks them as header keys and two fixed-size
 * sections, using ParseInt for numbers and ParseToken for each figure token, so every error can
 * name the line the user wrote. PrintLevelText writes the same keys and sections back, and
 * CodeToken turns each code into a token through ClassifyCode.
 */
#include "tools/levelc/LevelText.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace levelc {

namespace {

// A non-blank line with its comment cut off, kept with its 1-based number in the input so errors
// point at the right line.
struct Line {
    int number;
    std::string text;
};

// Strips spaces, tabs and carriage returns from both ends, so CRLF files read like LF ones; an
// all-blank line becomes empty and the caller drops it.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool ParseInt(const std::string& s, int& out)
{
    // Only 1 to 9 plain digits are accepted, with no sign. Nine digits is at most 999999999, which
    // fits an int, so stoi below cannot throw. For example "0012" gives 12, while "-3" and "" are
    // rejected.
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    out = std::stoi(s);
    return true;
}

// One figure token into its code and overlay; false when it is not one.
bool ParseToken(std::string token, uint8_t& code, uint8_t& overlay)
{
    overlay = 0;
    // "++" is tested before "+", so "5++" gives overlay 2 rather than overlay 1 with "5+" left
    // over.
    if (token.size() >= 2 && token.compare(token.size() - 2, 2, "++") == 0) {
        overlay = 2;
        token.resize(token.size() - 2);
    } else if (!token.empty() && token.back() == '+') {
        overlay = 1;
        token.pop_back();
    }
    // Single-character tokens map straight to fixed codes: "." is 0 and "?" is 1, so plain colours
    // start at 2.
    if (token == ".") {
        code = 0;
        return true;
    }
    if (token == "?") {
        code = 1;
        return true;
    }
    if (token == "D") {
        code = 142;
        return true;
    }
    if (token == "I") {
        code = 143;
        return true;
    }
    int n = 0;
    // A bare number is a colour 1..13 stored one above itself, so "4" gives code 5; "0" and "14"
    // are rejected.
    if (ParseInt(token, n)) {
        if (n < 1 || n > 13)
            return false;
        code = static_cast<uint8_t>(n + 1);
        return true;
    }
    // A prefixed token is one character followed only by digits; "X" alone or "Xa" fails here.
    if (token.size() < 2 || !ParseInt(token.substr(1), n))
        return false;
    struct Prefix {
        char letter;
        int base, lo, hi;
    };
    // Each code is base plus number, with the number kept within lo..hi. For example "L2" gives
    // 25+2=27, "W0" gives 100 and "#200" gives raw code 200, while "#300" fails the 255 limit. The
    // X, L, B and T ranges (15..25, 26..36, 37..47, 48..58) follow one another without gaps.
    static const Prefix kPrefixes[] = {
        {'X', 14, 1, 11},  {'L', 25, 1, 11},  {'B', 36, 1, 11}, {'T', 47, 1, 11},
        {'W', 100, 0, 30}, {'G', 130, 1, 11}, {'#', 0, 0, 255},
    };
    for (const Prefix& p : kPrefixes) {
        if (token[0] == p.letter) {
            if (n < p.lo || n > p.hi)
                return false;
            code = static_cast<uint8_t>(p.base + n);
            return true;
        }
    }
    // A leading character with no entry in the table is not a figure.
    return false;
}

// Rebuilds a token from ClassifyCode's kind and value for printing. Any kind not handled above,
// Nothing included, falls through to "#n", which ParseToken reads back through the '#' entry with
// base 0.
std::string CodeToken(uint8_t code)
{
    FigureCode c = ClassifyCode(code);
    switch (c.kind) {
    case CodeKind::Empty:
        return ".";
    case CodeKind::Random:
        return "?";
    case CodeKind::Plain:
        return std::to_string(c.value);
    case CodeKind::Blast3x3:
        return "X" + std::to_string(c.value);
    case CodeKind::Line:
        return "L" + std::to_string(c.value);
    case CodeKind::Bomb:
        return "B" + std::to_string(c.value);
    case CodeKind::Time:
        return "T" + std::to_string(c.value);
    case CodeKind::Wall:
        return "W" + std::to_string(c.value);
    case CodeKind::Light:
        return "G" + std::to_string(c.value);
    case CodeKind::Bottom:
        return "D";
    case CodeKind::Fixed:
        return "I";
    case CodeKind::Nothing:
        break;
    }
    return "#" + std::to_string(code);
}

} // namespace

bool ParseLevelText(const std::string& text, LevelRecord& level, std::string& error)
{
    // Reset first, so keys the text leaves out keep the record's defaults and nothing from an
    // earlier record remains.
    level = LevelRecord();
    std::vector<Line> lines;
    {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            size_t hash = raw.find('#');
            // '#' starts a comment unless it is a raw code token (#n).
            while (hash != std::string::npos && hash + 1 < raw.size() &&
                   std::isdigit(static_cast<unsigned char>(raw[hash + 1])))
                hash = raw.find('#', hash + 1);
            // Only the first '#' not followed by a digit starts the comment. In "W3 #12 # note"
            // the "#12" is kept and the cut falls at " # note". A '#' at the very end of a line
            // has nothing after it, so it is a comment.
            std::string t = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
            if (!t.empty())
                lines.push_back({number, t});
        }
    }
    // Formats "line N: message" into error and returns false, so each check can end with return
    // fail(...).
    auto fail = [&](int line, const std::string& message) {
        error = "line " + std::to_string(line) + ": " + message;
        return false;
    };
    // The time and colours flags enforce required keys; the field and figures flags also reject a
    // second section of the same kind.
    bool haveTime = false, haveColours = false, haveField = false, haveFigures = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i].text);
        std::string key, value, extra;
        // At most three words are read. A third word means too many values. A missing value leaves
        // value empty, which ParseInt rejects, so "time" alone fails.
        words >> key >> value >> extra;
        if (!extra.empty())
            return fail(lines[i].number, "one value expected after '" + key + "'");
        int n = 0;
        // wallstyle is parsed like the others but is optional, so it sets no flag.
        if (key == "time" || key == "colours" || key == "wallstyle") {
            if (!ParseInt(value, n))
                return fail(lines[i].number, "'" + key + "' needs a whole number");
            if (key == "time") {
                level.time = n;
                haveTime = true;
            } else if (key == "colours") {
                // Stored two above the given count, so "colours 4" stores 6. The count's range is
                // not checked here.
                level.coloursPlus2 = n + 2;
                haveColours = true;
            } else {
                level.wallStyle = n;
            }
        } else if (key == "refill") {
            if (value != "yes" && value != "no")
                return fail(lines[i].number, "'refill' is yes or no");
            // Only "no" sets noRefill; "yes" clears it.
            level.noRefill = value == "no" ? 1 : 0;
        } else if ((key == "field" || key == "figures") && value.empty()) {
            bool field = key == "field";
            if ((field && haveField) || (!field && haveFigures))
                return fail(lines[i].number, "a second '" + key + "' section");
            // The next kRows lines must exist. Rows are counted among lines already stripped of
            // comments and blanks, so comment lines between rows are allowed.
            if (i + kRows >= lines.size())
                return fail(lines[i].number, "'" + key + "' needs 14 rows");
            for (int row = 0; row < kRows; ++row) {
                const Line& line = lines[i + 1 + row];
                if (field) {
                    // Whitespace inside a field row is ignored, so "- . 3" and "-.3" read the
                    // same; exactly kCols cells must remain.
                    std::string cells;
                    for (char c : line.text)
                        if (c != ' ' && c != '\t')
                            cells += c;
                    if (cells.size() != kCols)
                        return fail(line.number, "a field row has 19 cells");
                    for (int col = 0; col < kCols; ++col) {
                        char c = cells[col];
                        uint8_t v;
                        // '-' is 0, '.' is 1 and '1'..'9' is 2..10, so '3' stores 4. That is why
                        // PrintLevelText refuses field values above 10.
                        if (c == '-')
                            v = 0;
                        else if (c == '.')
                            v = 1;
                        else if (c >= '1' && c <= '9')
                            v = static_cast<uint8_t>(c - '0' + 1);
                        else
                            return fail(line.number, std::string("'") + c + "' is not a field cell");
                        level.field[CellIndex(col, row)] = v;
                    }
                } else {
                    std::istringstream tokens(line.text);
                    std::string token;
                    int col = 0;
                    while (tokens >> token) {
                        // The count is checked before parsing, so a 20th token fails at once
                        // whatever it is.
                        if (col == kCols)
                            return fail(line.number, "a figures row has 19 tokens");
                        uint8_t code, overlay;
                        if (!ParseToken(token, code, overlay))
                            return fail(line.number, "'" + token + "' is not a figure");
                        level.figures[CellIndex(col, row)] = code;
                        level.overlay[CellIndex(col, row)] = overlay;
                        ++col;
                    }
                    // This catches a row with too few tokens.
                    if (col != kCols)
                        return fail(line.number, "a figures row has 19 tokens");
                }
            }
            (field ? haveField : haveFigures) = true;
            // Skips the section's rows; the loop's ++i then moves past the last one.
            i += kRows;
        } else {
            return fail(lines[i].number, "unknown line '" + lines[i].text + "'");
        }
    }
    int last = lines.empty() ? 0 : lines.back().number;
    if (!haveTime)
        return fail(last, "the level has no 'time'");
    if (!haveColours)
        return fail(last, "the level has no 'colours'");
    if (!haveField)
        return fail(last, "the level has no 'field'");
    // Without a figures section, every field cell that is not 0 gets code 1 ('?', a random colour)
    // and every non-cell gets 0.
    if (!haveFigures) {
        for (int i = 0; i < kCells; ++i)
            level.figures[i] = level.field[i] ? 1 : 0;
    }
    return true;
}

bool PrintLevelText(const LevelRecord& level, std::string& text, std::string& error)
{
    // The text is built in a local stream and copied to text only on success, so a failed print
    // leaves text as it was.
    std::ostringstream out;
    out << "time " << level.time << "\n";
    out << "colours " << level.Colours() << "\n";
    out << "wallstyle " << level.wallStyle << "\n";
    out << "refill " << (level.noRefill ? "no" : "yes") << "\n";
    // Header values that would print as negative numbers are refused, because ParseInt accepts no
    // sign; coloursPlus2 below 2 would print negative colours.
    if (level.time < 0 || level.coloursPlus2 < 2 || level.wallStyle < 0) {
        error = "negative header values have no text form";
        return false;
    }
    out << "field\n";
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            uint8_t v = level.field[CellIndex(col, row)];
            if (v > 10) {
                error = "field value " + std::to_string(v) + " has no text form";
                return false;
            }
            // This inverts the parser's mapping: 0 is '-', 1 is '.', and 2..10 is '1'..'9', so 4
            // prints '3'.
            out << (v == 0 ? '-' : v == 1 ? '.' : char('0' + v - 1));
        }
        out << "\n";
    }
    out << "figures\n";
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            uint8_t overlay = level.overlay[CellIndex(col, row)];
            // The overlay is written as that many '+' signs, so only 0..2 can be expressed.
            if (overlay > 2) {
                error = "overlay " + std::to_string(overlay) + " has no text form";
                return false;
            }
            std::string token = CodeToken(level.figures[CellIndex(col, row)]) + std::string(overlay, '+');
            if (col)
                out << ' ';
            // Tokens are right-aligned to a width of 3 and separated by one space, so columns line
            // up; a longer token such as "W30+" shifts the rest of its row. The parser splits on
            // whitespace, so the padding never matters when reading back.
            out << std::string(token.size() < 3 ? 3 - token.size() : 0, ' ') << token;
        }
        out << "\n";
    }
    text = out.str();
    return true;
}

} // namespace levelc
