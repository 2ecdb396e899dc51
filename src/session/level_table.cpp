#include "session/level_table.h"

#include <sstream>

#include "session/level_wins.h"
#include "session/move_text.h"

namespace tl {

namespace {

// A level as designed: its requirements and the "position code" pairs of its non-sea cells.
struct LevelDesign {
  std::array<int32_t, rules::kTotalCount> requirements;
  // Position and code are split by white space, and a comma follows each code except the last.
  // Long entries are written as several literals, which the compiler joins with nothing in
  // between, so every continuation has to begin with a space. Without it, "48 WS," and "57 WS"
  // would join as "48 WS,57 WS": the code would be read as "WS,57", and the next read would look
  // for a number, find "WS" and end the list there.
  const char* cells;
};

// Every level in index order; cells not listed are sea.
constexpr std::array<LevelDesign, kLevelCount> kLevelDesigns = {{
    // Level index 0.
    {{0, 3, 0, 0, 0}, "28 WL, 36 C, 37 PS, 38 RL, 39 WL, 40 ML, 49 WL"},
    // Level index 1.
    {{0, 5, 0, 0, 0},
     "18 ML, 27 WS, 28 WS, 29 ML, 36 C, 37 PS, 38 RL, 39 WS, 40 ML, 48 WS, 49 WS, 50 ML, 60 ML"},
    // Level index 2.
    {{0, 10, 0, 0, 0},
     "14 WS, 15 WS, 24 WS, 25 RL, 26 PS, 27 C, 35 W, 36 WS, 37 PS, 45 M, 46 W, 47 RL, 48 WS,"
     " 57 WS, 58 WS"},
    // Level index 3.
    {{0, 12, 0, 0, 0},
     "16 RL, 17 WL, 18 ML, 26 PS, 27 WS, 28 WL, 36 C, 37 PS, 38 RL, 39 WS, 47 PS, 48 WS, 49 WS,"
     " 57 WS, 58 RL, 59 WS, 68 WS, 69 WS"},
    // Level index 4.
    {{0, 16, 0, 0, 0},
     "12 M, 13 WS, 17 WS, 18 M, 22 WS, 23 RL, 24 WS, 27 WS, 28 RL, 29 WS, 33 WS, 34 PS, 35 PS,"
     " 36 C, 37 PS, 38 PS, 39 WS, 43 WS, 44 RL, 45 WS, 48 WS, 49 RL, 50 WS, 54 M, 55 WS, 59 WS,"
     " 60 M"},
    // Level index 5.
    {{0, 0, 6, 0, 0},
     "3 M, 4 WS, 13 WS, 14 GL, 15 FS, 24 FS, 25 PS, 27 F, 28 W, 36 C, 37 PS, 38 GL, 39 M,"
     " 45 FS, 46 PS, 48 F, 49 W, 55 WS, 56 GL, 57 FS, 66 M, 67 WS"},
    // Level index 6.
    {{0, 3, 4, 0, 0},
     "16 WS, 17 WS, 26 WS, 27 RL, 28 ML, 35 FS, 36 FS, 37 PS, 45 FS, 47 PS, 48 C, 56 FS, 60 G"},
    // Level index 7.
    {{0, 4, 5, 0, 0},
     "13 C, 15 FS, 16 FS, 24 PS, 25 PS, 27 FS, 29 R, 34 WS, 35 PS, 36 FS, 37 FS, 44 WS, 46 WS,"
     " 50 G, 55 M, 56 WS"},
    // Level index 8.
    {{0, 0, 3, 0, 0},
     "13 WS, 14 WS, 15 ML, 23 WS, 24 K, 25 K, 26 ML, 27 K, 34 FS, 35 GL, 36 PS, 37 PS, 45 FS,"
     " 46 FS, 47 K, 48 PS, 49 C"},
    // Level index 9.
    {{0, 0, 3, 0, 0},
     "15 PS, 16 PS, 18 F, 19 M, 20 F, 23 PS, 24 PS, 25 PS, 26 ML, 27 PS, 28 PS, 29 W, 30 F,"
     " 33 GL, 34 K, 36 ML, 38 K, 39 C, 45 K, 48 K"},
    // Level index 10.
    {{0, 0, 10, 0, 0},
     "15 FL, 21 G, 22 K, 23 PS, 24 PS, 25 FL, 26 FL, 32 C, 33 PS, 34 FL, 35 WL, 36 M, 37 WL,"
     " 38 FS, 39 FS, 42 G, 43 FS, 45 FL, 46 WL, 47 M, 48 FL, 49 GL, 50 FS, 54 FS, 55 PS, 56 PS,"
     " 57 PS, 58 PS, 59 PS, 60 FS, 69 K"},
    // Level index 11.
    {{0, 0, 0, 0, 8},
     "12 M, 22 M, 23 M, 25 NL, 26 PS, 33 M, 36 K, 37 PS, 38 C, 43 M, 44 M, 46 NL, 47 PS, 54 M"},
    // Level index 12.
    {{0, 5, 3, 0, 3},
     "12 FS, 13 FS, 23 FS, 26 NL, 27 WS, 35 WS, 36 PS, 37 K, 38 WS, 39 WS, 45 M, 46 GL, 47 C,"
     " 48 PS, 49 RL, 50 WS, 56 M, 57 M, 59 WS, 60 WS"},
    // Level index 13.
    {{0, 2, 0, 0, 1}, "15 K, 25 ML, 26 C, 34 WS, 35 WS, 36 ML, 37 PS, 45 RL, 47 PS, 59 N"},
    // Level index 14.
    {{0, 1, 3, 0, 0},
     "12 C, 18 ML, 23 PS, 24 PS, 25 PS, 32 F, 33 F, 35 K, 36 PS, 38 K, 42 W, 43 W, 44 F, 47 GL,"
     " 48 RL, 53 ML, 54 W, 55 F"},
    // Level index 15.
    {{0, 3, 4, 0, 4},
     "5 ML, 14 ML, 15 ML, 21 FS, 22 N, 24 PS, 25 K, 26 PS, 28 WS, 29 ML, 32 R, 33 G, 34 K,"
     " 35 PS, 36 C, 37 K, 39 WS, 40 ML, 42 FS, 43 N, 44 WS, 45 ML, 46 PS, 47 PS, 48 PS, 49 WS,"
     " 50 ML, 53 FS, 54 FS, 55 ML, 56 ML, 67 ML"},
    // Level index 16.
    {{0, 0, 0, 3, 0},
     "13 WL, 17 C, 23 WL, 24 WL, 27 P, 32 ML, 33 W, 34 SL, 35 P, 36 P, 37 P, 44 WS, 45 WS,"
     " 48 P, 49 SL, 50 WS, 55 WS, 59 ML, 60 WS, 61 WS"},
    // Level index 17.
    {{0, 0, 0, 2, 2},
     "13 WS, 14 WS, 15 ML, 17 PS, 24 WS, 25 SL, 26 ML, 27 K, 28 PS, 35 WS, 36 PS, 37 K, 38 C,"
     " 44 WS, 45 WS, 46 K, 47 PS, 48 PS, 49 N, 55 WS, 56 SL, 57 PS, 58 K"},
    // Level index 18.
    {{0, 5, 3, 2, 0},
     "6 K, 13 FS, 14 WS, 15 WS, 16 WS, 17 K, 23 FS, 24 GL, 25 WS, 26 SL, 27 ML, 34 FS, 35 PS,"
     " 36 PS, 37 C, 38 ML, 44 WS, 45 RL, 46 WS, 47 SL, 48 ML, 55 WS, 56 WS, 57 WS, 58 WS, 68 K"},
    // Level index 19.
    {{24, 0, 0, 0, 3},
     "5 PS, 14 PS, 15 PS, 16 PS, 23 M, 24 PS, 27 V, 28 V, 33 M, 34 N, 35 PS, 36 PS, 37 PS,"
     " 38 C, 44 M, 45 PS, 48 V, 49 V, 56 PS, 57 PS, 58 PS, 68 PS"},
    // Level index 20.
    {{10, 4, 0, 2, 0},
     "5 WS, 14 WS, 15 WS, 16 WS, 23 WS, 24 WS, 25 WS, 26 SL, 27 ML, 33 WS, 34 RL, 35 C, 36 PS,"
     " 37 VS, 38 ML, 44 WS, 45 PS, 46 VS, 47 VS, 48 ML"},
    // Level index 21.
    {{0, 3, 0, 3, 0},
     "6 WS, 15 K, 16 WS, 17 WS, 18 ML, 24 PS, 25 PS, 26 WS, 27 SL, 28 K, 29 ML, 34 PS, 35 WS,"
     " 36 RL, 37 K, 38 PS, 39 ML, 44 WS, 45 SL, 46 WS, 47 PS, 48 PS, 49 C, 50 ML, 54 WS, 55 WS,"
     " 56 WS, 57 WS, 58 WS, 59 ML, 60 ML"},
    // Level index 22.
    {{0, 13, 0, 0, 0},
     "16 WS, 17 WS, 23 C, 24 PS, 25 PS, 26 WS, 27 R, 28 WS, 35 K, 36 PS, 37 PS, 38 PS, 39 WS,"
     " 40 ML, 46 WS, 47 R, 48 WS, 49 R, 50 WS, 57 WS, 58 WS, 59 WS, 60 WS"},
    // Level index 23.
    {{0, 5, 4, 1, 0},
     "5 WS, 6 WS, 12 FS, 13 FS, 15 SL, 16 WS, 17 K, 18 WS, 19 ML, 22 FS, 23 GL, 24 PS, 25 K,"
     " 26 PS, 27 WS, 28 WS, 29 C, 33 FS, 34 K, 35 PS, 36 PS, 37 PS, 38 K, 39 PS, 43 WS, 44 PS,"
     " 45 PS, 46 K, 48 PS, 49 PS, 53 WS, 54 RL, 55 WS, 56 WS, 57 WS, 58 ML, 64 WS, 65 WS"},
    // Level index 24.
    {{12, 5, 0, 2, 4},
     "2 WS, 7 WS, 8 WS, 11 WS, 12 WS, 13 WS, 14 ML, 15 ML, 16 ML, 17 WS, 19 WS, 22 WS, 24 ML,"
     " 25 N, 26 R, 27 ML, 28 WS, 29 PS, 34 PS, 35 PS, 36 C, 37 PS, 38 PS, 39 PS, 42 VS, 43 VS,"
     " 44 PS, 45 ML, 46 S, 47 N, 48 ML, 49 PS, 56 ML, 57 ML, 58 ML, 63 VS, 64 VS, 66 PS, 67 PS,"
     " 68 PS, 69 PS"},
    // Level index 25.
    {{6, 4, 4, 0, 0},
     "15 FS, 16 FS, 17 WS, 24 VS, 25 PS, 26 G, 27 ML, 35 PS, 36 FS, 37 FS, 38 WS, 39 WS, 45 C,"
     " 46 PS, 47 K, 48 PS, 49 RL, 50 WS, 57 PS, 58 PS, 59 VS, 60 WS"},
    // Level index 26.
    {{11, 0, 8, 0, 0},
     "16 PS, 17 PS, 23 PS, 24 PS, 26 PS, 27 ML, 28 C, 33 PS, 34 VS, 35 PS, 36 PS, 37 WL, 38 ML,"
     " 39 PS, 44 PS, 45 VS, 46 FS, 47 WL, 48 PS, 49 PS, 55 PS, 56 GL, 57 FS, 58 GL, 59 FS,"
     " 66 FS, 67 FS, 68 FS, 69 FS"},
    // Level index 27.
    {{0, 0, 5, 2, 0},
     "5 WS, 14 WS, 15 WS, 16 WS, 17 ML, 18 ML, 22 FS, 23 FS, 24 WS, 25 WS, 27 ML, 28 C, 29 ML,"
     " 33 FS, 34 FS, 36 K, 37 PS, 38 PS, 39 ML, 43 S, 44 GL, 45 PS, 46 PS, 47 K, 48 PS, 54 S,"
     " 55 FS, 57 PS, 58 PS"},
    // Level index 28.
    {{0, 7, 3, 0, 0},
     "4 K, 5 WS, 14 PS, 15 RL, 16 WS, 19 ML, 23 PS, 24 PS, 25 WS, 26 WS, 28 K, 29 WL, 33 PS,"
     " 34 WS, 35 RL, 36 ML, 37 WL, 38 WL, 39 WL, 43 PS, 44 PS, 45 WS, 46 ML, 47 WL, 48 FL,"
     " 49 FL, 53 C, 54 G, 55 PS, 56 PS, 57 FL, 58 FL, 67 PS, 68 PS, 69 PS"},
    // Level index 29.
    {{9, 0, 0, 0, 8},
     "11 ML, 12 WL, 13 PS, 15 FL, 16 FL, 17 WL, 18 ML, 22 WL, 24 PS, 25 FL, 26 PS, 27 PS,"
     " 29 ML, 32 N, 33 PS, 34 PS, 35 FL, 36 PS, 37 K, 38 PS, 39 ML, 42 V, 43 C, 44 PS, 46 PS,"
     " 48 ML, 50 ML, 53 V, 54 N, 55 PS, 56 PS, 59 ML, 60 ML"},
    // Level index 30.
    {{6, 0, 6, 4, 0},
     "1 ML, 3 WS, 4 WS, 11 FL, 12 WL, 13 WS, 14 K, 15 WL, 16 WS, 17 WL, 18 ML, 19 FL, 22 FL,"
     " 23 WS, 24 SL, 25 ML, 26 SL, 27 WS, 28 FL, 29 FL, 31 K, 32 FL, 33 FL, 34 PS, 35 PS, 36 PS,"
     " 37 PS, 38 K, 40 FS, 42 K, 43 K, 44 C, 45 WS, 46 SL, 47 ML, 48 PS, 49 VS, 51 FS, 53 G,"
     " 54 G, 55 WS, 56 WL, 57 WL, 58 VS, 59 PS, 60 PS, 61 FS, 67 WS, 68 PS, 70 K"},
    // Level index 31.
    {{0, 8, 4, 0, 0},
     "3 FS, 4 FL, 5 WL, 13 FS, 15 M, 16 K, 17 K, 18 WS, 19 WS, 23 K, 24 PS, 25 PS, 26 K, 27 ML,"
     " 28 PS, 30 WS, 33 FL, 35 K, 37 PS, 38 PS, 39 K, 40 WS, 43 WL, 44 M, 45 K, 47 K, 48 K,"
     " 49 PS, 50 WL, 54 FL, 55 WS, 57 WS, 58 G, 59 K, 60 C, 61 ML, 62 R, 66 WS, 67 WS, 69 G,"
     " 70 WL, 71 WL, 72 R"},
    // Level index 32.
    {{12, 0, 3, 0, 0},
     "13 WL, 14 ML, 15 PS, 16 PS, 19 K, 23 WL, 24 K, 25 PS, 26 VS, 27 PS, 28 K, 29 K, 33 FS,"
     " 34 WL, 35 PS, 36 PS, 37 PS, 38 PS, 43 FS, 44 K, 45 PS, 46 VS, 47 PS, 48 K, 49 C, 50 ML,"
     " 54 FS, 55 GL, 56 PS, 57 PS, 60 ML, 65 FS, 66 FS"},
    // Level index 33.
    {{0, 0, 0, 0, 12},
     "9 M, 13 NL, 15 K, 16 PS, 17 PS, 20 M, 24 PS, 25 PS, 26 PS, 27 K, 28 PS, 29 M, 30 M,"
     " 34 PS, 35 K, 36 NL, 38 PS, 39 M, 40 M, 41 M, 44 NL, 45 PS, 49 C, 50 M, 51 M, 55 K, 56 NL,"
     " 62 M, 72 M"},
    // Level index 34.
    {{0, 18, 0, 0, 0},
     "6 WS, 7 K, 11 ML, 12 WS, 13 WS, 14 WS, 15 WS, 16 WS, 17 RL, 18 WS, 19 ML, 22 WS, 23 RL,"
     " 24 WS, 25 K, 26 K, 27 PS, 28 WS, 29 WS, 33 PS, 34 K, 35 PS, 36 C, 37 K, 38 PS, 39 RL,"
     " 40 WS, 43 K, 44 PS, 45 PS, 46 K, 47 K, 48 PS, 49 WS, 50 WS, 53 ML, 54 WS, 55 K, 56 PS,"
     " 57 RL, 58 PS, 59 RL, 60 WS, 61 ML, 68 WS, 69 WS, 70 WS"},
    // Level index 35.
    {{0, 0, 10, 2, 0},
     "14 FS, 15 FS, 17 K, 18 WL, 19 ML, 22 PS, 23 PS, 24 FS, 25 GL, 26 FS, 27 FS, 28 WL, 29 WL,"
     " 32 PS, 33 FS, 34 GL, 35 FS, 36 PS, 37 PS, 38 K, 40 WS, 41 WS, 43 PS, 44 FS, 45 FS, 46 PS,"
     " 47 ML, 48 PS, 49 WS, 50 S, 54 PS, 55 PS, 56 PS, 59 PS, 60 WS, 61 C, 70 PS, 71 PS"},
    // Level index 36.
    {{16, 0, 0, 0, 2},
     "5 PS, 6 PS, 13 K, 15 PS, 16 VL, 17 PS, 19 K, 23 PS, 25 PS, 26 N, 27 PL, 28 ML, 29 ML,"
     " 31 ML, 32 ML, 33 PS, 34 VL, 35 PS, 36 K, 37 C, 40 ML, 41 PS, 44 PS, 45 PS, 47 K, 48 PL,"
     " 49 PS, 50 PS, 51 PS, 55 ML, 58 PS, 59 VL, 60 PS, 61 K, 65 ML, 69 PS, 70 PS"},
    // Level index 37.
    {{0, 0, 4, 2, 0},
     "25 G, 27 WS, 28 WS, 35 PS, 36 PS, 37 S, 38 W, 39 F, 45 C, 46 K, 47 S, 48 WS, 49 ML, 50 F,"
     " 57 WS, 58 WS, 59 F, 60 F"},
    // Level index 38.
    {{0, 4, 2, 1, 2},
     "5 WS, 6 WS, 7 WS, 15 WS, 16 RL, 17 PS, 23 F, 24 M, 25 WS, 26 PS, 27 K, 28 NL, 34 W,"
     " 35 ML, 36 C, 37 ML, 39 PS, 44 F, 45 M, 46 WS, 48 K, 49 GL, 57 WS, 58 SL, 59 PS, 67 WS,"
     " 68 WS"},
    // Level index 39.
    {{5, 3, 5, 0, 0},
     "1 FS, 2 FS, 4 ML, 5 ML, 11 FS, 12 GL, 13 FS, 14 ML, 15 C, 16 ML, 18 W, 19 ML, 22 FS,"
     " 23 PS, 24 K, 25 PS, 26 PS, 28 WS, 29 W, 32 FS, 34 PS, 35 K, 36 K, 37 PS, 38 WS, 39 K,"
     " 40 WS, 43 W, 44 K, 45 PS, 46 PS, 47 PS, 48 K, 49 RL, 50 WS, 53 ML, 54 W, 55 PS, 56 VS,"
     " 57 K, 58 PS, 59 PS, 66 PS, 67 PS"},
    // Level index 40.
    {{14, 4, 4, 0, 0},
     "1 K, 3 WS, 4 K, 6 PS, 8 ML, 9 ML, 11 ML, 13 WS, 15 PS, 16 K, 18 R, 19 C, 20 ML, 22 ML,"
     " 23 K, 24 WS, 25 WS, 26 PS, 27 K, 28 PS, 29 G, 30 ML, 32 ML, 33 K, 34 WS, 35 K, 37 PS,"
     " 38 PS, 39 K, 40 K, 41 VS, 43 ML, 44 WS, 45 PS, 46 PS, 47 PS, 48 K, 49 PS, 50 FS, 51 VS,"
     " 53 ML, 54 K, 55 PS, 57 PS, 59 WS, 61 FS, 62 VS, 66 PS, 67 PS, 68 ML, 69 K, 70 FS, 71 FS,"
     " 72 VS"},
    // Level index 41.
    {{0, 0, 10, 4, 0},
     "4 PS, 5 PS, 7 ML, 8 S, 9 S, 11 ML, 12 K, 13 WS, 15 ML, 16 PS, 17 PS, 18 K, 19 C, 20 G,"
     " 22 K, 23 WS, 24 WS, 25 WS, 27 K, 28 PS, 29 G, 30 G, 32 K, 33 WS, 34 WS, 35 WS, 36 PS,"
     " 37 PS, 38 PS, 39 K, 40 PS, 41 PS, 43 FS, 45 WS, 46 PS, 48 FS, 49 FS, 51 FS, 53 FS, 55 PS,"
     " 56 PS, 57 FS, 58 FS, 59 ML, 60 FS, 61 FS, 64 FS, 65 ML, 69 ML, 70 ML, 71 WS"},
    // Level index 42.
    {{11, 10, 8, 0, 0},
     "0 ML, 1 ML, 4 PS, 5 PS, 7 WS, 8 WS, 10 ML, 11 K, 12 PS, 13 PS, 14 PS, 16 PS, 17 WS,"
     " 19 WS, 21 K, 22 PS, 23 K, 24 K, 25 PS, 26 PS, 27 K, 28 PS, 29 WS, 30 WS, 31 FS, 32 PS,"
     " 33 FS, 34 C, 35 K, 36 K, 37 PS, 38 K, 39 PS, 41 WS, 42 V, 43 R, 44 K, 45 K, 46 WL, 47 ML,"
     " 48 PS, 49 PS, 50 WS, 51 WS, 52 G, 53 V, 54 R, 55 WS, 56 WS, 58 PS, 59 ML, 61 ML, 63 G,"
     " 64 V, 65 FS, 66 FS, 67 FS, 68 FS, 69 FS"},
    // Level index 43.
    {{5, 0, 5, 5, 2},
     "0 WS, 1 WS, 2 WS, 3 WS, 4 PS, 5 PS, 8 FS, 9 FS, 11 WS, 12 SL, 13 WS, 14 PS, 16 PS, 18 FS,"
     " 19 GL, 20 FS, 21 WS, 22 WS, 23 PS, 24 PS, 25 K, 26 PS, 29 N, 30 FS, 33 K, 34 PS, 35 K,"
     " 36 C, 37 PS, 38 PS, 39 PS, 40 FS, 42 ML, 44 PS, 45 WS, 46 WS, 47 V, 49 K, 50 PS, 51 FS,"
     " 54 ML, 55 WS, 56 K, 57 WS, 58 WS, 59 WS, 60 SL, 61 WS, 63 ML, 69 WS, 70 WS, 71 WS, 72 WS"},
    // Level index 44.
    {{24, 0, 0, 0, 0},
     "1 PS, 2 PS, 5 ML, 6 PS, 7 PS, 8 PS, 9 PS, 11 PS, 13 PS, 15 ML, 16 ML, 17 K, 18 PS, 20 PS,"
     " 22 PS, 23 PS, 24 PS, 25 K, 26 V, 27 V, 28 K, 29 PS, 30 PS, 32 PS, 33 PS, 34 ML, 35 PS,"
     " 36 C, 37 K, 38 K, 39 PS, 40 PS, 42 PS, 44 PS, 45 ML, 46 K, 47 V, 48 V, 49 PS, 51 PS,"
     " 52 ML, 53 PS, 54 PS, 57 ML, 58 ML, 60 PS, 61 PS, 62 ML, 63 ML, 65 K, 68 ML, 71 K"},
    // Level index 45.
    {{0, 7, 15, 0, 0},
     "3 WS, 4 K, 6 K, 12 FS, 13 FS, 14 ML, 15 WS, 16 WS, 17 C, 18 WS, 21 K, 22 FS, 23 GL,"
     " 24 PS, 25 K, 26 WS, 27 RL, 28 RL, 29 WS, 30 K, 32 FS, 33 FS, 34 FS, 35 PS, 36 GL, 37 PS,"
     " 38 WS, 39 WS, 40 K, 42 FS, 43 GL, 44 FS, 45 GL, 46 FS, 47 FS, 48 K, 49 WS, 52 K, 53 FS,"
     " 54 PS, 55 PS, 56 WS, 57 ML, 58 ML, 59 K, 60 WS, 61 ML, 64 K, 68 ML"},
    // Level index 46.
    {{0, 9, 0, 0, 6},
     "1 M, 3 K, 5 PS, 6 PS, 8 WS, 9 WS, 10 M, 11 N, 12 PS, 13 PS, 15 PS, 16 WL, 17 PS, 18 WS,"
     " 19 RL, 20 M, 21 PS, 22 M, 23 K, 24 PS, 25 PS, 26 WL, 27 ML, 28 PS, 29 PS, 30 WS, 32 PS,"
     " 33 M, 34 PS, 35 WL, 36 K, 37 WL, 38 PS, 39 K, 42 K, 43 PS, 44 N, 45 ML, 46 WL, 47 WS,"
     " 48 K, 49 PS, 50 PS, 53 K, 54 M, 55 K, 56 WL, 57 WS, 58 RL, 59 WS, 60 K, 61 C, 68 WS,"
     " 69 WS"},
    // Level index 47.
    {{0, 0, 12, 0, 0},
     "3 PS, 4 PS, 12 ML, 13 PS, 14 FL, 15 PS, 16 FS, 17 FL, 18 ML, 19 WL, 21 FS, 22 PS, 23 PS,"
     " 24 ML, 25 WL, 26 PS, 28 FL, 29 FL, 31 FS, 33 K, 35 FL, 36 FS, 37 PS, 38 FS, 41 ML, 42 FL,"
     " 43 FL, 45 K, 46 FS, 48 PS, 49 PS, 50 PS, 51 ML, 52 FL, 53 ML, 56 K, 57 FS, 58 FS, 60 K,"
     " 61 C, 62 G, 63 WL, 64 FL, 67 ML, 68 WL, 71 G, 72 G"},
    // Level index 48.
    {{12, 6, 7, 2, 4},
     "2 FS, 3 FS, 4 FS, 5 FS, 11 K, 12 FS, 13 G, 14 ML, 15 G, 16 FS, 17 WS, 18 WS, 19 ML,"
     " 22 ML, 23 FS, 24 N, 25 K, 26 PS, 27 VS, 28 WS, 29 S, 30 PS, 32 C, 33 K, 34 ML, 35 PS,"
     " 36 VS, 37 PS, 38 PS, 39 WS, 40 WS, 41 PS, 42 WS, 43 R, 44 N, 45 PS, 46 PS, 47 PS, 48 K,"
     " 49 PS, 50 WS, 51 PS, 53 WS, 54 ML, 55 WS, 56 R, 57 WS, 58 K, 59 ML, 60 PS, 61 PS, 64 WS,"
     " 65 WS, 66 WS, 67 WS, 70 PS, 71 VS, 72 PS"},
    // Level index 49.
    {{0, 0, 5, 0, 0},
     "12 FS, 13 FS, 14 K, 22 FS, 23 GL, 24 FS, 25 K, 26 FS, 27 FS, 28 FL, 29 K, 33 FS, 34 PS,"
     " 35 FS, 36 FS, 37 PS, 38 Pl, 39 FL, 45 PS, 46 K, 47 PS, 48 W, 49 C, 50 W, 56 PS, 57 PS,"
     " 58 K, 59 ML, 60 ML"},
}};

// Expands a design into a full board: every position sea except the listed cells.
LevelData Expand(const LevelDesign& design) {
  LevelData level;
  level.cells.fill("0");
  std::istringstream pairs(design.cells);
  int position = 0;
  std::string code;
  while (pairs >> position >> code) {
    if (code.back() == ',') code.pop_back();
    level.cells.at(position) = code;
  }
  level.requirements = design.requirements;
  return level;
}

}  // namespace

// Parses every design again on each call and gives the caller a vector of its own, so changing the
// result affects neither the designs nor a later call. PlayedLevel::Data goes through here even
// for a single level; a caller that needs levels repeatedly does better to keep the vector.
std::vector<LevelData> LevelTable() {
  std::vector<LevelData> levels;
  // The final size is known, so the boards, each a full set of cell codes, are not moved to a
  // larger buffer while the vector grows.
  levels.reserve(kLevelCount);
  // Keeps the array's order, so element i is level index i; PlayedLevel::Data looks levels up by
  // that index.
  for (const LevelDesign& design : kLevelDesigns) levels.push_back(Expand(design));
  return levels;
}

rules::Level StoredLevel(int index) {
  const LevelData data = Expand(kLevelDesigns.at(static_cast<size_t>(index)));
  rules::Level level;
  level.cells = data.cells;
  level.requirements = data.requirements;
  level.origin.kind = rules::LevelOrigin::Kind::Stored;
  level.origin.stored = index;
  level.title = "Level " + std::to_string(index + 1);
  std::string why;
  level.knownWin = ReadMoves(KnownWin(index), why).value_or(std::vector<rules::Move>{});
  return level;
}

}  // namespace tl
