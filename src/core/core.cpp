// The game state lives in this folder.
