// Renders the game's sounds into the folder given on the command line.
#include <exception>
#include <iostream>

#include "synth_sounds/synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth_sounds OUTDIR\n";
        return 2;
    }
    try {
        wingle::synth::write_all_sounds(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "synth_sounds: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
