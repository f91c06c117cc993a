"""Traffic along a level's route: road vehicles at road crossings, oncoming AI trains
on passing tracks beside the line, crates by the line, and what ends the run-off.

Each feature draws from its own generator, random.Random(f"traffic-{level}-{feature}"),
so changing one feature's rules leaves the others where they were.

Rules, following the difficulty curve:
- Levels 1-3 have no traffic. From level 4 road vehicles cross the line at the
  level crossings (and at a few ungated road crossings of their own); they set off
  when the train passes a start volume ahead of the crossing.
  Vehicles that are not blastable always clear the crossing before a train at the
  level's highest limit can get there; blastable ones may still be on it (hitting one
  pays 250 bonus coins), and from level 13 a broken-down lorry sometimes stands on the
  crossing, so the train is sure to blast it.
- From level 8 light crates stand close beside the line; the train flings them away.
- From level 23 oncoming AI trains pass on a track of their own beside the line,
  away from the stations, so a careful driver meets them safely.
- The run-off past the last station ends at a buffer stop, as does every switch's
  dead-end siding. Running into one (an obstacle) loses the level with the crash
  title 2.5 s after the impact: the train overshot its last station, or took the
  wrong way at a switch, and wrecked itself. From level 33 about half the levels
  have a wreck place instead, 50 m past the last platform (a jump place, then a
  break-up volume among crates): a driver who runs through the last station into it
  breaks the train up for 500 bonus coins, which ends the level as completed (the
  clock stops at the break-up), a spectacular ending to take instead of the last stop.
"""
import math
import random

STATION = 60.0
KEEP_CLEAR_BEFORE_STATION = 80.0  # the approach: braking for the platform
KEEP_CLEAR_AFTER_STATION = 60.0
SWITCH_CLEARANCE = (40.0, 180.0)  # before and after a switch: its window, the fork and the siding
LANES_AT_LEVEL_CROSSING = 2       # its road takes two vehicles side by side
FIRST_PLACE = 300.0                # past the first platform and the pull-away


def speed_of(limit):
    return math.sqrt(5.0 * limit)


def _straights(layout):
    """(from, to) of every straight segment, in metres along the route."""
    spans, at = [], 0.0
    for s in layout["route"]["segments"]:
        length = s["length"] if s["kind"] == "straight" else s["radius"] * math.radians(abs(s["angle"]))
        if s["kind"] == "straight":
            if spans and abs(spans[-1][1] - at) < 1e-6:
                spans[-1] = (spans[-1][0], at + length)  # consecutive straights are one
            else:
                spans.append((at, at + length))
        at += length
    return spans, at


class _Places:
    """Stretches of the route still free for something to stand on."""

    def __init__(self, layout):
        self.taken = []
        for st in layout["stations"]:
            self.take(st["at"] - STATION / 2 - KEEP_CLEAR_BEFORE_STATION, st["at"] + STATION / 2 + KEEP_CLEAR_AFTER_STATION)
        self.last = layout["stations"][-1]["at"] + STATION / 2

    def take(self, a, b):
        self.taken.append((a, b))

    def free(self, a, b):
        return a >= FIRST_PLACE and b <= self.last and all(b <= x or a >= y for x, y in self.taken)

    def pick(self, rng, length, spans=None, margin=0.0, tries=60):
        """A free stretch of `length` (inside one of `spans` when given), or None."""
        for _ in range(tries):
            if spans:
                a, b = rng.choice(spans)
                if b - a < length + 2 * margin:
                    continue
                start = rng.uniform(a + margin, b - margin - length)
            else:
                start = rng.uniform(FIRST_PLACE, self.last - length)
            if self.free(start - margin, start + length + margin):
                self.take(start - margin, start + length + margin)
                return start
        return None


def _crossings(level, layout, places, top_speed):
    rng = random.Random(f"traffic-{level}-crossings")
    if level < 4:
        return []
    count = 1 if level <= 12 else rng.randint(1, 2) if level <= 22 else rng.randint(1, 3)
    # The level crossings first, then roads of their own where the level has fewer.
    sites = [(c["at"], LANES_AT_LEVEL_CROSSING) for c in layout.get("crossings", [])]
    for c in layout.get("crossings", []):
        places.take(c["at"] - 50.0, c["at"] + 50.0)
    for _ in range(count - len(sites)):
        at = places.pick(rng, 1.0, margin=50.0)
        if at is not None:
            sites.append((at, 3))
    out = []
    for at, lanes in sites:
        start_ahead = round(rng.uniform(120.0, 200.0), 1)
        start_ahead = min(start_ahead, round(at - 150.0, 1))
        if start_ahead < 60.0:
            continue
        train_time = start_ahead / top_speed  # the soonest a train can be there
        far = 26.0 if lanes == LANES_AT_LEVEL_CROSSING else 40.0  # waiting on the road's end
        vehicles = []
        if level >= 13 and rng.random() < 0.4:
            # Broken down on the crossing: the train is sure to blast it.
            distance = rng.uniform(14.0, 22.0)
            vehicles.append({"from": rng.choice(["left", "right"]), "distance": round(distance, 1),
                             "speed": round(max(6.0, 1.5 * distance / train_time), 1), "blast": True, "stall": True})
        for _ in range(rng.randint(1, lanes - len(vehicles))):
            blast = rng.random() < 0.6
            # A plain vehicle is near and quick, so that it is over before the train comes.
            distance = rng.uniform(18.0, far) if blast else rng.uniform(14.0, 20.0)
            speed = rng.uniform(6.0, 11.0) if blast else rng.uniform(10.0, 13.0)
            blast = blast or 2.0 * distance / speed + 1.5 >= train_time
            vehicles.append({"from": rng.choice(["left", "right"]), "distance": round(distance, 1),
                             "speed": round(speed, 1), "blast": blast, "stall": False})
        out.append({"at": round(at, 1), "startAhead": start_ahead, "vehicles": vehicles})
    out.sort(key=lambda c: c["at"])
    return out


def _passing_trains(level, layout, places, spans):
    rng = random.Random(f"traffic-{level}-passingTrains")
    if level < 23:
        return []
    # A passing track lies clear of the platforms, so only the other passing tracks
    # and the start of the route are in its way.
    own = _Places({"stations": [layout["stations"][-1]]})
    own.taken = [(sw["at"] - SWITCH_CLEARANCE[0], sw["at"] + SWITCH_CLEARANCE[1]) for sw in layout.get("switches", [])]
    own.taken += [(sig["alertAt"] - 10.0, sig["at"] + 20.0) for sig in layout.get("signals", [])]
    out = []
    for _ in range(1 if level <= 32 else rng.randint(1, 2)):
        length = round(rng.uniform(110.0, 200.0), 1)
        start = own.pick(rng, length, spans=spans, margin=10.0)
        if start is None:
            continue
        places.take(start - 10.0, start + length + 10.0)
        start_ahead = round(rng.uniform(120.0, 220.0), 1)
        if start - start_ahead < 150.0:
            start_ahead = round(start - 150.0, 1)
        if start_ahead < 60.0:
            places.taken.pop()
            own.taken.pop()
            continue
        out.append({"from": round(start, 1), "length": length, "side": rng.choice(["left", "right"]),
                    "cars": rng.randint(2, 4), "speed": round(rng.uniform(10.0, 16.0), 1),
                    "startAhead": start_ahead})
    out.sort(key=lambda t: t["from"])
    return out


def _fly_obstacles(level, layout, places):
    rng = random.Random(f"traffic-{level}-flyObstacles")
    if level < 8:
        return []
    out = []
    for _ in range(1 if level <= 22 else rng.randint(1, 2)):
        count = rng.randint(2, 4)
        at = places.pick(rng, 1.4 * count, margin=30.0)
        if at is not None:
            out.append({"at": round(at, 1), "side": rng.choice(["left", "right"]), "count": count})
    out.sort(key=lambda o: o["at"])
    return out


def _run_off_end(level):
    rng = random.Random(f"traffic-{level}-runOffEnd")
    return "wreck" if level >= 33 and rng.random() < 0.5 else "buffer"


def plan(level, layout, limits):
    """The "traffic" object for one level's layout."""
    spans, _ = _straights(layout)
    places = _Places(layout)
    for zone in layout["hornZones"]:
        places.take(zone["at"] - 10.0, zone["at"] + zone["length"] + 10.0)
    for sw in layout.get("switches", []):
        places.take(sw["at"] - SWITCH_CLEARANCE[0], sw["at"] + SWITCH_CLEARANCE[1])
    for sig in layout.get("signals", []):
        places.take(sig["alertAt"] - 10.0, sig["at"] + 20.0)
    top_speed = speed_of(max(limits) + 10)
    # The longest things first, while the route is still free.
    passing = _passing_trains(level, layout, places, spans)
    traffic = {
        "crossings": _crossings(level, layout, places, top_speed),
        "passingTrains": passing,
        "flyObstacles": _fly_obstacles(level, layout, places),
        "runOffEnd": _run_off_end(level),
    }
    return {k: v for k, v in traffic.items() if v}


def describe(traffic):
    """A line for the level's notes."""
    parts = []
    vehicles = sum(len(c["vehicles"]) for c in traffic.get("crossings", []))
    if vehicles:
        stalled = sum(v["stall"] for c in traffic["crossings"] for v in c["vehicles"])
        parts.append(f"{vehicles} road vehicle(s) at {len(traffic['crossings'])} crossing(s)"
                     + (f", {stalled} broken down on the line" if stalled else ""))
    if traffic.get("passingTrains"):
        parts.append(f"{len(traffic['passingTrains'])} oncoming train(s) on passing tracks")
    if traffic.get("flyObstacles"):
        parts.append(f"{len(traffic['flyObstacles'])} crate stack(s) by the line")
    if traffic.get("runOffEnd") == "wreck":
        parts.append("a wreck place past the last station (running through it into a break-up pays 500)")
    else:
        parts.append("the run-off ends at a buffer stop (hitting it loses the level 2.5 s later)")
    return "Traffic: " + "; ".join(parts) + "."
