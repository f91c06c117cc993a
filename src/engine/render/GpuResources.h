#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture uploaded for 2D drawing (see Renderer::createTexture). 0 is "no texture":
// quads with it are drawn in plain colour.
struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TextureHandle a, TextureHandle b) { return a.id == b.id; }
};

// Layout of pixels handed to createTexture: four bytes a texel, or one coverage byte
// sampled as white with that alpha (glyph atlases).
enum class PixelFormat { Rgba8, Alpha8 };

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ebo = 0;
    int indexCount = 0;
};

// GL copies of meshes and textures. Entries follow their source's revision and are
// dropped once the source is gone (collect()). Needs the GL context current.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh* mesh(const MeshPtr& mesh);
    // The GL texture for a material texture (uploaded with row 0 at the bottom, so UV
    // (0, 0) is the picture's bottom-left corner); the white texture for none.
    unsigned texture(const TexturePtr& texture);
    unsigned whiteTexture() const { return white_; }

    TextureHandle createTexture(int width, int height, const std::uint8_t* pixels, TextureFilter filter,
                                PixelFormat format = PixelFormat::Rgba8);
    bool updateTexture(TextureHandle handle, int x, int y, int width, int height, const std::uint8_t* pixels);
    void destroyTexture(TextureHandle handle);
    // GL texture of a 2D handle; the white texture for 0 or an unknown handle.
    unsigned glTexture(TextureHandle handle) const;

    // Frees the GL copies of meshes and textures nobody holds any more.
    void collect();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        std::uint64_t revision = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> source;
        std::uint64_t revision = 0;
        unsigned id = 0;
    };
    struct HandleEntry {
        unsigned id = 0;
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::Rgba8;
    };

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<std::uint32_t, HandleEntry> handles_;
    std::uint32_t nextHandle_ = 1;
    unsigned white_ = 0;
};

}  // namespace engine
