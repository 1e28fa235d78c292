#include "core/settings/tfont2.h"

#include <limits>
#include <optional>

namespace quantora {

namespace {

constexpr std::string_view kGeneral = "general";

// -(value * numerator / denominator), rounded to the nearest integer with halves away from
// zero, worked out in 64 bits (a product of two int32 always fits). Nothing when the result or
// its own negation would leave the int32 range, so neither a later negation nor the window's
// pixel arithmetic can overflow.
std::optional<std::int32_t> NegatedMulDiv(std::int32_t value, std::int32_t numerator,
                                          std::int32_t denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    if (rounded > std::numeric_limits<std::int32_t>::max() ||
        rounded < -std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(-rounded);
}

std::string Key(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}

} // namespace

tfont2::tfont2(std::int32_t pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

std::int32_t tfont2::Size() const {
    // SetHeight and SetSize keep the height to one whose size fits.
    return NegatedMulDiv(height_, 72, pixelsPerInch_).value_or(kDefaultSize);
}

bool tfont2::FitsHeight(std::int32_t height) const {
    return height != std::numeric_limits<std::int32_t>::min() &&
           NegatedMulDiv(height, 72, pixelsPerInch_).has_value();
}

void tfont2::SetHeight(std::int32_t height) {
    height_ = FitsHeight(height) ? height : DefaultHeight();
}

void tfont2::SetSize(std::int32_t points) {
    const std::optional<std::int32_t> height = NegatedMulDiv(points, pixelsPerInch_, 72);
    height_ = height && FitsHeight(*height) ? *height : DefaultHeight();
}

std::int32_t tfont2::DefaultHeight() const {
    // Eight points are fewer pixels than the resolution itself, so this always fits.
    return *NegatedMulDiv(kDefaultSize, pixelsPerInch_, 72);
}

void tfont2::readfromini(const IniStore& store, std::string_view prefix) {
    SetCharset(store.ReadInteger(kGeneral, Key(prefix, "charset"), kDefaultCharset));
    SetColor(store.ReadInteger(kGeneral, Key(prefix, "color"), kDefaultColor));
    SetHeight(store.ReadInteger(kGeneral, Key(prefix, "height"), kDefaultHeight));
    SetName(store.ReadString(kGeneral, Key(prefix, "name"), kDefaultName));
    SetSize(store.ReadInteger(kGeneral, Key(prefix, "size"), kDefaultSize));
    bold_ = store.ReadBool(kGeneral, Key(prefix, "bold"), false);
    italic_ = store.ReadBool(kGeneral, Key(prefix, "italic"), false);
    underline_ = store.ReadBool(kGeneral, Key(prefix, "underline"), false);
    strikeOut_ = store.ReadBool(kGeneral, Key(prefix, "strikeout"), false);
}

bool tfont2::savetoini(IniStore& store, std::string_view prefix) const {
    try {
        IniStore::Batch batch(store);
        store.WriteInteger(kGeneral, Key(prefix, "charset"), charset_);
        store.WriteInteger(kGeneral, Key(prefix, "color"), color_);
        store.WriteInteger(kGeneral, Key(prefix, "height"), height_);
        store.WriteInteger(kGeneral, Key(prefix, "size"), Size());
        store.WriteString(kGeneral, Key(prefix, "name"), name_);
        store.WriteBool(kGeneral, Key(prefix, "bold"), bold_);
        store.WriteBool(kGeneral, Key(prefix, "italic"), italic_);
        store.WriteBool(kGeneral, Key(prefix, "underline"), underline_);
        store.WriteBool(kGeneral, Key(prefix, "strikeout"), strikeOut_);
        batch.Commit();
    } catch (const IniWriteError&) {
        return false;
    }
    return true;
}

void tfont2::nactenifontu(const tfont2& other) {
    charset_ = other.charset_;
    color_ = other.color_;
    height_ = other.height_;
    name_ = other.name_;
    pitch_ = other.pitch_;
    // The size is copied in points, so a font from a screen of another resolution keeps its
    // point size here.
    SetSize(other.Size());
    bold_ = other.bold_;
    italic_ = other.italic_;
    underline_ = other.underline_;
    strikeOut_ = other.strikeOut_;
}

} // namespace quantora
