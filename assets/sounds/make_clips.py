#!/usr/bin/env python3
"""Synthesises the app's five effect clips as small mono 16-bit WAV files.

Run from anywhere: python3 assets/sounds/make_clips.py
The output is deterministic, so the committed files only change when this does.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def envelope(i, n, attack=0.005, release=0.05):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return a * r


def tone(freqs, seconds, volume=0.5, decay=0.0, vibrato=(0.0, 0.0), release=0.05):
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(freqs)
    for i in range(n):
        t = i / RATE
        wobble = 1.0 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
        v = 0.0
        for k, f in enumerate(freqs):
            phase[k] += 2 * math.pi * f * wobble / RATE
            v += math.sin(phase[k])
        v /= len(freqs)
        v *= math.exp(-decay * t) * envelope(i, n, release=release)
        out.append(v * volume)
    return out


def click():
    return tone([2000, 3100], 0.05, volume=0.6, decay=90.0, release=0.005)


def beep():
    return tone([1000], 0.15, volume=0.45)


def gem():
    notes = []
    for f in (1319, 1568, 2093):
        notes += tone([f, f * 2], 0.1, volume=0.4, decay=12.0, release=0.02)
    return notes


def whistle():
    return tone([2800, 2810], 0.5, volume=0.4, vibrato=(28.0, 0.03), release=0.08)


def cheer():
    rng = random.Random(7)
    n = int(0.8 * RATE)
    chord = tone([523, 659, 784], 0.8, volume=0.25, release=0.2)
    out = []
    smooth = 0.0
    for i in range(n):
        smooth = 0.85 * smooth + 0.15 * rng.uniform(-1, 1)  # softened noise: a crowd's hiss
        swell = math.sin(math.pi * i / n)
        out.append(chord[i] + 0.5 * smooth * swell)
    return out


def write(name, samples):
    path = os.path.join(HERE, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print(path, os.path.getsize(path), "bytes")


if __name__ == "__main__":
    for name, make in (("click", click), ("cheer", cheer), ("gem", gem), ("whistle", whistle), ("beep", beep)):
        write(name, make())
