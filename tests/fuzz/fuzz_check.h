#pragma once

#include <cstdio>
#include <cstdlib>

namespace quantora::fuzz {

// A property every input must keep. A broken one ends the run the way a crash does, so that
// libFuzzer saves the input and the corpus test fails.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace quantora::fuzz
