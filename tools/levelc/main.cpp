// levelc compile LEVEL.txt OUT.lev [options]   check a level text and write its record
//                                              (a puzzle without refill centred on the board)
// levelc check LEVEL.lev [options]             check a level record
// levelc decode LEVEL.lev                      print a level record as text
// Options: --world W --number N (taken from a name like "2level005" when not
// given), --walls N (the number of wall looks), --no-play, -v.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tools/levelc/LevelCheck.h"
#include "tools/levelc/LevelText.h"
#include "tools/levelc/PuzzleLayout.h"

using namespace levelc;

namespace {

// Exit code 2 is for a bad command line, kept apart from 1, which is used for unreadable files and
// failing levels.
int Usage()
{
    std::fprintf(stderr, "usage: levelc compile LEVEL.txt OUT.lev | check LEVEL.lev | decode LEVEL.lev\n"
                         "       [--world W] [--number N] [--walls N] [--no-play] [-v]\n");
    return 2;
}

bool ReadFile(const std::string& path, std::string& data)
{
    // Binary mode and a whole-stream read keep record bytes exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Writes to "<path>.tmp" and renames it only after a good flush, so a failed write leaves any
    // existing output untouched.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The stream's failbit persists, so this test also catches a failed open or write, not
        // only a failed flush; the inner scope closes the file before the rename.
        if (!out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

void GuessWorld(const std::string& path, CheckOptions& options)
{
    std::smatch m;
    // Matches the end of the path, for example "maps/2level005.lev" gives world 2 and number 5.
    static const std::regex kName("([1-9])level([0-9]{3})\\.[a-z]+$");
    if (std::regex_search(path, m, kName)) {
        // Only options still zero are filled, so values given with --world and --number win.
        if (!options.world)
            options.world = std::stoi(m[1]);
        if (!options.number)
            options.number = std::stoi(m[2]);
    }
}

bool Report(const std::string& path, const CheckReport& report, const CheckOptions& options, bool verbose)
{
    // Problems go to stderr on every run; the summary goes to stdout only with -v.
    for (const auto& p : report.problems)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), p.c_str());
    if (verbose) {
        std::printf("%s: goal %d", path.c_str(), report.goal);
        if (report.play.solved)
            std::printf(", solved in %d clicks (largest group first %s, random clicks won %d of %d)",
                        report.play.clicks, report.play.greedyWins ? "wins" : "fails", report.play.randomWins,
                        options.plays * 4);
        if (!report.play.clock.empty()) {
            // A sorted copy gives the quantiles by index; with 8 values the median is index 4 and
            // three in four is index 6.
            auto clock = report.play.clock;
            std::sort(clock.begin(), clock.end());
            std::printf(", test player won %d of %zu in hard mode, clock used %.0f / %.0f / %.0f / %.0f s "
                        "(least, median, three in four, most)",
                        report.play.wins, clock.size(), clock.front(), clock[clock.size() / 2],
                        clock[(clock.size() * 3) / 4], clock.back());
        }
        std::printf("\n");
    }
    // A level passes when no problem was reported.
    return report.problems.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    std::string command = argv[1], input = argv[2], output;
    int next = 3;
    if (command == "compile") {
        if (argc < 4)
            return Usage();
        // compile alone takes an output path, so its options start one argument later.
        output = argv[3];
        next = 4;
    } else if (command != "check" && command != "decode") {
        return Usage();
    }
    CheckOptions options;
    bool verbose = false;
    for (int i = next; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but comes last, or any unknown word, prints usage. atoi
        // turns a non-number into 0, which GuessWorld may then fill.
        if (arg == "--world" && i + 1 < argc)
            options.world = std::atoi(argv[++i]);
        else if (arg == "--number" && i + 1 < argc)
            options.number = std::atoi(argv[++i]);
        else if (arg == "--walls" && i + 1 < argc)
            options.wallStyles = std::atoi(argv[++i]);
        else if (arg == "--no-play")
            options.play = false;
        else if (arg == "-v")
            verbose = true;
        else
            return Usage();
    }
    // For compile the written record's name is used to guess the world, otherwise the input's
    // name.
    GuessWorld(output.empty() ? input : output, options);

    std::string data, error;
    if (!ReadFile(input, data)) {
        std::fprintf(stderr, "levelc: cannot read %s\n", input.c_str());
        return 1;
    }
    LevelRecord level;
    Shift shift;
    if (command == "compile") {
        if (!ParseLevelText(data, level, error)) {
            std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
            return 1;
        }
        // What is checked is what is written.
        shift = CentrePuzzle(level);
    } else if (!Decode(std::vector<uint8_t>(data.begin(), data.end()), level, error)) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    // decode prints the record without checking it.
    if (command == "decode") {
        std::string text;
        if (!PrintLevelText(level, text, error)) {
            std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
            return 1;
        }
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // Check and compile both check the record; the shift is shown on failure because reported
    // positions refer to the moved puzzle.
    if (!Report(input, CheckLevel(level, options), options, verbose)) {
        if (shift.cols || shift.rows)
            std::fprintf(stderr, "%s: (positions are the centred puzzle's: the text's moved by %d columns, %d rows)\n",
                         input.c_str(), shift.cols, shift.rows);
        return 1;
    }
    // A compiled record is written only after its check passed.
    if (command == "compile" && !WriteFile(output, Encode(level))) {
        std::fprintf(stderr, "levelc: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
