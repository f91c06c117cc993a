/*
 * Keeps preferences in a map of variants so that tests can run code that takes engine::Preferences
 * without a file; setters replace whatever a key held, type included, and the three getters share
 * one typed lookup.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/storage/Preferences.h"

// A plain in-memory store for the state tests.
class FakePreferences : public engine::Preferences {
public:
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override {
        return get<std::int32_t>(key, fallback);
    }
    float getFloat(const std::string& key, float fallback = 0.0f) const override { return get<float>(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback = "") const override {
        return get<std::string>(key, fallback);
    }
    void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void setFloat(const std::string& key, float value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void deleteKey(const std::string& key) override { values_.erase(key); }

private:
    // A key stored under another type reads as the fallback, with no conversion: after setInt("a",
    // 3), getFloat("a", 1.0f) gives 1.0f although hasKey("a") is true.
    template <typename T>
    T get(const std::string& key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};
