// texgen: writes the pictures the desktop needs as files, drawn by the same code the
// game draws its textures with: the application icon in the usual theme sizes.
//
//   texgen OUTPUT_DIR
//
// writes OUTPUT_DIR/railwright.png (256 px) and OUTPUT_DIR/hicolor/NxN/apps/railwright.png.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/render/ProceduralTextures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: texgen OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string error;
    auto write = [&](const engine::Picture& image, const std::filesystem::path& file) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            std::cerr << "texgen: cannot create " << file.parent_path() << ": " << ec.message() << "\n";
            return false;
        }
        if (!image.writePng(file.string(), &error)) {
            std::cerr << "texgen: " << error << "\n";
            return false;
        }
        return true;
    };
    if (!write(engine::textures::appIcon(256), out / "railwright.png")) return 1;
    for (int size : {32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        if (!write(engine::textures::appIcon(size), out / "hicolor" / dir / "apps" / "railwright.png")) return 1;
    }
    return 0;
}
