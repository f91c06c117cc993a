#include "engine/storage/MemoryPreferences.h"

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
        it->second = std::move(value);
    }
}

bool MemoryPreferences::hasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferences::deleteKey(const std::string& key) { values_.erase(key); }

const PreferenceValue* MemoryPreferences::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
