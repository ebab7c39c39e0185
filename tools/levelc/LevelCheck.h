#pragma once
// The level checker: the rules a level must follow to load and draw right,
// and a test that it can be won: levels without refill are solved outright,
// levels with refill are played many times by a test player whose time is
// compared with the level's clock in hard mode. Both play with the game's own
// play field, headless.
#include <string>
#include <vector>

#include "tools/levelc/LevelRecord.h"

namespace levelc {

struct CheckOptions {
    int world = 0;      // 1..5, 0 when unknown
    int number = 0;     // level number in the world, from 1; 0 when unknown
    int wallStyles = 5; // entries of walls_list
    bool play = true;   // also play the level (solver or test player)
    int plays = 12;     // games of the test player
    double think = 1.5; // seconds the test player looks before each click
    // The board's effects (".particle" files), whose timing the rules follow.
    std::string effectsDir = ORV_LEVELC_EFFECTS_DIR;
};

struct PlayStats {
    bool solved = false;       // without refill: a winning sequence was found
    int clicks = 0;            // without refill: its length
    bool greedyWins = false;   // without refill: always taking the largest group wins
    int randomWins = 0;        // without refill: games won by clicking groups at random (of `plays`)
    std::vector<double> clock; // with refill: clock seconds each game used (hard mode)
    int wins = 0;              // with refill: games won within the hard-mode clock
};

struct CheckReport {
    std::vector<std::string> problems; // empty: the level is good
    int goal = 0;
    PlayStats play;
};

CheckReport CheckLevel(const LevelRecord& level, const CheckOptions& options);

// The clock seconds a level gives: T - 100 (T 0 counts as 500). Hard mode
// runs the clock 1.5 times as fast.
double ClockSeconds(const LevelRecord& level);

} // namespace levelc
