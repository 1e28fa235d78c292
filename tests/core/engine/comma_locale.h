#pragma once

#include <clocale>
#include <string>

namespace quantora::testing {

// Puts the process under a German locale (decimal comma) for the lifetime of the object, so
// the tests show that reading and writing numbers never consult the C library's locale.
// Where the locale is not installed the tests run under the C locale.
class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current != nullptr ? current : "C";
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            std::setlocale(LC_ALL, "de_DE.utf8");
        }
    }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

private:
    std::string previous_;
};

} // namespace quantora::testing
