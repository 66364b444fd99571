#pragma once
// The web pages the game opens through the platform's link opener.

// The game's page in the app store, opened when the player agrees to rate the game.
inline constexpr const char* store_page_url = "https://apps.example.com/quellmar";
