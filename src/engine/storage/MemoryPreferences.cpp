/*
 * Keeps preferences in a hash map from key to a typed variant. The typed getters go through get(),
 * which gives null both for an absent key and for a value of another type, so either case ends in
 * the fallback. The typed setters share set(), while update() also tells the caller whether
 * anything changed.
 */
#include "engine/storage/MemoryPreferences.h"

#include <cstring>

namespace engine {

std::int32_t MemoryPreferences::getInt(const std::string& key, std::int32_t fallback) const {
    const auto* v = get<std::int32_t>(key);
    return v ? *v : fallback;
}

float MemoryPreferences::getFloat(const std::string& key, float fallback) const {
    const auto* v = get<float>(key);
    return v ? *v : fallback;
}

std::string MemoryPreferences::getString(const std::string& key, const std::string& fallback) const {
    const auto* v = get<std::string>(key);
    return v ? *v : fallback;
}

void MemoryPreferences::setInt(const std::string& key, std::int32_t value) { set(key, value); }
void MemoryPreferences::setFloat(const std::string& key, float value) { set(key, value); }
void MemoryPreferences::setString(const std::string& key, const std::string& value) { set(key, value); }

void MemoryPreferences::set(const std::string& key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        // Assignment may change the type: setFloat() on a key holding an int makes later getInt()
        // calls return the fallback.
        it->second = std::move(value);
    }
}

namespace {

bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // Comparing bits makes an identical NaN count as unchanged; == would report a change on
        // each update.
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

}  // namespace

bool MemoryPreferences::update(const std::string& key, const PreferenceValue& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, value);
        return true;
    }
    if (sameValue(it->second, value)) return false;
    it->second = value;
    return true;
}

bool MemoryPreferences::hasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferences::deleteKey(const std::string& key) { values_.erase(key); }

const PreferenceValue* MemoryPreferences::find(const std::string& key) const {
    auto it = values_.find(key);
    // Points into the map, so erasing the key or clearing the map leaves it dangling.
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
