/*
 * Passes the command line on and returns the game's exit code.
 */
#include "app/game.h"

int main(int argc, char** argv) {
    return wingle::game_main(argc, argv);
}
