#!/usr/bin/env python3
"""Writes assets/levels/level01.json ... level50.json from the level catalogue.

The catalogue (assets/LevelData.xml) fixes each level's stops and the clock of each
leg; this lays a route whose legs fit those clocks at the speed limits it sets, so a
careful driver arrives with time to spare. Run it again after changing the
catalogue or the rules below; the output is committed, and the same input always
gives the same levels.

Traffic, crates and what ends the run-off come from traffic.py (see its notes); a
plain obstacle crash (the buffer stop past the last station) loses the level with the
crash title 2.5 s after the impact.
"""
import json
import math
import random
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

import traffic

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
STATION = 60.0          # platform and stop zone
RUN_OFF = 160.0         # track past the last station
START_STRAIGHT = 140.0  # the first platform and room for the longest train behind it
TRAIN_START = 100.0     # the engine's front at the first platform
# A switch: the route curves off the straight siding ahead, then runs straight on
# until it is well clear of the siding's buffer stop.
SWITCH_RADIUS = 140.0
SWITCH_ANGLE = 16.0
SWITCH_RUN_OUT = 60.0
SIDING = 50.0
SWITCH_PIECE = 30.0     # the part of a switch whose guides are swapped
SIGNAL_ALERT = 120.0    # a signal turns red this far ahead of the train
FORKED_LEG = 420.0      # legs shorter than this have no room for a switch
SIGNAL_CLOCK = 75       # legs with a shorter clock have no time for a signal
# From level 33 the first signal placed guards a single-track stretch (traffic.py):
# it stands at least this far before its leg's station, where there is room.
SINGLE_TRACK_ROOM = 150.0
# A whistle board stands before every horn zone, as far ahead as a driver at the line's
# speed (a little over its limit) covers in this many seconds, and never nearer than
# the least distance.
HORN_REACTION = 4.0
HORN_BOARD_LEAST = 60.0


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


def leg_segments(length, level, rng, turn_sign, fork=None):
    """Straights and curves adding up to `length`, ending on a straight long enough
    for a station. Curves alternate their direction so the line meanders forwards.
    With `fork` (metres to the switch, branch side +1 left / -1 right) the leg opens
    with a straight to the switch and the curve the route takes off the siding."""
    segments = []
    remaining = length - (STATION + 80.0)
    if fork is not None:
        to_switch, side = fork
        segments.append({"kind": "straight", "length": round(to_switch, 1)})
        segments.append({"kind": "curve", "radius": SWITCH_RADIUS, "angle": side * SWITCH_ANGLE})
        segments.append({"kind": "straight", "length": SWITCH_RUN_OUT})
        remaining -= to_switch + SWITCH_RADIUS * math.radians(SWITCH_ANGLE) + SWITCH_RUN_OUT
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


def switches_for(level):
    """How many switches a level has: none while the controls are learnt."""
    if level < 13:
        return 0
    return 1 if level < 33 else 2


def plan_forks(level, legs):
    """Which legs fork, where, and to which side: {leg: (metres in, side)}."""
    rng = random.Random(f"switch-{level}")
    room = [leg for leg, length in enumerate(legs) if length >= FORKED_LEG]
    rng.shuffle(room)
    forks = {}
    for leg in sorted(room[:switches_for(level)]):
        forks[leg] = (rng.uniform(150.0, 190.0), 1.0 if rng.random() < 0.5 else -1.0)
    return forks


def switch_windows(level, switches):
    """The window before each switch (some from level 16 on asking for the other
    swipe than the lights show) and the volume that closes it past the switch."""
    rng = random.Random(f"switch-window-{level}")
    triggers = []
    for sw in switches:
        window = {"kind": "DirectionChangeEnable", "at": round(sw["at"] - rng.uniform(95.0, 130.0), 1),
                  "direction": sw["branch"]}
        if level >= 16 and rng.random() < 0.4:
            window["fakeDirection"] = "right" if sw["branch"] == "left" else "left"
        triggers.append(window)
        triggers.append({"kind": "DirectionChangeDisable", "at": round(sw["at"] + SWITCH_PIECE + 15.0, 1)})
    return triggers


def level_crossings(level, horn_zones, switches):
    """A road over the line just past a horn zone, its gates closing inside the zone."""
    if level < 4:
        return []
    rng = random.Random(f"crossing-{level}")
    crossings = []
    for i, zone in enumerate(horn_zones):
        if i > 0 and rng.random() < 0.5:
            continue
        at = zone["at"] + zone["length"] + rng.uniform(8.0, 30.0)
        if any(sw["at"] - 30.0 < at < sw["at"] + SWITCH_PIECE + SIDING + 20.0 for sw in switches):
            continue
        crossings.append({"at": round(at, 1), "closeAt": round(zone["at"] + rng.uniform(10.0, 45.0), 1)})
    return crossings


def signals_for(level, leg_spans, switches, crossings):
    """Signals from level 23 on, on open line between a leg's start and its station."""
    if level < 23:
        return []
    rng = random.Random(f"signal-{level}")
    wanted = 1 if level < 33 else 2
    legs = list(range(len(leg_spans)))
    rng.shuffle(legs)
    signals = []
    for leg in legs:
        if len(signals) == wanted:
            break
        start, station_at, clock = leg_spans[leg]
        # A wait at a red signal needs time to spare on the leg's clock.
        if clock < SIGNAL_CLOCK:
            continue
        # The alert volume past the last platform, the signal well before the next one
        # (and, for a single-track stretch, with the stretch before that station).
        lo, hi = start + SIGNAL_ALERT + 10.0, station_at - 120.0
        if level >= 33 and not signals and station_at - SINGLE_TRACK_ROOM > lo + 20.0:
            hi = station_at - SINGLE_TRACK_ROOM
        for _ in range(12):
            if hi <= lo:
                break
            at = rng.uniform(lo, hi)
            clear = all(not (sw["at"] - SIGNAL_ALERT - 140.0 < at < sw["at"] + SWITCH_PIECE + SIDING + 30.0)
                        for sw in switches)
            clear = clear and all(abs(c["at"] - at) > 60.0 and abs(c["closeAt"] - at) > 20.0 for c in crossings)
            if clear:
                signals.append({"at": round(at, 1), "alertAt": round(at - SIGNAL_ALERT, 1),
                                "redTime": round(rng.uniform(4.0, 8.0), 1)})
                break
    return sorted(signals, key=lambda s: s["at"])


def segment_spans(segments):
    """(kind, start, end) along the route for every segment."""
    spans, at = [], 0.0
    for s in segments:
        length = route_length([s])
        spans.append((s["kind"], at, at + length))
        at += length
    return spans


def tutorial_for(level, stations, speed_limits, horn_zones, windows, signals):
    """The first levels teach the controls: level 1 walks through them when the
    opening tour ends; volumes before the first stops, the low limits, and the first
    horn zone, switch and signal of the game stop it to explain what comes."""
    rng = random.Random(f"tutorial-{level}")
    triggers = []
    first_station = stations[0]["at"]
    if level <= 3:
        triggers.append({"at": round(first_station - rng.uniform(130.0, 150.0), 1), "kind": "stationStop"})
    if level in (2, 3):
        low = [s["at"] for s in speed_limits if s["limit"] == 25]
        sign = low[0] if level == 2 else low[-1]
        triggers.append({"at": round(sign - rng.uniform(20.0, 30.0), 1), "kind": "speed"})
    if level == 4 and horn_zones:
        triggers.append({"at": round(horn_zones[0]["at"] - rng.uniform(35.0, 45.0), 1), "kind": "horn"})
    if level == 13:
        for window in (w for w in windows if w["kind"] == "DirectionChangeEnable"):
            swipe = window.get("fakeDirection", window["direction"])
            triggers.append({"at": round(window["at"] - rng.uniform(30.0, 40.0), 1),
                             "kind": "directionLeft" if swipe == "left" else "directionRight"})
            break
    if level == 23 and signals:
        triggers.append({"at": round(signals[0]["alertAt"] - rng.uniform(30.0, 40.0), 1), "kind": "signal"})
    if not triggers and level != 1:
        return None
    triggers.sort(key=lambda t: t["at"])
    return {"controls": level == 1, "triggers": triggers}


def camera_zones_for(level, segments, stations, switches, signals):
    """From level 4 on, fixed shots of the train rounding a curve, away from the
    stations (whose stop has a camera of its own) and from the switches and signals
    the driver must see coming."""
    if level < 4:
        return []
    rng = random.Random(f"camera-{level}")
    clear = STATION * 0.5 + 80.0
    watch = [st["at"] for st in stations] + [sw["at"] for sw in switches] + \
        [sg["at"] for sg in signals] + [sg["alertAt"] for sg in signals]
    curves = [(a, b) for kind, a, b in segment_spans(segments)
              if kind == "curve" and a > TRAIN_START + 150.0
              and all(w < a - clear or w > b + clear for w in watch)]
    count = min(len(curves), 1 if level <= 22 else 2)
    chosen = sorted(rng.sample(curves, count))
    return [{"at": round(a - 10.0, 1), "length": round(b - a + 20.0, 1)} for a, b in chosen]


def passengers_for(level, stations):
    """People waiting at each station, and a few seeing the train off at the start."""
    rng = random.Random(f"passengers-{level}")
    return [rng.randint(2, 6) for _ in stations], rng.randint(3, 5)


def limit_at(speed_limits, at):
    """The limit in force at `at` (the sign last passed)."""
    limit = speed_limits[0]["limit"]
    for s in speed_limits:
        if s["at"] <= at:
            limit = s["limit"]
    return limit


def place_horn_boards(horn_zones, speed_limits):
    """Puts each zone's whistle board where a driver at the line's speed has time to
    react: the fastest limit in force on the approach sets the distance."""
    for zone in horn_zones:
        approach = [limit_at(speed_limits, zone["at"] - d) for d in range(0, 260, 10)]
        fastest = speed_of(max(approach) + 5)
        lead = max(HORN_BOARD_LEAST, math.ceil(fastest * HORN_REACTION / 10.0) * 10.0)
        zone["board"] = round(zone["at"] - lead, 1)


def make_level(level, stops, times, theme):
    rng = random.Random(1000 + level)
    limits = limits_for(level, rng)
    segments = [{"kind": "straight", "length": START_STRAIGHT}]
    stations, speed_limits, horn_zones = [], [], []
    horns_per_level = 0 if level <= 3 else (1 if level <= 22 else 2)
    turn_sign = 1.0 if level % 2 else -1.0
    position = START_STRAIGHT
    speed_limits.append({"at": TRAIN_START + 10.0, "limit": limits[0]})
    lengths = []
    for leg in range(stops):
        # The run fits the clock: about 40 % of it at 80 % of the limit, the rest
        # pulling away and braking. A train leaving a station pulls away slower than
        # one starting the level (its drive begins from the brake), so later legs
        # are shorter.
        share = 0.42 if leg == 0 else 0.32
        lengths.append(min(max(share * times[leg] * 0.8 * speed_of(limits[leg % len(limits)]), 320.0), 1400.0))
    forks = plan_forks(level, lengths)
    switches, leg_spans = [], []
    for leg in range(stops):
        limit = limits[leg % len(limits)]
        length = lengths[leg]
        leg_start = position
        if leg > 0:
            speed_limits.append({"at": round(leg_start + 20.0, 1), "limit": limit})
        fork = forks.get(leg)
        if fork is not None:
            switches.append({"at": round(leg_start + round(fork[0], 1), 1),
                             "branch": "left" if fork[1] > 0 else "right", "siding": SIDING})
        legs, turn_sign = leg_segments(length, level, rng, turn_sign, fork)
        segments.extend(legs)
        position += route_length(legs)
        station_at = position - 80.0 - STATION * 0.5
        # The driver slows for the platform: a low limit before each station.
        speed_limits.append({"at": round(station_at - 180.0, 1), "limit": 25})
        stations.append({"at": round(station_at, 1), "side": "left" if rng.random() < 0.5 else "right"})
        leg_spans.append((leg_start, station_at, times[leg]))
        if leg < horns_per_level or (horns_per_level == 2 and leg == 0):
            zone_at = leg_start + (position - leg_start) * (0.35 if len(horn_zones) % 2 == 0 else 0.55)
            horn_zones.append({"at": round(zone_at, 1), "length": 60.0})
    segments.append({"kind": "straight", "length": RUN_OFF})
    speed_limits.sort(key=lambda s: s["at"])
    horn_zones.sort(key=lambda z: z["at"])
    place_horn_boards(horn_zones, speed_limits)
    crossings = level_crossings(level, horn_zones, switches)
    signals = signals_for(level, leg_spans, switches, crossings)
    layout = {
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
    windows = switch_windows(level, switches)
    for key, items in (("switches", switches), ("triggers", windows),
                       ("signals", signals), ("crossings", crossings)):
        if items:
            layout[key] = items
    tutorial = tutorial_for(level, stations, speed_limits, horn_zones, windows, signals)
    if tutorial:
        layout["tutorial"] = tutorial
    layout["cameraZones"] = camera_zones_for(level, segments, stations, switches, signals)
    layout["passengers"], layout["startPassengers"] = passengers_for(level, stations)
    layout["traffic"] = traffic.plan(level, layout, limits)
    layout["notes"] += " " + traffic.describe(layout["traffic"])
    return layout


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
