#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace quantora::testing {

// Something put where the program expects one of its files, that a reader of the whole file
// would wait on or read without end.
struct HostileFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

inline std::vector<HostileFile> EndlessFiles() {
    return {
        {"link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"FIFO no one writes to",
         [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
}

} // namespace quantora::testing
