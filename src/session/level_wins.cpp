/*
 * Keeps one winning move list per level as constant text and hands out the list for a level index.
 * The moves in a list are split by ";" and each reads source>target: the source is a palette name
 * or the board cell an island leaves, the target is a cell. Order within a list matters: in
 * "43>46;33>43;path>33" cell 43 is emptied before the island from 33 moves in, and only then is 33
 * filled from the palette. The lookup checks the index against the table's own size and returns a
 * view into it, with no state to set up first.
 */
#include "session/level_wins.h"

#include <array>

namespace tl {
namespace {

// What `tidelands solve --all` prints for each level, by level index (scripts/level-wins).
constexpr std::array<std::string_view, 50> kKnownWins = {
    "path>37",
    "river>27;river>28;path>37;river>39;river>48;river>49",
    "river>14;river>15;river>24;path>26;river>36;path>37;river>48;river>57;river>58",
    "path>26;river>27;path>37;river>39;path>47;river>48;river>49;river>57;river>59;river>68;river>"
    "69",
    "river>13;river>17;river>22;river>24;river>27;river>29;river>33;path>34;path>35;path>37;path>"
    "38;river>39;river>43;river>45;river>48;river>50;river>55;river>59",
    "river>4;river>13;forest>15;forest>24;path>25;path>37;forest>45;path>46;river>55;forest>57;"
    "river>67",
    "river>16;river>17;river>26;forest>35;forest>36;path>37;forest>45;60>46;path>47;forest>56",
    "forest>15;forest>16;path>24;path>25;50>26;forest>27;river>34;path>35;forest>36;forest>37;"
    "river>44;29>45;river>46;river>56",
    "river>13;river>14;river>23;forest>34;path>36;path>37;forest>45;forest>46;path>48",
    "path>15;path>16;path>23;path>24;path>25;path>27;path>28;18>32;20>43;30>44;29>55;19>66",
    "path>24;forest>33;forest>38;forest>39;forest>43;21>44;forest>50;path>53;path>54;path>55;path>"
    "56;path>57;path>58;path>59;forest>60",
    "12>14;22>15;23>24;path>26;33>35;path>37;43>45;path>47;44>56;54>57",
    "45>15;56>16;river>25;57>27;forest>35;path>36;river>38;river>39;path>48;river>50;forest>56;"
    "forest>57;river>58;river>59;river>60",
    "river>34;river>35;path>37;59>46;path>47",
    "path>13;path>14;path>25;42>28;path>36;43>39;32>46;54>49;33>57;44>58;55>59",
    "22>16;path>23;path>24;path>26;path>27;river>28;path>35;32>38;forest>32;river>39;forest>42;"
    "river>44;43>46;33>43;path>33;river>49;forest>53;forest>54",
    "river>44;river>45;river>50;river>55;river>60;river>61",
    "river>13;river>14;49>16;path>17;river>24;path>28;river>35;path>36;river>44;river>45;path>47;"
    "path>48;river>55;path>57",
    "forest>13;forest>14;river>15;river>16;forest>23;path>25;path>34;river>35;river>36;river>44;"
    "river>46;river>55;river>56;river>57;river>58",
    "path>16;path>17;path>18;path>26;path>29;path>35;path>36;49>37;path>39;path>47;path>49;path>57;"
    "path>58;path>59",
    "river>5;river>14;river>15;river>16;river>23;river>24;river>25;river>33;path>36;village>37;"
    "river>44;path>45;village>46;village>47",
    "river>6;river>16;river>17;path>24;path>25;river>26;path>34;river>35;path>38;river>44;river>46;"
    "path>47;path>48;river>54;river>55;river>56;river>57;river>58",
    "river>16;river>17;path>24;path>25;river>26;river>28;path>36;path>37;path>38;river>39;river>46;"
    "river>48;river>50;river>57;river>58;river>59;river>60",
    "river>5;river>6;forest>12;forest>13;river>16;river>18;forest>22;path>24;path>26;river>27;"
    "river>28;forest>33;path>35;path>36;path>37;path>39;river>43;path>44;path>45;path>48;path>49;"
    "river>53;river>55;river>56;river>57;river>64;river>65",
    "river>2;river>7;river>8;river>11;river>12;river>13;river>17;26>18;river>19;river>22;46>23;"
    "river>28;path>29;path>34;path>35;path>37;path>38;path>39;village>42;village>43;path>44;path>"
    "49;path>52;path>53;path>54;village>63;village>64",
    "forest>15;forest>16;river>17;path>25;path>35;forest>36;forest>37;river>38;river>39;path>46;"
    "path>48;river>50;village>56;path>57;path>58;village>59;river>60",
    "path>16;path>17;path>23;path>24;path>26;path>33;village>34;path>35;path>36;path>39;path>44;"
    "village>45;forest>46;path>48;path>49;path>55;forest>57;forest>59;forest>66;forest>67;forest>"
    "68;forest>69",
    "river>5;river>14;river>15;river>16;43>22;river>24;river>25;54>26;forest>33;forest>34;path>37;"
    "path>38;forest>43;path>45;path>46;path>48;forest>54;forest>55;path>57;path>58",
    "river>5;path>14;river>16;path>23;path>24;river>25;river>26;path>33;river>34;path>43;path>44;"
    "river>45;path>55;path>56;54>59;path>67;path>68;path>69",
    "path>26;path>27;32>28;path>36;path>38;path>44;path>46;54>49;path>52;path>54;path>55;path>56;"
    "path>63;path>64",
    "river>3;river>4;river>13;river>16;river>23;river>27;path>34;path>35;path>36;path>37;53>39;"
    "forest>40;river>45;path>48;village>49;54>50;forest>51;path>54;river>55;village>58;path>59;"
    "path>60;forest>61;river>67",
    "forest>3;15>6;58>14;forest>15;river>18;river>19;69>25;path>28;62>29;river>30;path>36;path>37;"
    "path>38;river>40;path>46;path>49;river>55;72>56;river>57;river>66;river>67",
    "path>15;path>16;path>25;village>26;path>27;forest>33;path>35;path>36;path>37;path>38;forest>"
    "43;path>45;village>46;path>47;forest>54;path>56;path>57;forest>65;forest>66",
    "9>2;20>3;29>12;30>14;39>23;path>24;path>25;40>33;41>37;50>43;51>45;62>46;path>47;path>48;path>"
    "54;path>57;path>65;path>66",
    "river>6;river>12;river>13;river>14;river>15;river>16;river>18;river>22;river>24;path>27;river>"
    "28;river>29;path>33;path>35;path>38;river>40;path>44;path>45;path>48;river>49;river>50;river>"
    "54;path>56;path>58;river>60;river>68;river>69;river>70",
    "forest>14;forest>15;path>22;path>23;forest>24;forest>26;forest>27;path>32;forest>33;forest>35;"
    "path>36;path>37;river>39;river>40;river>41;path>43;forest>44;forest>45;path>46;path>48;river>"
    "51;path>54;path>55;path>56;path>59;path>70;path>71",
    "path>5;path>6;path>15;path>17;26>18;path>23;path>25;path>33;path>35;path>41;path>44;path>45;"
    "path>49;path>50;path>51;path>58;path>60;path>69;path>70",
    "39>14;50>15;59>24;60>26;river>27;river>28;path>35;path>36;river>48;river>58;river>59",
    "34>5;river>6;river>15;river>17;24>18;path>26;45>29;path>38;23>39;river>40;river>46;path>47;"
    "river>50;river>57;path>59;44>60;river>67;river>68",
    "forest>1;forest>2;forest>11;forest>13;forest>22;path>23;path>25;path>26;18>28;forest>32;path>"
    "34;path>37;river>38;river>40;path>45;path>46;path>47;river>50;path>55;village>56;path>58;path>"
    "59;river>60;path>66;path>67",
    "river>3;river>12;river>13;18>14;path>15;path>18;river>24;river>25;path>26;path>28;village>36;"
    "path>37;path>38;village>45;path>46;path>47;path>49;path>50;village>51;path>55;village>56;path>"
    "57;river>58;river>59;forest>60;29>61;forest>62;path>66;path>67;forest>71;forest>72",
    "path>4;path>5;river>13;8>14;river>8;path>16;path>17;river>23;river>24;river>25;path>28;river>"
    "33;9>34;river>35;path>37;path>38;path>40;forest>43;path>44;river>45;path>46;20>47;forest>48;"
    "forest>49;29>50;path>29;forest>51;forest>53;30>54;path>55;path>56;forest>57;forest>58;forest>"
    "60;forest>61;forest>64;river>71",
    "42>2;53>3;path>4;river>6;river>7;river>8;path>12;path>13;path>14;64>15;river>17;43>18;river>"
    "19;path>22;path>25;path>26;path>28;river>29;river>30;forest>32;path>33;path>37;path>39;54>40;"
    "river>41;forest>42;52>43;path>48;path>49;river>50;river>51;forest>52;63>53;forest>54;forest>"
    "55;river>56;path>58;forest>63;forest>64",
    "river>0;river>1;river>2;river>3;forest>8;forest>9;river>11;river>13;forest>18;forest>20;river>"
    "21;river>22;path>23;forest>30;river>31;path>32;path>34;path>38;path>39;forest>40;29>43;path>"
    "29;path>44;path>45;path>46;path>48;path>50;forest>51;river>55;path>57;path>58;river>59;river>"
    "61;river>66;river>67;river>68;river>69;river>70;river>71;river>72",
    "path>1;path>2;path>8;path>9;path>11;26>12;path>13;path>18;27>19;path>20;path>21;47>22;path>23;"
    "path>24;path>29;path>30;path>32;path>33;path>35;path>39;path>40;path>42;48>43;path>44;path>47;"
    "path>48;path>49;path>51;path>53;path>54",
    "river>3;forest>12;forest>13;river>15;river>16;river>18;forest>22;path>24;river>26;river>29;"
    "forest>32;forest>33;forest>34;path>35;path>37;river>38;river>39;forest>42;forest>44;forest>46;"
    "forest>47;river>49;forest>53;path>54;path>55;river>56;river>60",
    "path>5;path>6;20>7;river>8;river>9;path>13;path>15;path>17;river>18;river>20;path>21;path>24;"
    "path>25;path>28;path>29;river>30;path>32;path>34;path>38;path>43;river>47;path>49;path>50;"
    "river>57;path>59;river>68;river>69",
    "path>3;path>4;path>5;path>13;path>16;forest>21;path>22;path>23;forest>26;62>27;forest>31;71>"
    "32;forest>36;path>37;forest>38;72>39;forest>40;path>48;path>49;path>50",
    "forest>2;forest>3;forest>4;forest>5;forest>12;forest>16;river>17;river>18;forest>23;path>26;"
    "village>27;river>28;path>30;path>35;village>36;path>37;path>38;river>39;river>40;path>41;"
    "river>42;path>45;path>46;path>47;path>49;river>50;path>51;river>53;river>55;river>57;path>60;"
    "path>61;river>64;river>65;river>66;river>67;path>70;village>71;path>72",
    "forest>12;forest>13;forest>22;forest>24;forest>26;forest>27;forest>33;path>34;forest>35;"
    "forest>36;path>37;path>45;path>47;path>56;path>57",
};

}  // namespace

// The index counts from 0 while the level pill counts from 1, so 12, shown as "Level 13 of 50",
// gives the list that starts "45>15;56>16". An entry is tied to its level by position alone, so
// reordering, inserting or removing levels in the level table needs the same change here.
// Neighbouring string literals join into one, even in the middle of a move ("river>" and "69" make
// "river>69"), and only a comma ends an entry. Dropping a comma would still compile: two lists
// would merge, later ones would shift down by one and the last would be empty. The size 50 is
// written out apart from kLevelCount, so the two must be changed together.
std::string_view KnownWin(int levelNb) {
  // The sign is tested first, so the cast to the unsigned size type only sees values from 0 up and
  // keeps the comparison free of mixed signs. With 50 entries, 0 and 49 pass while -1 and 50 are
  // turned away. The upper bound comes from the array itself, so it follows a change of the
  // table's size. The value returned here is a default view of length 0 whose data pointer is
  // null, so callers should test it with empty() or its size and not hand data() to code that
  // expects a C string.
  if (levelNb < 0 || static_cast<size_t>(levelNb) >= kKnownWins.size()) return {};
  // Indexing with [] does no range check of its own and relies on the test above. What is returned
  // is a copy of the view, a pointer and a length, and not of the characters. These belong to
  // string literals, which live as long as the program, so a caller may keep the view without
  // copying the text, and asking again for the same level costs no allocation.
  return kKnownWins[static_cast<size_t>(levelNb)];
}

}  // namespace tl
