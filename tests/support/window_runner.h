#pragma once

#include "platform/program_folder.h"
#include "ui/main/main_window.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace quantora::testing {

// Starts the conversion window on the program folder `folder` as the program does: created,
// shown and active, so that its shortcuts work.
inline std::unique_ptr<TForm1> StartWindow(const std::filesystem::path& folder, Prompts& prompts,
                                           const QStringList& arguments = {}) {
    auto window = std::make_unique<TForm1>(ProgramFolder(folder / "quantora"), prompts, arguments);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Closes and destroys the window as the end of the program does.
inline void ExitWindow(std::unique_ptr<TForm1>& window) {
    window->close();
    window.reset();
}

} // namespace quantora::testing
