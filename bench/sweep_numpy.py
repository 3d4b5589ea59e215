#!/usr/bin/python3
"""The graph's sweep written with numpy, for comparison with bench_vorquel's
BM_Sweep: the same formula on the same circuit, whole arrays at a time.
Prints the best time per sample over several runs, in nanoseconds."""
import sys
import time

try:
    import numpy as np
except ImportError:
    print("numpy missing: no numpy row")
    sys.exit(0)

PI = 3.141592654
C, R, K = 1.1254e-8, 10000.0, 3.9293
SAMPLES = 2_000_001
RUNS = 7


def sweep(f):
    # G(jw) = jK wRC / (2 - (wRC)^2 + j(4 - K) wRC), step by step as the program forms it
    b = C * (R * (f * (K * 2 * PI)))
    c = 2 - (C * C) * ((R * R) * ((f * f) * (4 * (PI * PI))))
    d = (4 - K) * (C * (R * (f * (2 * PI))))
    den = c * c + d * d
    x = (c * 0 + d * b) / den
    y = (c * b - d * 0) / den
    return np.sqrt(x * x + y * y), np.arctan(y / x) * 180 / PI


def main():
    step = 2000 / 1e6
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        f = np.arange(1, SAMPLES + 1, dtype=np.float64) * step
        magnitude, phase = sweep(f)
        best = min(best, time.perf_counter() - start)
    print(f"numpy sweep, {SAMPLES} samples: {best * 1e9 / SAMPLES:.2f} ns per sample (best of {RUNS}, numpy {np.__version__})")


if __name__ == "__main__":
    main()
