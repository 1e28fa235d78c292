#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace quantora::testing {

// The access key of a caption: the character after a single '&' ("&&" is a literal one),
// lower case; none for a caption without one.
inline QChar AccessKey(const QString& caption) {
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != QLatin1Char('&')) {
            continue;
        }
        if (caption[at + 1] == QLatin1Char('&')) {
            ++at;
            continue;
        }
        return caption[at + 1].toLower();
    }
    return {};
}

// Collects captions by access key and reports every key that two captions share.
class AccessKeyCollector {
public:
    void Add(const QString& caption) {
        if (const QChar key = AccessKey(caption); !key.isNull()) {
            captions_[key.unicode()].push_back(caption.toStdString());
        }
    }

    std::vector<std::string> Clashes() const {
        std::vector<std::string> clashes;
        for (const auto& [key, captions] : captions_) {
            if (captions.size() > 1) {
                std::string line;
                for (const std::string& caption : captions) {
                    line += (line.empty() ? "" : " / ") + caption;
                }
                clashes.push_back(line);
            }
        }
        return clashes;
    }

private:
    std::map<char16_t, std::vector<std::string>> captions_;
};

// The access keys of one window's visible controls: buttons, labels with a buddy, group boxes,
// tabs and the menu bar's titles.
inline std::vector<std::string> WindowAccessKeyClashes(QWidget* window) {
    AccessKeyCollector keys;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && button->window() == window) {
            keys.Add(button->text());
        }
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && label->buddy() != nullptr && label->window() == window) {
            keys.Add(label->text());
        }
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        if (box->isVisibleTo(window) && box->window() == window) {
            keys.Add(box->title());
        }
    }
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (tabs->isVisibleTo(window) && tabs->window() == window) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                keys.Add(tabs->tabText(tab));
            }
        }
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() == window) {
            for (QAction* action : bar->actions()) {
                if (action->isVisible()) {
                    keys.Add(action->text());
                }
            }
        }
    }
    return keys.Clashes();
}

// The access keys of one menu's entries.
inline std::vector<std::string> MenuAccessKeyClashes(const QMenu* menu) {
    AccessKeyCollector keys;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator()) {
            keys.Add(action->text());
        }
    }
    return keys.Clashes();
}

} // namespace quantora::testing
