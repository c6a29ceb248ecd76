package org.snowballsiege.game;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game: it loads the libraries below and calls
// SDL_main in libmain.so, the game's own main().
public class SnowballSiegeActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }
}
