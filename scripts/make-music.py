#!/usr/bin/env python3
"""Synthesises the app's background music: a short mono 16-bit WAV that loops.

Run from anywhere: python3 scripts/make-music.py
Four chords of two beats each, a soft pad under a plucked arpeggio. Every note
fades to silence before its slot ends and the piece is a whole number of beats,
so the loop's seam has no click. The output is deterministic.
"""
import math
import os
import struct
import wave

RATE = 22050
BPM = 100
BEAT = 60.0 / BPM
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "music", "theme.wav")

# C, A minor, F, G: the notes of each chord in Hz, low to high.
CHORDS = [
    (261.63, 329.63, 392.00),
    (220.00, 261.63, 329.63),
    (174.61, 220.00, 261.63),
    (196.00, 246.94, 293.66),
]
BEATS_PER_CHORD = 2


def add_note(track, start, seconds, freq, volume, attack, decay):
    """Adds a sine (with a little octave above) that rises, decays and ends at zero."""
    first = int(round(start * RATE))
    n = int(seconds * RATE)
    release = min(n, int(0.04 * RATE))
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        if i >= n - release:
            env *= (n - i) / release
        v = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t)
        track[first + i] += volume * env * v


def music():
    total = int(round(len(CHORDS) * BEATS_PER_CHORD * BEAT * RATE))
    track = [0.0] * total
    slot = BEATS_PER_CHORD * BEAT
    for k, chord in enumerate(CHORDS):
        start = k * slot
        for f in chord:  # the pad, an octave down
            add_note(track, start, slot, f / 2, 0.07, attack=0.3, decay=0.4)
        step = BEAT / 2
        pattern = [0, 1, 2, 1]
        for j in range(int(round(slot / step))):
            f = chord[pattern[j % len(pattern)]] * 2
            add_note(track, start + j * step, step, f, 0.09, attack=0.005, decay=6.0)
    return track


def write(samples):
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with wave.open(OUT, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print(os.path.normpath(OUT), os.path.getsize(OUT), "bytes")


if __name__ == "__main__":
    write(music())
