#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/MemoryPreferences.h"

namespace engine {

// The changes of a frame, in the order they were made: each sets a key to a value
// or deletes it. Replaying them in order leaves the last change of each key.
// Keys and texts share one buffer, so recording a change allocates nothing once
// the batch has grown to a frame's usual size.
class PreferenceChanges {
public:
    enum class Kind : std::uint8_t { Int, Float, String, Delete };

    // One change as read back; the views live as long as the batch.
    struct Change {
        std::string_view key;
        Kind kind;
        std::int32_t intValue;
        float floatValue;
        std::string_view text;
    };

    void set(std::string_view key, const PreferenceValue& value);
    void erase(std::string_view key);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::size_t textBytes() const { return text_.size(); }
    void reserve(std::size_t changes, std::size_t textBytes);
    void clear();

    Change operator[](std::size_t index) const;

    template <typename Fn>
    void forEach(Fn&& fn) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) fn((*this)[i]);
    }

private:
    struct Entry {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        Kind kind;
        std::int32_t intValue;  // Int; or the bits of a Float
        std::uint32_t textOffset;
        std::uint32_t textLength;
    };

    std::uint32_t append(std::string_view bytes);

    std::vector<Entry> entries_;
    std::string text_;
};

}  // namespace engine
