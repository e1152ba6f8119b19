#!/usr/bin/env python3
"""A restart from a damaged result file stops with a message, never with a crash.

usage: damaged_restart_test.py ZERIN SCRATCH [RUNS [SEED]]

Stores the small run of damaged_restart/ (restart data at every step), then restarts it RUNS times
(default 32; SEED draws other damages), each time from a copy of the stored files with one damage (a word set to 2^31 - 1, to
-5 or to 0, a bit flipped, a byte inverted) at an offset drawn with a fixed seed from the array data
of the result file (after its header and directory, which the file library checks itself), and once
undamaged. A run ended by a signal, one that outlives its time limit and one that reports an internal
fault fail the test; an exit 0 and a refusal naming the result file pass."""
import os
import random
import shutil
import struct
import subprocess
import sys

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'damaged_restart')


def run(zerin, folder, stdin):
    with open(os.path.join(folder, stdin)) as f:
        try:
            p = subprocess.run([zerin, '4'], stdin=f, cwd=folder, capture_output=True, timeout=60)
        except subprocess.TimeoutExpired:
            return None, ''
    return p.returncode, (p.stdout + p.stderr).decode(errors='replace')


def data_start(raf):
    """Byte offset of the first array record: after the header (2 records of 512 bytes) and the
    directory (the header's numbers at offsets 116 to 167: first directory record, capacity, highest
    array, next record, dead records, reserved, directory records)."""
    with open(raf, 'rb') as f:
        head = f.read(1024).decode('ascii', errors='replace')
    numbers = [int(x) for x in head[116:168].split()]
    first_dir, dir_records = numbers[0], numbers[6]
    return (first_dir + dir_records - 1) * 512


def main():
    zerin, scratch = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 32
    shutil.rmtree(scratch, ignore_errors=True)
    stored = os.path.join(scratch, 'stored')
    shutil.copytree(HERE, stored)
    rc, out = run(zerin, stored, 'stdin_st.txt')
    if rc != 0:
        sys.exit('the stored run failed (%s):\n%s' % (rc, out[-2000:]))
    raf = os.path.join(stored, 'rs.raf')
    size, lo = os.path.getsize(raf), data_start(raf)
    if not 0 < lo < size:
        sys.exit('no array data in the result file (%d of %d bytes)' % (lo, size))
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20261215)
    bad = []
    work = os.path.join(scratch, 'restart')
    for i in range(runs + 1):
        shutil.rmtree(work, ignore_errors=True)
        shutil.copytree(stored, work)
        what = 'undamaged'
        if i > 0:
            with open(os.path.join(work, 'rs.raf'), 'r+b') as f:
                b = bytearray(f.read())
                o = rng.randrange(lo, size) & ~3
                kind = rng.choice(['word 2147483647', 'word -5', 'word 0', 'bit', 'byte inverted'])
                if kind.startswith('word'):
                    b[o:o + 4] = struct.pack('<i', int(kind.split()[1]))
                elif kind == 'bit':
                    b[o + rng.randrange(4)] ^= 1 << rng.randrange(8)
                else:
                    b[o] ^= 0xff
                f.seek(0)
                f.write(b)
            what = '%s at byte %d' % (kind, o)
        rc, out = run(zerin, work, 'stdin_r.txt')
        if rc is None:
            bad.append('%s: no end within 60 s' % what)
        elif rc < 0 or rc >= 128:
            bad.append('%s: ended by a signal (status %d)' % (what, rc))
        elif 'internal fault' in out:
            bad.append('%s: internal fault\n%s' % (what, out[-1500:]))
        elif i == 0 and rc != 0:
            bad.append('the undamaged restart failed (%d):\n%s' % (rc, out[-2000:]))
    shutil.rmtree(scratch, ignore_errors=True)
    if bad:
        sys.exit('%d of %d restarts failed:\n' % (len(bad), runs + 1) + '\n'.join(bad))
    print('%d restarts from damaged result files, none crashed' % runs)


if __name__ == '__main__':
    main()
