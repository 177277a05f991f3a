"""A small synthesiser. A sound is a list of mono samples at RATE, nominally between -1 and 1."""

import math
import random

RATE = 44100

# Timbres, as partials of (frequency ratio, level, how much faster than the fundamental it dies).
PURE = ((1, 1, 1),)
WOOD = ((1, 1, 1), (2.57, 0.3, 2.2), (4.2, 0.1, 3.5))
MARIMBA = ((1, 1, 1), (4, 0.18, 4), (9.2, 0.03, 9))
GLASS = ((1, 1, 1), (2.32, 0.28, 1.8), (4.25, 0.07, 3))
BELL = ((1, 1, 1), (2, 0.3, 1.6), (3, 0.1, 2.5), (4.16, 0.04, 4))
HARP = ((1, 1, 1), (2, 0.4, 1.8), (3, 0.16, 2.8), (4, 0.06, 4))

_SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def pitch(note):
    """The frequency of a natural note such as "C5"."""
    return 440 * 2 ** (_SEMITONES[note[0]] / 12 + int(note[1]) - 4)


def strike(frequency, length, timbre=PURE, bend=1.0, attack=0.003):
    """A struck tone that dies away over `length` seconds, sliding to `bend` times its frequency."""
    count = int(length * RATE)
    samples = [0.0] * count
    for ratio, level, damping in timbre:
        phase = 0.0
        for i in range(count):
            progress = i / count
            phase += math.tau * frequency * ratio * bend ** min(1, 2 * progress) / RATE
            onset = math.sin(math.pi / 2 * min(1, i / (attack * RATE))) ** 2
            samples[i] += level * onset * math.exp(-5 * damping * progress) * (1 - progress**4) * math.sin(phase)
    return samples


def whoosh(start, end, length):
    """A breath of air whose centre frequency glides from `start` to `end`."""
    rng, count = random.Random(start), int(length * RATE)
    low = band = smoothed = 0.0
    samples = []
    for i in range(count):
        tuning = 2 * math.sin(math.pi * start * (end / start) ** (i / count) / RATE)
        low += tuning * band
        band += tuning * (rng.uniform(-1, 1) - low - 0.45 * band)
        smoothed += 0.25 * (band - smoothed)
        samples.append(smoothed * math.sin(math.pi * i / count) ** 2)
    return samples


def mix(*parts):
    """The sum of parts given as (start in seconds, level, sound)."""
    samples = [0.0] * max(int(start * RATE) + len(sound) for start, _, sound in parts)
    for start, level, sound in parts:
        for i, sample in enumerate(sound, int(start * RATE)):
            samples[i] += level * sample
    return samples


def melody(notes, step, length, timbre, attack=0.003):
    """The blank-separated `notes`, one every `step` seconds; a step of 0 makes a chord."""
    tones = (strike(pitch(note), length, timbre, attack=attack) for note in notes.split())
    return mix(*((i * step, 1, tone) for i, tone in enumerate(tones)))


def room(sound):
    """The sound with a few quiet reflections."""
    return mix((0, 1, sound), (0.043, 0.16, sound), (0.097, 0.11, sound), (0.163, 0.06, sound))


def _biquad(samples, b0, b1, b2, a1, a2):
    x1 = x2 = y1 = y2 = 0.0
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x1, x2, y1, y2 = x, x1, y, y1
        yield y


def loudness(sound):
    """The K-weighted level (ITU-R BS.1770) of the loudest 200 ms, in LUFS.

    The ear sums energy over about that long, so a click and a jingle of equal figures seem equally loud.
    """
    shelved = _biquad(sound, 1.530841, -2.650980, 1.169079, -1.663655, 0.712595)
    power = [x * x for x in _biquad(shelved, 1, -2, 1, -1.989170, 0.989199)]
    window = RATE // 5
    energy = loudest = 0.0
    for i, value in enumerate(power):
        energy += value - (power[i - window] if i >= window else 0)
        loudest = max(loudest, energy)
    return -0.691 + 10 * math.log10(loudest / window)


def at_loudness(sound, target):
    gain = 10 ** ((target - loudness(sound)) / 20)
    return [gain * sample for sample in sound]
