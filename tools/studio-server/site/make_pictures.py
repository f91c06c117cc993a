#!/usr/bin/env python3
"""Draws the sample site's pictures (promo banners, more-games icons) as PNG files in
files/: a sky, hills, a track and a little train in each game's colours. Run it from
this folder; it overwrites the pictures."""
import struct, zlib

def png(path, w, h, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y, w, h)) for x in range(w)) for y in range(h))
    chunk = lambda kind, data: struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))

def scene(body, roof):
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        ground = 0.62 + 0.06 * ((u * 7) % 1.0 - 0.5) ** 2
        if v < ground:
            return (90 + int(80 * v), 160 + int(60 * v), 235)                       # sky
        if abs(v - 0.8) < 0.012: return (70, 60, 55)                                  # rails
        if 0.25 < u < 0.75 and 0.62 < v < 0.78:
            return roof if v < 0.66 else body                                         # the train
        if 0.25 < u < 0.75 and 0.78 <= v < 0.8 and int(u * 40) % 4 == 0: return (30, 30, 30)  # wheels
        return (80, 150 + int(30 * v), 70)                                            # grass
    return pixel

games = {'harbour-shunter': ((200, 60, 50), (240, 220, 200)),
         'summit-express': ((40, 90, 170), (230, 230, 240)),
         'metro-mover': ((240, 170, 30), (60, 60, 60))}
for name, (body, roof) in games.items():
    png(f'files/{name}-landscape.png', 480, 270, scene(body, roof))
    png(f'files/{name}-portrait.png', 270, 480, scene(body, roof))
    png(f'files/{name}-icon.png', 96, 96, scene(body, roof))
