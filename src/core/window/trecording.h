#pragma once

#include <string>
#include <string_view>

namespace quantora {

// The record: conversions the user collected as lines of text for the clipboard. It lives in
// memory only, starts empty and off, and is lost when the program ends.
class trecording {
public:
    // Items joined by carriage return and line feed, none after the last.
    const std::string& Text() const { return text_; }
    bool Empty() const { return text_.empty(); }

    // When on, Enter in the quantity field and character keys in the unit lists add the
    // current conversion.
    bool RecordingOn() const { return on_; }
    void SetRecordingOn(bool on) { on_ = on; }

    // Appends one item; an empty text is ignored. Returns whether the record changed.
    bool AddItem(std::string_view item);
    // Drops the last item with the line break before it. Returns whether the record changed.
    bool RemoveLastItem();
    void DeleteAllItems() { text_.clear(); }

    // What the record toggle button shows: "Record:", a line break and the record.
    std::string Hint() const;

private:
    std::string text_;
    bool on_ = false;
};

} // namespace quantora
