#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace quantora::testing {

// Puts the process under a German locale (decimal comma) for the lifetime of the object, so
// the tests show that reading and writing numbers never consult the C library's locale. Where
// no such locale is installed the test fails and says so: under the C locale it would pass
// without showing anything. (scripts/test installs de_DE.UTF-8.)
class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current != nullptr ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                break;
            }
        }
        const std::lconv* conventions = std::localeconv();
        if (conventions == nullptr || std::string(conventions->decimal_point) != ",") {
            ADD_FAILURE() << "no locale with a decimal comma is installed (de_DE.UTF-8), so this "
                             "test cannot show that numbers ignore the C library's locale";
        }
    }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

private:
    std::string previous_;
};

} // namespace quantora::testing
