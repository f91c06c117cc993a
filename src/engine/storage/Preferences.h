#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The preferences store: 32-bit ints, 32-bit floats and strings under string keys.
// Reads never fail: an absent key yields the default given (0, 0.0f or "").
// Reading a key with the wrong type also yields the default.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
};

}  // namespace engine
