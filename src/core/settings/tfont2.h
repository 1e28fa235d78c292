#pragma once

#include "core/settings/ini_store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quantora {

// A font as the settings file describes it: face name, size, height, colour, character set,
// pitch and style flags, stored in section general under a key prefix ("f1" for the fields
// and lists, "f2" for the category tabs). Plain data: turning it into a toolkit font is the
// window's business.
//
// Height and size are two views of one value: the height is in pixels (negative: without
// internal leading), the size in points, converted with the screen's pixels per inch (rounded
// to the nearest pixel or point). Setting one sets the other. A height or size whose other
// view, or whose negation, an int32 cannot hold (a hand-edited settings file) gives the
// default size of 8 points instead.
class tfont2 {
public:
    enum class FontPitch { Default, Variable, Fixed };

    static constexpr std::int32_t kDefaultCharset = 0;
    // The system's window-text colour (0x80000008): the top bit marks a system colour.
    static constexpr std::int32_t kDefaultColor = -2147483640;
    static constexpr std::int32_t kDefaultHeight = -11;
    static constexpr std::int32_t kDefaultSize = 8;
    static constexpr const char* kDefaultName = "DOR Machine Font";

    explicit tfont2(std::int32_t pixelsPerInch = 96);

    std::int32_t Charset() const { return charset_; }
    void SetCharset(std::int32_t charset) { charset_ = charset; }
    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t color) { color_ = color; }
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t height);
    std::int32_t Size() const;
    void SetSize(std::int32_t points);
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FontPitch Pitch() const { return pitch_; }
    void SetPitch(FontPitch pitch) { pitch_ = pitch; }
    std::int32_t PixelsPerInch() const { return pixelsPerInch_; }

    bool Bold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }
    bool Italic() const { return italic_; }
    void SetItalic(bool on) { italic_ = on; }
    bool Underline() const { return underline_; }
    void SetUnderline(bool on) { underline_ = on; }
    bool StrikeOut() const { return strikeOut_; }
    void SetStrikeOut(bool on) { strikeOut_ = on; }

    // Loads charset, colour, height, face name and size in that order (so the stored size
    // decides the final height), then the four style flags.
    void readfromini(const IniStore& store, std::string_view prefix);

    // Writes charset, colour, height, size, face name and the style flags. A refused write
    // ends it quietly (the keys before it stay written); false when that happened.
    bool savetoini(IniStore& store, std::string_view prefix) const;

    // Copies charset, colour, height, face name, pitch, size and style from another font.
    void nactenifontu(const tfont2& other);

    bool operator==(const tfont2&) const = default;

private:
    // True when the height and its size in points both fit, each with its negation.
    bool FitsHeight(std::int32_t height) const;
    std::int32_t DefaultHeight() const;

    std::int32_t pixelsPerInch_;
    std::int32_t charset_ = kDefaultCharset;
    std::int32_t color_ = kDefaultColor;
    std::int32_t height_ = kDefaultHeight;
    std::string name_ = kDefaultName;
    FontPitch pitch_ = FontPitch::Default;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
};

} // namespace quantora
