#pragma once
// The web pages the game opens through the platform's link opener. Each is
// written here once and nowhere else: never read from the save or a text
// file, and the website's dialog shows the very value it opens. The studio
// has not named its pages yet, so both stand under reserved names.

// The game's page in the app store, opened when the player agrees to rate the game.
inline constexpr const char* store_page_url = "https://apps.example.com/quellmar";

// The studio's own page, offered by the system menu's website entry.
inline constexpr const char* maker_page_url = "https://www.quellmar.example/";
