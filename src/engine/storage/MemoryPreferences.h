#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/storage/Preferences.h"

namespace engine {

// One stored value: the store keeps exactly these three types.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// Preferences held in memory only. Used as the test double for game code and as
// the in-memory image behind the SQLite store.
class MemoryPreferences final : public Preferences {
public:
    using Map = std::unordered_map<std::string, PreferenceValue>;

    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;

    void set(const std::string& key, PreferenceValue value);
    // Like set(), but returns false (and changes nothing) when the key already
    // holds exactly this value; floats compare by bits, so -0.0 replaces 0.0.
    bool update(const std::string& key, const PreferenceValue& value);
    // Null when the key is absent.
    const PreferenceValue* find(const std::string& key) const;
    std::size_t size() const { return values_.size(); }
    const Map& values() const { return values_; }
    void clear() { values_.clear(); }

private:
    template <typename T>
    const T* get(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }

    Map values_;
};

}  // namespace engine
