// Resource names: any bytes as a name. A name the check accepts is a plain relative
// path that stays inside the assets folder; a name it refuses is refused by a lookup
// with the same reason, before any file is looked at.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/storage/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string why = engine::Resources::checkName(name);
    if (!why.empty()) {
        // The root does not exist: a lookup that got past the check would report that instead.
        const engine::Resources resources("/nonexistent/railwright-fuzz-assets");
        const engine::ResourceFile found = resources.find(name);
        FUZZ_CHECK(!found.ok && found.error == why);
        return 0;
    }
    FUZZ_CHECK(name.find('\0') == std::string_view::npos && name.find('\\') == std::string_view::npos);
    const std::filesystem::path root("/assets");
    const std::filesystem::path joined = root / std::filesystem::path(std::string(name));
    // Already in normal form (no ".", "..", or empty parts) and below the root.
    FUZZ_CHECK(joined.lexically_normal() == joined);
    const std::filesystem::path inside = joined.lexically_relative(root);
    FUZZ_CHECK(!inside.empty() && *inside.begin() != ".." && inside != ".");
    return 0;
}
