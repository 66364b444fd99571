// The world map: city kinds, English names and the road network.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/static_tables.hpp"

namespace {

// Checks the world map as a graph of 101 places: 0 is the castle, 1 to 92 are the cities and 93 to
// 100 the special places. Before each test SetUp prepares a new state, sets kinds and names, and
// lays the roads. The tests then read the road table directly or through neighbours and distances,
// both of which rest on road_between.
class WorldMap : public ::testing::Test {
 protected:
    void SetUp() override {
        init_game_state_new(s);
        kind_poX_set(s, t);
        line_decide(s);
    }

    // Every city joined to c by a road, read from both cells.
    std::set<int> neighbours(int c) const {
        std::set<int> out;
        for (int d = 0; d <= 100; ++d) {
            // The argument order does not matter, as road_between answers the same for both
            // directions; that is what lets the distance search walk a road either way.
            if (road_between(s, c, d)) out.insert(d);
        }
        return out;
    }

    // Roads from `from` to every city, by breadth-first search; -1 unreached.
    std::vector<int> distances(int from) const {
        // -1 also marks a city as not yet visited, so the search needs no second table.
        std::vector<int> dist(101, -1);
        std::queue<int> todo;
        dist[static_cast<std::size_t>(from)] = 0;
        todo.push(from);
        while (!todo.empty()) {
            const int c = todo.front();
            todo.pop();
            for (int d : neighbours(c)) {
                if (dist[static_cast<std::size_t>(d)] < 0) {
                    // The queue hands out cities in order of distance, so the first value written
                    // is the shortest and is not changed later.
                    dist[static_cast<std::size_t>(d)] = dist[static_cast<std::size_t>(c)] + 1;
                    todo.push(d);
                }
            }
        }
        return dist;
    }

    game_state s;
    static_tables_state t;
};

TEST_F(WorldMap, KindsCountAsTheMapStates) {
    ASSERT_EQ(s.po_kind.size(), 101u);
    std::map<int, int> per_kind;
    for (double k : s.po_kind) per_kind[static_cast<int>(k)]++;
    const std::map<int, int> expected = {
        {0, 1},  {1, 5},  {2, 5},  {3, 5},  {4, 5},  {5, 5},  {6, 5},  {7, 5},  {8, 4},
        {9, 5},  {10, 5}, {11, 6}, {12, 6}, {13, 7}, {14, 8}, {15, 7}, {16, 9}, {17, 1},
        {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1},
    };
    // The counts sum to 101. Kinds 1 to 16 cover the 92 cities, kind 0 the castle and kinds 17 to
    // 24 one special place each.
    EXPECT_EQ(per_kind, expected);

    int world_cities = 0;
    for (int c = 1; c <= 92; ++c) {
        EXPECT_GE(s.po_kind[c], 1) << "city " << c;
        EXPECT_LE(s.po_kind[c], 16) << "city " << c;
        ++world_cities;
    }
    EXPECT_EQ(world_cities, 92);
    EXPECT_EQ(s.po_kind[0], 0);
    // The special places carry on the numbering: 93 has kind 17 and 100 has kind 24.
    for (int c = 93; c <= 100; ++c) EXPECT_EQ(s.po_kind[c], c - 76) << "special place " << c;
}

TEST_F(WorldMap, TheCastlesNeighbourAndTheOtherKindOneCitiesLieClose) {
    // The castle has a single road, so every way out of it leads through city 48.
    EXPECT_EQ(neighbours(0), std::set<int>{48});
    EXPECT_EQ(s.po_kind[48], 1);
    const std::vector<int> from48 = distances(48);
    for (int c : {45, 46, 49, 50}) {
        EXPECT_EQ(s.po_kind[c], 1) << "city " << c;
        // Together with 48 these are the five cities of kind 1, and each is at most two roads from
        // it.
        EXPECT_LE(from48[static_cast<std::size_t>(c)], 2) << "city " << c;
    }
}

TEST_F(WorldMap, RoadsStandOnceAboveTheDiagonal) {
    ASSERT_EQ(s.po.size(), 101u);
    int roads = 0;
    for (std::size_t i = 0; i < s.po.size(); ++i) {
        ASSERT_EQ(s.po[i].size(), 101u) << "row " << i;
        for (std::size_t j = 0; j < s.po[i].size(); ++j) {
            const double cell = s.po[i][j];
            ASSERT_TRUE(cell == 0 || cell == 1) << i << "," << j;
            if (cell == 1) {
                // A road lives in the cell [smaller][larger]. An entry on the diagonal would join
                // a city to itself, and a mirrored one would count the road twice.
                EXPECT_LT(i, j) << "road entered at or below the diagonal: " << i << "," << j;
                ++roads;
            }
        }
    }
    EXPECT_EQ(roads, 163);
    // The road between the castle and 48 shows the rule: it stands in row 0, column 48, and its
    // mirror cell stays 0.
    EXPECT_EQ(s.po[48][0], 0);
    EXPECT_EQ(s.po[0][48], 1);
}

TEST_F(WorldMap, BothCellsAndTheUpperCellGiveTheSameAnswer) {
    for (int a = 0; a <= 100; ++a) {
        for (int b = 0; b <= 100; ++b) {
            // Sorting the two numbers finds the one cell that may hold the road, for instance
            // [0][48] for the pair 48 and 0. On the diagonal the answer is false.
            const bool upper = s.po[static_cast<std::size_t>(std::min(a, b))][static_cast<std::size_t>(std::max(a, b))] == 1;
            ASSERT_EQ(road_between(s, a, b), upper) << a << "-" << b;
        }
    }
    // Numbers outside 0 to 100 give no road instead of reading past the table.
    EXPECT_FALSE(road_between(s, -1, 48));
    EXPECT_FALSE(road_between(s, 48, 101));
}

TEST_F(WorldMap, RoadCountsPerCity) {
    std::set<int> single;
    for (int c = 0; c <= 100; ++c) {
        const std::size_t n = neighbours(c).size();
        EXPECT_GE(n, 1u) << "city " << c;
        EXPECT_LE(n, 7u) << "city " << c;
        if (n == 1) single.insert(c);
    }
    // These are the dead ends. Of the special places just 97 is missing, because it also carries
    // the road to 100.
    EXPECT_EQ(single, (std::set<int>{0, 1, 13, 37, 74, 93, 94, 95, 96, 98, 99, 100}));
    EXPECT_EQ(neighbours(70), (std::set<int>{68, 69, 71, 72, 73, 76, 92}));
    EXPECT_EQ(neighbours(12).size(), 6u);
    EXPECT_EQ(neighbours(73).size(), 6u);
    EXPECT_EQ(neighbours(97), (std::set<int>{23, 100}));
    EXPECT_EQ(neighbours(100), std::set<int>{97});
}

TEST_F(WorldMap, SpecialPlacesHangOnTheirRoads) {
    const std::map<int, std::set<int>> roads = {
        {93, {12}}, {94, {22}}, {95, {75}}, {96, {67}}, {97, {23, 100}}, {98, {19}}, {99, {33}}, {100, {97}},
    };
    for (const auto& [city, to] : roads) EXPECT_EQ(neighbours(city), to) << "city " << city;
}

TEST_F(WorldMap, EveryCityIsReachableAndTheFarthestAreThirteenRoadsAway) {
    const std::vector<int> dist = distances(0);
    int farthest = 0;
    for (int c = 0; c <= 100; ++c) {
        // A city the search did not reach still has -1 and ends the test, so the farthest value
        // below is taken over real distances.
        ASSERT_GE(dist[static_cast<std::size_t>(c)], 0) << "city " << c << " unreachable";
        farthest = std::max(farthest, dist[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(farthest, 13);
    std::set<int> at_farthest;
    for (int c = 0; c <= 100; ++c) {
        if (dist[static_cast<std::size_t>(c)] == farthest) at_farthest.insert(c);
    }
    // The maximum alone would not notice another city moving to the edge, so the cities at
    // distance 13 are pinned as well.
    EXPECT_EQ(at_farthest, (std::set<int>{1, 81}));
    // City 100 is reached only through city 97.
    EXPECT_EQ(dist[100], dist[97] + 1);
}

TEST_F(WorldMap, LineDecideWritesOnlyRoads) {
    game_state fresh;
    init_game_state_new(fresh);
    fresh.po[50][10] = 7;  // a cell below the diagonal that no road uses
    line_decide(fresh);
    // The marker must survive, which shows that line_decide does not clear the table before it
    // writes. The caller has to bring a table without old roads.
    EXPECT_EQ(fresh.po[50][10], 7);
    line_decide(fresh);  // twice gives the same table
    int roads = 0;
    // Cells equal to 1 are counted, so the marker 7 does not enter the sum.
    for (const auto& row : fresh.po) roads += static_cast<int>(std::count(row.begin(), row.end(), 1.0));
    EXPECT_EQ(roads, 163);
}

TEST_F(WorldMap, EnglishNamesAsQuoted) {
    ASSERT_EQ(t.city_names_en.size(), 101u);
    const std::map<int, std::string> quoted = {
        {0, "Devil Castle"}, {5, "L.A"},          {14, "Ciudad de Mexico"}, {31, "Warszawa"},
        {48, "Mozambique"},  {63, "Maynila"},     {81, "Willington"},       {84, "Bak"},
        {89, "H.C.M. City"}, {92, "Xian"},        {93, "Ice Wall"},         {94, "Ocean Heart"},
        {95, "Sea Swirl "},  {96, "Beast Tome"},  {97, "Ice Volcano"},      {98, "Dark Cave"},
        {99, "World Tree"},  {100, "Holy Altar"},
    };
    // The spelling is compared character by character, with the blank that ends the name of city
    // 95.
    for (const auto& [city, name] : quoted) EXPECT_EQ(t.city_names_en[static_cast<std::size_t>(city)], name);
}

TEST_F(WorldMap, GivenNamesOfTheCastleAndTheSpecialPlaces) {
    struct row {
        int city;
        const char* zh;
        const char* ja;
    };
    const row rows[] = {
        {0, "魔王城", "魔王城"},       {93, "萬年冰壁", "氷壁"},   {94, "海洋之心", "海洋の心"},
        {95, "海之漩渦 ", "海渦巻"},   {96, "野獸墳場", "野獣墓地"}, {97, "冰火山", "氷火山"},
        {98, "暗之洞窟", "闇の洞窟"},  {99, "世界樹", "世界樹"},     {100, "神聖祭壇", "神聖な祭壇"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(t.city_names_zh[static_cast<std::size_t>(r.city)], r.zh) << "city " << r.city;
        EXPECT_EQ(t.city_names_ja[static_cast<std::size_t>(r.city)], r.ja) << "city " << r.city;
    }
}

TEST_F(WorldMap, OnlyCityNinetyFiveEndsInABlankAndOnlyInEnglishAndChinese) {
    // Pointers are used, not copies, so that the check below can recognise the Japanese list by
    // its address.
    for (const auto* list : {&t.city_names_en, &t.city_names_zh, &t.city_names_ja}) {
        ASSERT_EQ(list->size(), 101u);
        for (std::size_t c = 0; c < list->size(); ++c) {
            const std::string& name = (*list)[c];
            // front() and back() must not be called on an empty string, so an empty name has to
            // end the test first.
            ASSERT_FALSE(name.empty()) << "city " << c;
            EXPECT_NE(name.front(), ' ') << "city " << c;
            const bool trailing = name.back() == ' ';
            // The comparison works both ways: a blank at the end of another name fails, and so
            // does its absence at city 95 in English or Chinese.
            EXPECT_EQ(trailing, c == 95 && list != &t.city_names_ja) << "city " << c << " \"" << name << "\"";
        }
    }
}

TEST_F(WorldMap, NoTwoCitiesShareANameWithinALanguage) {
    for (const auto* list : {&t.city_names_en, &t.city_names_zh, &t.city_names_ja}) {
        // A new set for each list allows the same name in two languages; the castle is written
        // alike in Chinese and Japanese.
        std::set<std::string> seen;
        for (const std::string& name : *list) EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" twice";
    }
}

TEST_F(WorldMap, CityNamesOfTheDeviceLanguage) {
    // Comparing addresses shows that the function returns a reference to the list inside t, not a
    // copy.
    EXPECT_EQ(&city_names_of(t, "zh-TW"), &t.city_names_zh);
    EXPECT_EQ(&city_names_of(t, "ja"), &t.city_names_ja);
    // As with the staff names, a code without an exact match falls back to English, and "zh-CN"
    // does not get the Chinese list.
    for (const char* other : {"en", "ko", "de", "ru", "zh-CN", ""}) {
        EXPECT_EQ(&city_names_of(t, other), &t.city_names_en) << other;
    }
}

}  // namespace
