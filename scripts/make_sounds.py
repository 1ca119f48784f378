#!/usr/bin/env python3
"""Writes the game's placeholder sounds to content/Audio as small mono 16-bit WAV files.

Every name the game plays gets a short synthesised tone, chirp or noise burst, and the
background music is a soft looping arpeggio. Deterministic: the same script writes the same
bytes, so regenerating leaves git clean. Standard library only.

    scripts/make_sounds.py [output-folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(i, n, attack=0.01, release=0.08):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freqs, seconds, gain=0.5, attack=0.01, release=0.08, harmonics=(1.0,)):
    """A sequence of notes of equal length; each note a sum of harmonics."""
    out = []
    note_len = int(seconds * RATE / len(freqs))
    for f in freqs:
        phase = 0.0
        for i in range(note_len):
            phase += 2 * math.pi * f / RATE
            s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
            out.append(gain * s * envelope(i, note_len, attack, release))
    return out


def chirp(f0, f1, seconds, gain=0.5, release=0.05):
    out = []
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(gain * math.sin(phase) * envelope(i, n, 0.005, release))
    return out


def noise(seconds, gain=0.3, seed=1, smooth=0.6):
    rnd = random.Random(seed)
    out = []
    n = int(seconds * RATE)
    prev = 0.0
    for i in range(n):
        prev = smooth * prev + (1 - smooth) * rnd.uniform(-1, 1)
        out.append(gain * prev * envelope(i, n, 0.01, seconds * 0.5))
    return out


def meow(seconds, base, seed):
    """A rising then falling nasal sweep with a little vibrato."""
    out = []
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        x = i / n
        f = base * (1.0 + 0.5 * math.sin(math.pi * x)) + 6 * math.sin(2 * math.pi * 7 * i / RATE + seed)
        phase += 2 * math.pi * f / RATE
        s = 0.6 * math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
        out.append(0.45 * s * envelope(i, n, 0.03, 0.12))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def music():
    """Eight seconds of a I-vi-IV-V arpeggio that loops without a click (starts and ends at 0)."""
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)]
    out = []
    step = int(0.25 * RATE)
    for chord in chords:
        bass = chord[0] / 2
        for k in range(8):
            f = chord[k % 3] * (2 if k >= 4 else 1)
            for i in range(step):
                t = i / RATE
                lead = 0.22 * math.sin(2 * math.pi * f * t) * math.exp(-4 * t)
                pad = 0.10 * math.sin(2 * math.pi * bass * (len(out) / RATE))
                out.append(lead + pad)
    n = len(out)
    fade = int(0.02 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[n - 1 - i] *= i / fade
    return out


C5, D5, E5, F5, G5, A5, B5, C6, E6, G6 = 523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77, 1046.5, 1318.5, 1568.0

SOUNDS = {
    "bgm_gameplay": music,
    "PopupShow": lambda: chirp(400, 900, 0.15, 0.4),
    "PopupStartLevelShow": lambda: tone([C5, E5, G5], 0.3, 0.4),
    "TapButton": lambda: tone([1200], 0.05, 0.4, 0.002, 0.03),
    "TapOption": lambda: tone([1000], 0.05, 0.35, 0.002, 0.03),
    "BackOrCancel": lambda: chirp(700, 350, 0.12, 0.4),
    "ConfirmOrPick": lambda: tone([E5, A5], 0.14, 0.4),
    "LevelUp": lambda: tone([C5, E5, G5, C6], 0.5, 0.4),
    "Curtain": lambda: noise(0.4, 0.3, seed=3, smooth=0.9),
    "Congrats": lambda: tone([G5, C6, E6, G6], 0.6, 0.4),
    "FinalShowMilestone": lambda: tone([C5, G5, C6, G6], 0.7, 0.4, harmonics=(1.0, 0.3)),
    "Stamp": lambda: mix(noise(0.12, 0.5, seed=4, smooth=0.3), tone([90], 0.12, 0.5)),
    "sfx_tap": lambda: tone([1100], 0.05, 0.4, 0.002, 0.03),
    "sfx_open_game": lambda: tone([C5, E5, G5, C6], 0.6, 0.35, harmonics=(1.0, 0.2)),
    "sfx_openpopup": lambda: chirp(450, 1000, 0.14, 0.4),
    "sfx_watch_ads": lambda: tone([A5, E6], 0.25, 0.35),
    "sfx_moneyfly": lambda: concat(*[tone([f], 0.06, 0.3, 0.002, 0.04) for f in (E6, G6, E6, G6)]),
    "sfx_moneyblow": lambda: mix(noise(0.25, 0.35, seed=5, smooth=0.4), chirp(1500, 2500, 0.25, 0.15)),
    "sfx_moneyfinish": lambda: tone([C6, E6, G6], 0.36, 0.35, harmonics=(1.0, 0.4, 0.2)),
    "sfx_cleaning": lambda: mix(noise(0.8, 0.25, seed=6, smooth=0.2), noise(0.8, 0.2, seed=7, smooth=0.95)),
    "sfx_finish": lambda: tone([G5, C6], 0.3, 0.4, harmonics=(1.0, 0.3)),
    "sfx_upgrade": lambda: chirp(500, 1500, 0.3, 0.35),
    "sfx_reward": lambda: tone([E6, G6], 0.2, 0.3, 0.002, 0.05, harmonics=(1.0, 0.5)),
    "sfx_checkin": lambda: tone([A5, D5 * 2], 0.25, 0.4, harmonics=(1.0, 0.5, 0.25)),
    "sfx_checking": lambda: concat(tone([F5], 0.08, 0.3), tone([A5], 0.08, 0.3)),
    "sfx_item": lambda: tone([B5, E6], 0.16, 0.35),
    "sfx_upgrade_abilities": lambda: chirp(300, 1800, 0.4, 0.35),
    "sfx_staff": lambda: tone([D5, F5, A5], 0.3, 0.4, harmonics=(1.0, 0.3)),
    "sfx_level_up": lambda: tone([C5, E5, G5, C6, E6], 0.7, 0.4, harmonics=(1.0, 0.3, 0.1)),
    "sfx_claim": lambda: tone([G5, B5, D5 * 2], 0.3, 0.35),
    "sfx_hug_tip": lambda: chirp(800, 600, 0.2, 0.35),
    "sfx_notification": lambda: tone([A5, C6], 0.2, 0.35),
    "sfx_countdown_hugetip": lambda: tone([880], 0.1, 0.35, 0.002, 0.05),
    "sfx_screen": lambda: chirp(2000, 800, 0.12, 0.3),
    "sfx_new_update": lambda: tone([C6, G6], 0.3, 0.35),
}
for k, base in enumerate((520, 600, 470, 660, 560), start=1):
    SOUNDS["sfx_cat_meow_%d" % k] = (lambda b=base, s=k: meow(0.45 + 0.05 * s, b, s))


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Audio")
    os.makedirs(out, exist_ok=True)
    total = 0
    for name, make in sorted(SOUNDS.items()):
        path = os.path.join(out, name + ".wav")
        write(path, make())
        total += os.path.getsize(path)
    print("%d sounds, %d bytes in %s" % (len(SOUNDS), total, out))


if __name__ == "__main__":
    main()
