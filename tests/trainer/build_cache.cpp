// Builds the engine's cache file once, so the trainer's tests load it.
#include <cstdio>

#include "Advisor.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trainer_build_cache FILE\n");
        return 2;
    }
    pentova::strategy::Advisor::Options options;
    options.cachePath = argv[1];
    pentova::strategy::Advisor advisor(options);
    advisor.wait();
    for (const std::string& note : advisor.notes()) std::fprintf(stderr, "%s\n", note.c_str());
    return 0;
}
