#!/usr/bin/env python3
"""Reference values of the tube frame cases: the frame assembled by numpy from the textbook Timoshenko
beam with consistent or lumped masses (../numpy_frame.py), its eigenvalues by scipy. Nothing of the
program. Run: python3 reference.py"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from numpy_frame import eigenvalues  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

if __name__ == "__main__":
    for frame in ("frame_slide.fem", "frame_fixed.fem"):
        for consistent in (True, False):
            lam, n = eigenvalues(os.path.join(HERE, frame), consistent)
            print(frame, "consistent" if consistent else "lumped", n, "equations")
            print("  " + " ".join("%d:%.9e" % (k + 1, v) for k, v in enumerate(lam[:30])))
