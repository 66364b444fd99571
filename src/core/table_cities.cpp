// The world map: the kind of every city, its name in three languages and the
// roads between cities, and the level tables by city kind.
#include "core/table_data.hpp"

namespace table_data {

// 0 the castle; 1 to 16 the tiers of the world cities; 17 to 24 the special places.
const std::array<int, city_count> city_kind = {
    0,  11, 11, 11, 11, 11, 11, 12, 5,  12,  // 0 to 9
    12, 12, 12, 12, 5,  5,  5,  3,  4,  4,   // 10 to 19
    4,  3,  3,  4,  3,  9,  9,  9,  14, 10,  // 20 to 29
    10, 10, 14, 10, 9,  9,  14, 14, 14, 14,  // 30 to 39
    2,  14, 14, 2,  2,  1,  1,  2,  1,  1,   // 40 to 49
    1,  7,  7,  7,  7,  6,  6,  6,  6,  13,  // 50 to 59
    13, 13, 13, 13, 8,  8,  8,  15, 15, 15,  // 60 to 69
    15, 8,  16, 16, 15, 15, 15, 16, 16, 16,  // 70 to 79
    16, 16, 13, 16, 7,  4,  3,  5,  6,  13,  // 80 to 89
    2,  10, 16, 17, 18, 19, 20, 21, 22, 23,  // 90 to 99
    24,                                      // 100
};

// The name of city 95 ends in a blank, and that blank is part of the name.
const std::array<std::string_view, city_count> city_name_en = {
    "Devil Castle", "Anchorage", "Hawaii", "Edmonton", "Seattle",
    "L.A", "Las Vegas", "Kansas City", "Dallas", "Chicago",
    "Atlanta", "Toronto", "New York", "Miami", "Ciudad de Mexico",
    "Caracas", "Bogota", "Paramaribo", "Quito", "Lima",
    "La Paz", "Brasilia", "Rio de Janeiro", "Santiago", "Buenos Aires",
    "London", "Paris", "Hamburg", "Zurich", "Stockholm",
    "Helsinki", "Warszawa", "Budapest", "Moscow", "Lisboa",
    "Madrid", "Algiers", "Roma", "Athens", "Ankara",
    "Casablanca", "Cairo", "Jerusalem", "Dakar", "Lagos",
    "Mogadishu", "Kampala", "Luanda", "Mozambique", "Johannesburg",
    "Cape Town", "Tehran", "Riyadh", "Dubai", "Kabul",
    "Karachi", "New Delhi", "Colombo", "Kolkata", "Bangkok",
    "Kuala Lumpur", "Singapore", "Jakarta", "Maynila", "Ulaanbaatar",
    "Urumqi", "Lhasa", "Harbin", "Beijing", "Seoul",
    "Shanghai", "Chongqing", "Taipei", "Hong Kong", "Sapporo",
    "Tokyo", "Osaka", "Darwin", "Perth", "Sydney",
    "Melbourne", "Willington", "Kuching", "Brisbane", "Bak",
    "Asuncion", "Recife", "Panama", "Mumbai", "H.C.M. City",
    "Maiduguri", "Astana", "Xian", "Ice Wall", "Ocean Heart",
    "Sea Swirl ", "Beast Tome", "Ice Volcano", "Dark Cave", "World Tree",
    "Holy Altar",
};

// Traditional Chinese, in the forms used in Taiwan. City 95 ends in a blank
// as in English.
const std::array<std::string_view, city_count> city_name_zh = {
    "魔王城", "安克拉治", "夏威夷", "艾德蒙頓", "西雅圖",
    "洛杉磯", "拉斯維加斯", "堪薩斯城", "達拉斯", "芝加哥",
    "亞特蘭大", "多倫多", "紐約", "邁阿密", "墨西哥市",
    "卡拉卡斯", "波哥大", "巴拉馬利波", "基多", "利馬",
    "拉巴斯", "巴西利亞", "里約熱內盧", "聖地牙哥", "布宜諾斯艾利斯",
    "倫敦", "巴黎", "漢堡", "蘇黎世", "斯德哥爾摩",
    "赫爾辛基", "華沙", "布達佩斯", "莫斯科", "里斯本",
    "馬德里", "阿爾及爾", "羅馬", "雅典", "安卡拉",
    "卡薩布蘭卡", "開羅", "耶路撒冷", "達卡", "拉哥斯",
    "摩加迪休", "坎帕拉", "羅安達", "莫三比克", "約翰尼斯堡",
    "開普敦", "德黑蘭", "利雅德", "杜拜", "喀布爾",
    "喀拉蚩", "新德里", "可倫坡", "加爾各答", "曼谷",
    "吉隆坡", "新加坡", "雅加達", "馬尼拉", "烏蘭巴托",
    "烏魯木齊", "拉薩", "哈爾濱", "北京", "首爾",
    "上海", "重慶", "台北", "香港", "札幌",
    "東京", "大阪", "達爾文", "伯斯", "雪梨",
    "墨爾本", "威靈頓", "古晉", "布里斯本", "巴庫",
    "亞松森", "累西腓", "巴拿馬", "孟買", "胡志明市",
    "邁杜古里", "阿斯塔納", "西安", "萬年冰壁", "海洋之心",
    "海之漩渦 ", "野獸墳場", "冰火山", "暗之洞窟", "世界樹",
    "神聖祭壇",
};

// Japanese: katakana for foreign places, kanji where Japanese writes the
// place in kanji. City 95 has no trailing blank here.
const std::array<std::string_view, city_count> city_name_ja = {
    "魔王城", "アンカレッジ", "ハワイ", "エドモントン", "シアトル",
    "ロサンゼルス", "ラスベガス", "カンザスシティ", "ダラス", "シカゴ",
    "アトランタ", "トロント", "ニューヨーク", "マイアミ", "メキシコシティ",
    "カラカス", "ボゴタ", "パラマリボ", "キト", "リマ",
    "ラパス", "ブラジリア", "リオデジャネイロ", "サンティアゴ", "ブエノスアイレス",
    "ロンドン", "パリ", "ハンブルク", "チューリッヒ", "ストックホルム",
    "ヘルシンキ", "ワルシャワ", "ブダペスト", "モスクワ", "リスボン",
    "マドリード", "アルジェ", "ローマ", "アテネ", "アンカラ",
    "カサブランカ", "カイロ", "エルサレム", "ダカール", "ラゴス",
    "モガディシュ", "カンパラ", "ルアンダ", "モザンビーク", "ヨハネスブルグ",
    "ケープタウン", "テヘラン", "リヤド", "ドバイ", "カブール",
    "カラチ", "ニューデリー", "コロンボ", "コルカタ", "バンコク",
    "クアラルンプール", "シンガポール", "ジャカルタ", "マニラ", "ウランバートル",
    "ウルムチ", "ラサ", "ハルビン", "北京", "ソウル",
    "上海", "重慶", "台北", "香港", "札幌",
    "東京", "大阪", "ダーウィン", "パース", "シドニー",
    "メルボルン", "ウェリントン", "クチン", "ブリスベン", "バクー",
    "アスンシオン", "レシフェ", "パナマ", "ムンバイ", "ホーチミン",
    "マイドゥグリ", "アスタナ", "西安", "氷壁", "海洋の心",
    "海渦巻", "野獣墓地", "氷火山", "闇の洞窟", "世界樹",
    "神聖な祭壇",
};

// 163 roads, each once, lower city first, grouped by the lower city's ten.
const std::string_view road_list =
    // lower city 0 to 9
    "0-48, 1-4, 2-4, 2-5, 3-4, 3-7, 4-5, 4-6, 5-6, 5-14, 6-7, 6-8, 6-14, 7-8, "
    "7-9, 7-10, 8-10, 8-14, 9-10, 9-11, 9-12, "
    // lower city 10 to 19
    "10-12, 10-13, 11-12, 12-25, 12-34, 12-93, 14-87, 15-16, 15-17, 15-87, "
    "16-17, 16-18, 16-87, 17-86, 18-19, 18-20, 19-20, 19-98, "
    // lower city 20 to 29
    "20-23, 20-85, 21-22, 21-85, 21-86, 22-24, 22-85, 22-86, 22-94, 23-24, "
    "23-97, 24-85, 25-26, 25-27, 26-27, 26-28, 26-35, 27-29, 27-31, 27-32, "
    "28-32, 28-37, 29-30, 29-31, "
    // lower city 30 to 39
    "30-31, 30-33, 31-32, 31-33, 32-38, 32-39, 33-84, 33-91, 33-99, 34-35, "
    "34-40, 35-40, 36-40, 36-41, 38-39, 39-42, 39-51, 39-84, "
    // lower city 40 to 49
    "40-43, 41-42, 42-51, 42-52, 43-44, 43-86, 44-47, 44-90, 45-46, 45-55, "
    "45-88, 46-47, 46-48, 47-50, 47-90, 48-49, 49-50, "
    // lower city 50 to 59
    "51-52, 51-54, 51-84, 52-53, 53-55, 54-55, 54-56, 54-91, 55-56, 55-88, "
    "56-58, 56-88, 57-58, 57-88, 58-59, 58-66, 59-60, 59-61, 59-73, 59-89, "
    // lower city 60 to 69
    "60-61, 61-62, 61-82, 61-89, 62-77, 62-82, 63-72, 63-73, 63-82, 63-89, "
    "64-65, 64-68, 65-66, 65-91, 66-71, 67-68, 67-69, 67-96, 68-69, 68-70, "
    "68-92, 69-70, 69-75, 69-76, "
    // lower city 70 to 79
    "70-71, 70-72, 70-73, 70-76, 70-92, 71-73, 71-92, 72-73, 72-76, 73-89, "
    "74-75, 75-76, 75-95, 77-78, 77-83, 78-80, 79-80, 79-81, 79-83, "
    // lower city 80 to 89
    "80-81, "
    // lower city 90 to 99
    "97-100";

// Level tables by city kind 0 to 24; entry 0 is never read.
// The b-half of the starting business, mining and wall of each kind.
const std::array<int, kind_count> level_city_num = {
    0,   -9,  -14, -19, -24, -29, -34, -39, -44, -49, -54, -59, -64,
    -69, -74, -89, -99, -89, -34, -99, -99, -29, -44, -54, -99,
};
// Staff of a garrison (by kind) or of a generated battle force (by level).
const std::array<int, kind_count> level_staff_num = {
    0, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 9, 5, 10, 10, 4, 6, 8, 10,
};
// Base troops of each of those staff.
const std::array<int, kind_count> level_army_num = {
    0,    600,  900,  1200, 1500, 2000, 2400, 2600, 3100, 3700, 4300, 5000, 5700,
    6500, 7500, 8500, 9999, 6000, 950,  9999, 8500, 990,  2300, 5100, 8000,
};
// Base of each of their three abilities.
const std::array<int, kind_count> level_abi_num = {
    0,  20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75,
    80, 85, 90, 95, 90, 30, 95, 90, 25, 40, 70, 88,
};
// City levels of the special places, kinds 17 to 24.
const std::array<int, 8> special_place_level = {13, 2, 16, 15, 2, 5, 11, 14};

}  // namespace table_data
