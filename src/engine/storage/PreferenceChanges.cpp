/*
 * Records key changes as fixed-size entries whose keys and string values lie in one byte buffer,
 * addressed by offset and length. set() and erase() append to both, and operator[] turns an entry
 * back into views on that buffer.
 */
#include "engine/storage/PreferenceChanges.h"

#include <cstring>

namespace engine {

std::uint32_t PreferenceChanges::append(std::string_view bytes) {
    const auto offset = static_cast<std::uint32_t>(text_.size());
    text_.append(bytes.data(), bytes.size());
    return offset;
}

void PreferenceChanges::set(std::string_view key, const PreferenceValue& value) {
    Entry entry{append(key), static_cast<std::uint32_t>(key.size()), Kind::Int, 0, 0, 0};
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        entry.intValue = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
        entry.kind = Kind::Float;
        // The float's bits travel in intValue and are copied back in operator[], so -0.0 and NaN
        // keep their exact bits.
        std::memcpy(&entry.intValue, f, sizeof *f);
    } else {
        const auto& text = std::get<std::string>(value);
        entry.kind = Kind::String;
        // Setting "volume" to "hi" in an empty batch gives key offset 0, length 6 and text offset
        // 6, length 2.
        entry.textOffset = append(text);
        entry.textLength = static_cast<std::uint32_t>(text.size());
    }
    entries_.push_back(entry);
}

void PreferenceChanges::erase(std::string_view key) {
    entries_.push_back(Entry{append(key), static_cast<std::uint32_t>(key.size()), Kind::Delete, 0, 0, 0});
}

void PreferenceChanges::reserve(std::size_t changes, std::size_t textBytes) {
    entries_.reserve(changes);
    text_.reserve(textBytes);
}

void PreferenceChanges::clear() {
    entries_.clear();
    text_.clear();
}

// The index is unchecked, and a later set() or erase() may reallocate text_, so use the views
// before recording more.
PreferenceChanges::Change PreferenceChanges::operator[](std::size_t index) const {
    const Entry& e = entries_[index];
    const std::string_view all(text_);
    Change change{all.substr(e.keyOffset, e.keyLength), e.kind, e.intValue, 0.0f, {}};
    if (e.kind == Kind::Float) std::memcpy(&change.floatValue, &e.intValue, sizeof change.floatValue);
    if (e.kind == Kind::String) change.text = all.substr(e.textOffset, e.textLength);
    return change;
}

}  // namespace engine
