#!/usr/bin/env python3
"""Writes assets/levels/level01.json ... level50.json from the level catalogue.

The catalogue (assets/LevelData.xml) fixes each level's stops and the clock of each
leg; this lays a route whose legs fit those clocks at the speed limits it sets, so a
careful driver arrives with time to spare. Run it again after changing the
catalogue or the rules below; the output is committed, and the same input always
gives the same levels.
"""
import json
import math
import random
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
STATION = 60.0          # platform and stop zone
RUN_OFF = 160.0         # track past the last station
START_STRAIGHT = 140.0  # the first platform and room for the longest train behind it
TRAIN_START = 100.0     # the engine's front at the first platform


def speed_of(limit):
    """Metres a second at a speed value: the value is |v|^2 / 5."""
    return math.sqrt(5.0 * limit)


def limits_for(level, rng):
    """Speed limits a level uses, gentlest first."""
    if level <= 3:
        return [30]
    if level <= 12:
        return [30, 50, 25]
    if level <= 32:
        return [50, 60, 30, 80]
    return [60, 80, 50, 100, 30]


def leg_segments(length, level, rng, turn_sign):
    """Straights and curves adding up to `length`, ending on a straight long enough
    for a station. Curves alternate their direction so the line meanders forwards."""
    segments = []
    remaining = length - (STATION + 80.0)
    min_radius = 150.0 if level <= 12 else (110.0 if level <= 32 else 80.0)
    while remaining > 120.0:
        straight = min(remaining, rng.uniform(80.0, 220.0))
        segments.append({"kind": "straight", "length": round(straight, 1)})
        remaining -= straight
        if remaining < 120.0:
            break
        radius = rng.uniform(min_radius, 400.0)
        angle = rng.uniform(12.0, 40.0)
        arc = radius * math.radians(angle)
        if arc > remaining - 40.0:
            break
        segments.append({"kind": "curve", "radius": round(radius, 1), "angle": round(turn_sign * angle, 1)})
        turn_sign = -turn_sign
        remaining -= arc
    segments.append({"kind": "straight", "length": round(max(remaining, 0.0) + STATION + 80.0, 1)})
    return segments, turn_sign


def route_length(segments):
    total = 0.0
    for s in segments:
        total += s["length"] if s["kind"] == "straight" else s["radius"] * math.radians(abs(s["angle"]))
    return total


def make_level(level, stops, times, theme):
    rng = random.Random(1000 + level)
    limits = limits_for(level, rng)
    segments = [{"kind": "straight", "length": START_STRAIGHT}]
    stations, speed_limits, horn_zones = [], [], []
    horns_per_level = 0 if level <= 3 else (1 if level <= 22 else 2)
    turn_sign = 1.0 if level % 2 else -1.0
    position = START_STRAIGHT
    speed_limits.append({"at": TRAIN_START + 10.0, "limit": limits[0]})
    for leg in range(stops):
        limit = limits[leg % len(limits)]
        # The run fits the clock: about 40 % of it at 80 % of the limit, the rest
        # pulling away and braking. A train leaving a station pulls away slower than
        # one starting the level (its drive begins from the brake), so later legs
        # are shorter.
        share = 0.42 if leg == 0 else 0.32
        length = min(max(share * times[leg] * 0.8 * speed_of(limit), 320.0), 1400.0)
        leg_start = position
        if leg > 0:
            speed_limits.append({"at": round(leg_start + 20.0, 1), "limit": limit})
        legs, turn_sign = leg_segments(length, level, rng, turn_sign)
        segments.extend(legs)
        position += route_length(legs)
        station_at = position - 80.0 - STATION * 0.5
        # The driver slows for the platform: a low limit before each station.
        speed_limits.append({"at": round(station_at - 180.0, 1), "limit": 25})
        stations.append({"at": round(station_at, 1), "side": "left" if rng.random() < 0.5 else "right"})
        if leg < horns_per_level or (horns_per_level == 2 and leg == 0):
            zone_at = leg_start + (position - leg_start) * (0.35 if len(horn_zones) % 2 == 0 else 0.55)
            horn_zones.append({"at": round(zone_at, 1), "length": 60.0})
    segments.append({"kind": "straight", "length": RUN_OFF})
    speed_limits.sort(key=lambda s: s["at"])
    horn_zones.sort(key=lambda z: z["at"])
    return {
        "level": level,
        "theme": theme,
        "notes": f"{stops} stop(s); legs laid for clocks of {', '.join(str(t) for t in times)} s.",
        "route": {"start": [0.0, 0.0, 0.0], "heading": 0.0, "segments": segments},
        "trainStart": TRAIN_START,
        "startSide": "left",
        "stations": stations,
        "speedLimits": speed_limits,
        "hornZones": horn_zones,
    }


def main():
    catalogue = ET.parse(ASSETS / "LevelData.xml").getroot()
    out = ASSETS / "levels"
    out.mkdir(exist_ok=True)
    for level, entry in enumerate(catalogue.findall("leveldata"), start=1):
        stops = int(entry.get("numStop"))
        times = [int(t) for t in entry.get("stationtime").split("_")][:stops]
        layout = make_level(level, stops, times, int(entry.get("themeNum")))
        (out / f"level{level:02d}.json").write_text(json.dumps(layout, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
