#pragma once

namespace engine::net {

// What a request may fetch; each kind has its own time and size bounds.
enum class BodyKind { Document, Image, Video };

struct HttpLimits {
    double connectSeconds = 5.0;
    double documentSeconds = 15.0;  // the whole request
    double imageSeconds = 30.0;
    double videoSeconds = 120.0;
    long lowSpeedBytesPerSecond = 64;  // slower than this for lowSpeedSeconds: given up
    long lowSpeedSeconds = 8;
    long maxRedirects = 3;
    long maxDocumentBytes = 1L << 20;
    long maxImageBytes = 8L << 20;
    long maxVideoBytes = 32L << 20;
    int maxPictureSide = 4096;  // an image larger than this either way is refused

    double seconds(BodyKind kind) const;
    long maxBytes(BodyKind kind) const;
};

}  // namespace engine::net
