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
- From level 33 a signal guards a single-track stretch: an oncoming AI train stands
  on the line past the signal and sets off towards it when the signal turns red;
  short of the signal it leaves the line for a spur beside it. The signal stays red
  until the train is wholly on the spur (and a little longer), so a driver who waits
  meets it beside the line, and one who runs the red meets it on the line, which
  tears both trains apart.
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
AI_CAR, AI_CAR_GAP = 11.0, 0.8     # the AI trains' cars, as the game builds them
# A single-track stretch, in metres from its signal (the game's builder uses the same):
# the oncoming train waits SINGLE_TRACK past the signal and comes on slowly enough
# that a driver running the red at the line's speed meets it while it is still on the
# line; it leaves the line at LEAVE_LINE, is on the spur beside the line (SPUR_OFFSET
# to the left) at ON_SPUR, and comes to rest with its rear end SPUR_PAST behind the
# signal.
SINGLE_TRACK = 70.0
SINGLE_TRACK_CARS = 2
LEAVE_LINE, ON_SPUR, SPUR_PAST, SPUR_OFFSET = 25.0, -10.0, 15.0, 6.5
RED_TO_SPARE = 3.0                 # the signal turns green this long after the train is clear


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


def ai_train_length(cars):
    return cars * (AI_CAR + AI_CAR_GAP) - AI_CAR_GAP


def single_track_clear_time(single):
    """Seconds from the oncoming train's start until it is wholly on its spur."""
    half = ai_train_length(single["cars"]) / 2.0
    run = single["length"] - LEAVE_LINE + math.hypot(LEAVE_LINE - ON_SPUR, SPUR_OFFSET) + ON_SPUR + SPUR_PAST + half
    return run / single["speed"]


def single_track_meets_red_runner(single, line_speed, alert_ahead):
    """A driver who runs the red at `line_speed` (metres a second) from the alert
    `alert_ahead` metres before the signal meets the oncoming train on the line."""
    half = ai_train_length(single["cars"]) / 2.0
    meet = (alert_ahead + single["length"] - half) / (line_speed + single["speed"])
    return single["length"] - single["speed"] * meet >= LEAVE_LINE


def _single_tracks(level, layout, places, spans, top_speed):
    rng = random.Random(f"traffic-{level}-singleTracks")
    if level < 33:
        return []
    signals = list(layout.get("signals", []))
    rng.shuffle(signals)
    for sig in signals:
        single = {"at": sig["at"], "length": SINGLE_TRACK, "cars": SINGLE_TRACK_CARS,
                  "speed": round(rng.uniform(4.5, 5.5), 1)}
        at = sig["at"]
        spur_from = at - SPUR_PAST - ai_train_length(SINGLE_TRACK_CARS) - 5.0
        end = at + SINGLE_TRACK + ai_train_length(SINGLE_TRACK_CARS) / 2.0 + 5.0
        # The spur beside the signal lies along a straight; the stretch ends short of
        # the next stop zone and is free of road crossings and switches.
        if not any(a <= spur_from - 5.0 and at + 5.0 <= b for a, b in spans):
            continue
        station = min((st["at"] for st in layout["stations"] if st["at"] > at), default=None)
        if station is None or end > station - STATION / 2:
            continue
        busy = [(sw["at"] - SWITCH_CLEARANCE[0], sw["at"] + SWITCH_CLEARANCE[1]) for sw in layout.get("switches", [])]
        busy += [(c["at"] - 60.0, c["at"] + 60.0) for c in layout.get("crossings", [])]
        if any(not (end <= a or spur_from >= b) for a, b in busy):
            continue
        if not single_track_meets_red_runner(single, 0.75 * top_speed, at - sig["alertAt"]):
            continue
        places.take(spur_from - 10.0, end)
        sig["redTime"] = max(sig["redTime"], round(single_track_clear_time(single) + RED_TO_SPARE + 0.05, 1))
        return [single]
    return []


def _passing_trains(level, layout, places, spans, singles):
    rng = random.Random(f"traffic-{level}-passingTrains")
    if level < 23:
        return []
    # A passing track lies clear of the platforms, so only the other passing tracks
    # and the start of the route are in its way.
    own = _Places({"stations": [layout["stations"][-1]]})
    own.taken = [(sw["at"] - SWITCH_CLEARANCE[0], sw["at"] + SWITCH_CLEARANCE[1]) for sw in layout.get("switches", [])]
    own.taken += [(sig["alertAt"] - 10.0, sig["at"] + 20.0) for sig in layout.get("signals", [])]
    own.taken += [(s["at"] - 80.0, s["at"] + s["length"] + 40.0) for s in singles]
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
    singles = _single_tracks(level, layout, places, spans, top_speed)
    passing = _passing_trains(level, layout, places, spans, singles)
    traffic = {
        "crossings": _crossings(level, layout, places, top_speed),
        "passingTrains": passing,
        "singleTracks": singles,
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
    if traffic.get("singleTracks"):
        parts.append(f"{len(traffic['singleTracks'])} single-track stretch(es) past a signal, with an oncoming train")
    if traffic.get("flyObstacles"):
        parts.append(f"{len(traffic['flyObstacles'])} crate stack(s) by the line")
    if traffic.get("runOffEnd") == "wreck":
        parts.append("a wreck place past the last station (running through it into a break-up pays 500)")
    else:
        parts.append("the run-off ends at a buffer stop (hitting it loses the level 2.5 s later)")
    return "Traffic: " + "; ".join(parts) + "."
