#!/usr/bin/env python3
"""Synthesises the sound clips at one loudness and prints their levels. Every run writes the same files.

Usage: tools/sound/generate.py [FOLDER]   (default: assets/sounds)
"""

import math
import struct
import sys
import wave
from pathlib import Path

from synth import (
    BELL, GLASS, HARP, MARIMBA, PURE, RATE, WOOD, at_loudness, loudness, melody, mix, pitch, room, strike,
    whoosh,
)  # fmt: skip

TARGET_LUFS = -24
# Leaves room for a landing, a completion and a fanfare to sound at once.
PEAK_LIMIT = 0.5


def landing(note, timbre, length):
    """A ball that comes to rest: its note over a dull thump."""
    return mix((0, 1, strike(pitch(note), length, timbre)), (0, 0.45, strike(210, 0.07, bend=0.65)))


def coin(low, high):
    return mix((0, 0.6, strike(pitch(low), 0.12, BELL)), (0.06, 1, strike(pitch(high), 0.32, BELL)))


def coin_shower():
    pairs = (("E6", "A6"), ("D6", "G6"), ("G6", "C7"), ("E6", "A6"), ("C6", "G6"), ("G6", "C7"))
    return mix(*((0.085 * i, 1 - 0.08 * i, coin(*pair)) for i, pair in enumerate(pairs)))


def fanfare(run, chord, timbre):
    """A rising run that lands on a chord."""
    step = 0.11
    arrival = step * len(run.split())
    return room(mix(
        (0, 1, melody(run, step, 0.4, timbre)),
        (arrival, 0.6, melody(chord, 0.012, 1.1, BELL)),
        (arrival, 0.5, melody("C4 G4", 0, 1.1, HARP)),
    ))  # fmt: skip


def clips():
    """Every clip by name. All the tunes are in C major, so clips that overlap agree."""
    return {
        "buttonClick1": strike(620, 0.11, WOOD, bend=1.15),
        "buttonClick2": melody("G5 C6", 0.03, 0.08, PURE),
        "Bottle_Active0": strike(390, 0.14, bend=1.9, attack=0.008),
        "Bottle_Active1": strike(520, 0.12, bend=1.6, attack=0.006),
        "Bottle_Active2": strike(pitch("E5"), 0.18, MARIMBA),
        "Bottle_Active3": strike(pitch("A5"), 0.2, GLASS),
        "Bottle_Active22": melody("C5 G5", 0.045, 0.14, MARIMBA),
        "Bottle_Active222": melody("C5 E5 A5", 0.035, 0.13, HARP),
        "Ball_move1": landing("G4", WOOD, 0.13),
        "Ball_move2": landing("C5", MARIMBA, 0.16),
        "Ball_move3": landing("E5", GLASS, 0.18),
        "Ball_move4": strike(640, 0.13, bend=0.55),
        "Ball_move6": landing("A4", HARP, 0.2),
        "Ball_move22": landing("E5", MARIMBA, 0.15),
        "Ball_move33": landing("G5", GLASS, 0.16),
        "Ball_move44": strike(820, 0.12, bend=0.55),
        "Ball_move222": landing("G5", MARIMBA, 0.14),
        "Ball_move333": landing("C6", GLASS, 0.15),
        "Ball_move444": strike(480, 0.15, bend=0.6),
        "complete1": room(melody("C5 E5 G5 C6", 0.06, 0.5, BELL)),
        "complete2": room(melody("G5 A5 D6 G6", 0.05, 0.45, GLASS)),
        "victory1": fanfare("G4 C5 E5 G5", "E5 G5 C6", MARIMBA),
        "victory2": fanfare("C5 D5 E5 G5 A5", "G5 C6 E6", HARP),
        "Coin_one": coin("E6", "A6"),
        "Coin_multi": coin_shower(),
        "Reward_shining": room(melody("C5 E5 G5 A5 C6 D6 E6 G6 C7", 0.06, 0.7, GLASS)),
        "Home_start": room(melody("C4 G4 D5 E5 G5", 0.09, 0.9, HARP, attack=0.008)),
        "Home_loop": room(melody("E4 G4 C5", 0.16, 0.9, PURE, attack=0.05)),
        "Banner_in": mix((0, 1, whoosh(350, 1300, 0.26)), (0.17, 0.09, strike(pitch("G5"), 0.3, BELL))),
        "Banner_out": whoosh(1200, 320, 0.3),
    }


def write(file, sound):
    with wave.open(str(file), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(sound)}h", *(round(32767 * sample) for sample in sound)))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets/sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, raw in clips().items():
        sound = at_loudness(raw, TARGET_LUFS)
        peak = max(map(abs, sound))
        if peak > PEAK_LIMIT:
            sys.exit(f"{name} peaks at {peak:.2f}: lengthen it or soften its attack")
        write(folder / f"{name}.wav", sound)
        print(
            f"{name:18} {len(sound) / RATE:4.2f} s  {loudness(sound):5.1f} LUFS  peak {20 * math.log10(peak):5.1f} dBFS"
        )


if __name__ == "__main__":
    main()
