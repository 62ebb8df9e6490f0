#include <cstdio>
#include <string>

#include "app/game.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    wingle::Options options;
    std::string error;
    switch (wingle::parse_options(argc, argv, options, error)) {
        case wingle::parse_result::help:
            std::fputs(wingle::usage(), stdout);
            return 0;
        case wingle::parse_result::error:
            std::fprintf(stderr, "wingle: %s\n%s", error.c_str(), wingle::usage());
            return 2;
        case wingle::parse_result::run:
            break;
    }
    return wingle::run_game(options);
}
