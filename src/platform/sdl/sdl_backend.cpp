// The SDL2 back end (filled in with the window, renderer and audio).
