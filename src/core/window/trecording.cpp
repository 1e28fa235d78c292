#include "core/window/trecording.h"

namespace quantora {

bool trecording::AddItem(std::string_view item) {
    if (item.empty()) {
        return false;
    }
    if (!text_.empty()) {
        text_ += "\r\n";
    }
    text_ += item;
    return true;
}

bool trecording::RemoveLastItem() {
    if (text_.empty()) {
        return false;
    }
    // From the last carriage return to the end; a single item leaves nothing.
    const std::size_t lastBreak = text_.rfind('\r');
    text_.erase(lastBreak == std::string::npos ? 0 : lastBreak);
    return true;
}

std::string trecording::Hint() const {
    return "Record:\r\n" + text_;
}

} // namespace quantora
