/*
 * Caches GL copies of meshes and material textures, made on first request and refreshed when the
 * source's revision changes. Entries are keyed by address and hold a weak_ptr, so the cache keeps
 * no source alive; collect() sweeps out those whose source has died. A separate table holds
 * textures made straight from pixels, which live until destroyTexture() or the destructor. A
 * single white texel stands in where there is no texture, so callers always have something to
 * bind. Uploads leave their texture bound to GL_TEXTURE_2D.
 */
#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Creates the GL names on first use and keeps them for later revisions, when glBufferData simply
// replaces the storage.
void uploadMesh(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so it has to be made while the
    // array is bound. The array is unbound at the end so that later buffer work cannot change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Slots 0 to 3 are position, normal, uv and colour; a shader drawing these meshes must use the
    // same locations.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalises the bytes, so 0 to 255 reaches the shader as 0.0 to 1.0; 51 becomes 0.2.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices().size());
}

void freeMesh(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
    glDeleteVertexArrays(1, &gpu.vao);
    // Zeroed names make a second call do nothing and let uploadMesh start afresh.
    gpu = GpuMesh{};
}

// Acts on the texture currently bound, so bind first. The minifying filter must be set even
// without mipmaps: GL's default expects a mipmap chain, and a texture lacking one would be
// incomplete.
void setSampling(TextureFilter filter, TextureWrap wrap, bool mipmaps) {
    const GLint mag = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint min =
        mipmaps ? (filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
    const GLint w = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

}  // namespace

GpuResources::GpuResources() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setSampling(TextureFilter::Nearest, TextureWrap::Repeat, false);
}

GpuResources::~GpuResources() {
    for (auto& [_, e] : meshes_) freeMesh(e.gpu);
    for (auto& [_, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [_, e] : handles_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

// Null means there is nothing to draw. The pointer leads into the cache and stays good until its
// entry is erased, here or in collect(); adding other meshes does not move it.
const GpuMesh* GpuResources::mesh(const MeshPtr& mesh) {
    // The triangle count outlives the CPU geometry, so a mesh that has already handed its vertices
    // over still passes this test.
    if (!mesh || mesh->triangleCount() == 0) return nullptr;
    auto& e = meshes_[mesh.get()];
    // The address may belong to a new mesh if the old one died since: compare owners.
    const bool sameSource = !e.source.expired() && e.source.lock().get() == mesh.get();
    // Upload when the entry is new, belonged to a dead mesh at this address, or holds an older
    // revision.
    if (!sameSource || e.revision != mesh->revision() || !e.gpu.vao) {
        if (mesh->indices().empty()) {  // its geometry went to another renderer only
            freeMesh(e.gpu);
            meshes_.erase(mesh.get());
            return nullptr;
        }
        uploadMesh(*mesh, e.gpu);
        e.source = mesh;
        e.revision = mesh->revision();
        // This comes last because it may drop the vertices and indices just copied. It leaves
        // revision() alone, so the next call finds the entry up to date.
        mesh->uploaded();
    }
    return &e.gpu;
}

unsigned GpuResources::texture(const TexturePtr& texture) {
    if (!texture || texture->image().empty()) return white_;
    auto& e = textures_[texture.get()];
    const bool sameSource = !e.source.expired() && e.source.lock().get() == texture.get();
    if (!sameSource || e.revision != texture->revision() || !e.id) {
        if (!e.id) glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        const Picture& img = texture->image();
        // GL takes the first row as v = 0, so a flipped copy is sent and the source picture keeps
        // its own row order.
        Picture flipped = img;
        flipped.flipVertically();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        // Sampling is set only on upload, so a changed filter or wrap shows once the revision
        // changes too.
        setSampling(texture->filter, texture->wrap, texture->mipmaps);
        // The smaller levels are computed from level 0, which must be in place first.
        if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        e.source = texture;
        e.revision = texture->revision();
    }
    return e.id;
}

TextureHandle GpuResources::createTexture(int width, int height, const std::uint8_t* pixels, TextureFilter filter,
                                          PixelFormat format) {
    // An empty size yields handle 0, which glTexture() answers with the white texture.
    if (width <= 0 || height <= 0) return TextureHandle{};
    HandleEntry e{0, width, height, format};
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-byte format 5 texels wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == PixelFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Sampled as (1, 1, 1, coverage), so a quad's colour tints the glyph.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        // Rows go up as given, without the flip texture() makes. Null pixels reserve storage with
        // undefined content, for updateTexture() to fill.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    setSampling(filter, TextureWrap::Clamp, false);
    // Ids count up from 1 and are not handed out again after destroyTexture(), so a stale handle
    // finds no entry rather than someone else's texture.
    const TextureHandle handle{nextHandle_++};
    handles_[handle.id] = e;
    return handle;
}

bool GpuResources::updateTexture(TextureHandle handle, int x, int y, int width, int height,
                                 const std::uint8_t* pixels) {
    auto it = handles_.find(handle.id);
    if (it == handles_.end() || !pixels) return false;
    const HandleEntry& e = it->second;
    // The rectangle must lie wholly inside: in a texture 64 wide, x = 60 with width 4 passes and
    // width 5 is refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > e.width || y + height > e.height) return false;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, e.format == PixelFormat::Alpha8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
    return true;
}

void GpuResources::destroyTexture(TextureHandle handle) {
    auto it = handles_.find(handle.id);
    if (it == handles_.end()) return;
    glDeleteTextures(1, &it->second.id);
    handles_.erase(it);
}

unsigned GpuResources::glTexture(TextureHandle handle) const {
    auto it = handles_.find(handle.id);
    return it == handles_.end() ? white_ : it->second.id;
}

// Until this runs, dead entries keep their GPU memory. erase() returns the next iterator, so the
// loops step forward themselves only when an entry stays. Textures made by createTexture() are
// left alone.
void GpuResources::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            freeMesh(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
