#!/usr/bin/env python3
"""The comparison of scripts/consistency on hand-made screens and listings: a pair that differs in one
figure of one row is found there, with its place; round-off of the print is no difference; a halved
run is read between its rows; a restart's listing is its own from its restart step, and a fracture
release before it is passed over; the scaling to millimetres and kN gives each value its dimension, and a
node's translations stay lengths where the control displacement is a rotation."""
import importlib.machinery
import importlib.util
import os
import sys
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_loader = importlib.machinery.SourceFileLoader('consistency', os.path.join(TOP, 'scripts', 'consistency'))
_spec = importlib.util.spec_from_loader('consistency', _loader)
C = importlib.util.module_from_spec(_spec)
_loader.exec_module(C)

HEADER = '''  comb.  step    level    stiff.     displ.    absorb.       no.   type    pos.
'''


def screen(rows, ending=True):
    """A screen of static rows (comb, step, level, stiffness, displacement, energy[, events])."""
    out = [HEADER]
    for r in rows:
        out.append('%6d%6d%11.3f%8.3f%12.3E%12.3E' % r[:6])
        for e in (r[6] if len(r) > 6 else []):
            out.append(' ' * 62 + '%2d   %-5s   %s' % e)
    if ending:
        out.append(' ========    Z E R I N    A N A L Y S I S    C O M P L E T E D    ========')
    return '\n'.join(out) + '\n'


def page(comb, step, level, disp, react):
    return '''
               ZERIN load combination no              =%6d
               Load step no.                          =%6d

               New load level                         =%9.3f

  --------     G L O B A L   T O T A L   D I S P L A C E M E N T S     --------

     NODE        X-dis      Y-dis      Z-dis      X-rot      Y-rot      Z-rot

        2     %10.3E  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00

  --------     G L O B A L     R E A C T I O N     F O R C E S         --------

     NODE        X-for      Y-for      Z-for      X-mom      Y-mom      Z-mom

        1     %10.3E  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00
   TOTAL:     %10.3E  0.000E+00  0.000E+00    , Vector_Sum XY :  1.000E+00
''' % (comb, step, level, disp, react, react)


class Run:
    def __init__(self, screen_text, listing='', status=0):
        self.status, self.screen, self.listing = status, screen_text, listing


# a spring pushed to a plastic plateau: level, control displacement (k = 1000 up to 10, then 100)
ROWS = [(1, 1, 4.0, 1.0, 4.0e-3, 8.0), (1, 2, 8.0, 1.0, 8.0e-3, 32.0),
        (1, 3, 10.0, 1.0, 1.0e-2, 50.0, [(3, 'YIELD', 'END1')]), (1, 4, 14.0, 0.1, 5.0e-2, 530.0)]


def result(rows, pages=True, status=0):
    listing = ''.join(page(r[0], r[1], r[2], r[4], -r[2] * 1e3) for r in rows) if pages else ''
    return C.Result(Run(screen(rows), listing, status))


class Comparison(unittest.TestCase):
    def test_the_same_run_agrees(self):
        d = C.compare(result(ROWS), result(ROWS), C.Tol(1e-6))
        self.assertIsNone(d.worst)

    def test_one_row_that_differs_is_named_with_its_place(self):
        other = list(ROWS)
        other[1] = (1, 2, 8.0, 1.0, 8.4e-3, 32.0)
        d = C.compare(result(ROWS), result(other), C.Tol(1e-6))
        self.assertIsNotNone(d.worst)
        self.assertIn('control displacement at 1/2 level 8', d.worst[1])
        self.assertIn('0.0084 against 0.008', d.worst[1])

    def test_the_last_printed_digit_is_no_difference(self):
        other = list(ROWS)
        other[1] = (1, 2, 8.0, 1.0, 8.001e-3, 32.0)
        self.assertIsNone(C.compare(result(ROWS), result(other), C.Tol(1e-6)).worst)

    def test_a_run_that_goes_on_longer_differs(self):
        other = ROWS + [(1, 5, 18.0, 0.1, 9.0e-2, 1130.0)]
        d = C.compare(result(ROWS), result(other), C.Tol(1e-6))
        self.assertIn('steps differ: extra (1, 5)', d.worst[1])

    def test_a_missing_event_differs(self):
        other = [r[:6] for r in ROWS]
        d = C.compare(result(ROWS), result(other), C.Tol(1e-6))
        self.assertIn('event 3 YIELD END1', d.worst[1])

    def test_a_refused_run_is_no_comparison(self):
        d = C.compare(result(ROWS), result(ROWS, status=56), C.Tol(1e-6))
        self.assertIn('status 56', d.worst[1])

    def test_halved_steps_are_read_between_their_rows(self):
        # the same curve in steps of 2: the base's levels fall on its rows or between them
        halved = [(1, k, 2.0 * k, 1.0, 2.0e-3 * k, 0.0) for k in range(1, 6)] + [
            (1, 6, 10.0, 1.0, 1.0e-2, 50.0, [(3, 'YIELD', 'END1')]), (1, 7, 12.0, 0.1, 3.0e-2, 0.0),
            (1, 8, 14.0, 0.1, 5.0e-2, 0.0)]
        tol = C.Tol(1e-2, match='level', events='keys')
        self.assertIsNone(C.compare(result(ROWS, pages=False), result(halved, pages=False), tol).worst)
        wrong = halved[:6] + [(1, 7, 12.0, 0.1, 2.0e-2, 0.0), (1, 8, 14.0, 0.1, 3.0e-2, 0.0)]
        d = C.compare(result(ROWS, pages=False), result(wrong, pages=False), tol)
        self.assertIn('control displacement at 1/4 level 14', d.worst[1])

    def test_a_cycle_is_walked_in_order(self):
        # up to 14 and back to 4: the level 8 on the way down is not the one on the way up
        cycle = ROWS + [(1, 5, 8.0, 1.0, 4.4e-2, 0.0), (1, 6, 4.0, 1.0, 4.0e-2, 0.0)]
        tol = C.Tol(1e-2, match='level', events='none')
        self.assertIsNone(C.compare(result(cycle, pages=False), result(cycle, pages=False), tol).worst)

    def test_a_restart_is_compared_after_its_restart_step(self):
        tol = C.Tol(1e-6)
        tol.after = (1, 2)
        restart = C.Result(Run(screen(ROWS), ''.join(page(*r[:3], r[4], -r[2] * 1e3) for r in ROWS[2:])))
        self.assertIsNone(C.compare(result(ROWS), restart, tol).worst)


BOX = """
               -------------------------------------------- 
               ! REMOVING FORCES IN FRACTURED ELEMENT(S)  ! 
               !%s! 
               -------------------------------------------- 
"""


class Releases(unittest.TestCase):
    """A fracture release: combination 2 inserted between two runs of combination 1, whose rows a
    restart's screen does not show again (its steps store nothing)."""
    BEFORE = [(1, 1, 4.0, 1.0, 4.0e-3, 8.0), (1, 2, 8.0, 1.0, 8.0e-3, 32.0)]
    RELEASE = [(2, 1, 0.5, 1.0, 9.0e-3, 30.0), (2, 2, 1.0, 1.0, 1.0e-2, 28.0)]
    AFTER = [(1, 3, 10.0, 1.0, 1.2e-2, 40.0), (1, 4, 12.0, 1.0, 1.4e-2, 50.0)]

    def whole(self):
        text = (screen(self.BEFORE, ending=False) + BOX % '           S T A R T E D                  ' +
                screen(self.RELEASE, ending=False).replace(HEADER, '') +
                BOX % '         C O M P L E T E D                ' + screen(self.AFTER).replace(HEADER, ''))
        return C.Result(Run(text))

    def model(self):
        return C.Model([C.Deck('c.fem', 'CZERIN   2 0 0 0 1 4.0 4.0 1 0.0 1 2.0 20.0 10 0.0\n')])

    def test_release_rows_are_known_by_their_boxes(self):
        base = self.whole()
        self.assertEqual([r.release for r in base.rows], [False, False, True, True, False, False])
        self.assertEqual(C.release_combinations(self.model(), base), {2})

    def test_a_restart_after_the_release_is_compared_without_its_rows(self):
        base = self.whole()
        tol = C.Tol(1e-6, events='none')
        tol.after = (1, 3)
        tol.unshown = {(2, 1), (2, 2)}
        restart = C.Result(Run(screen(self.BEFORE + self.AFTER)))
        self.assertIsNone(C.compare(base, restart, tol).worst)
        # a restart that runs past the end of the whole run differs
        longer = C.Result(Run(screen(self.BEFORE + self.AFTER + [(1, 5, 14.0, 1.0, 1.6e-2, 60.0)])))
        self.assertIn('extra (1, 5)', C.compare(base, longer, tol).worst[1])

    def test_the_rest_of_the_history_passes_over_the_release(self):
        m = self.model()
        base = self.whole()
        C.rest_of_history(m, base, base.rows[4])
        self.assertEqual(m.first('CZERIN').values()[:5], ['2', '0', '0', '0', '1'])


class Decks(unittest.TestCase):
    def test_records_and_their_continuation_lines(self):
        d = C.Deck('x.fem', "' a comment\nCZERIN   1 0 0 0\n         1 1.0 10.0 10 0.1\nNODE 1 0 0 0\n")
        cz = d.records('CZERIN')[0]
        self.assertEqual(cz.values(), ['1', '0', '0', '0', '1', '1.0', '10.0', '10', '0.1'])
        cz.set(['1', '0', '0', '0', '1', '0.5', '10.0', '20', '0.05'])
        self.assertIn('CZERIN   1 0 0 0 1 0.5 10.0 20 0.05', d.text())
        self.assertIn("' a comment", d.text())

    def test_millimetres_and_kilonewtons(self):
        m = C.Model([C.Deck('f.fem', 'MATERIAL 1 1 2.1E11 0.3 3.55E8 7850.0\nNODELOAD 1 2 1000.0 0 0 5.0\n'
                                     'BEAMLOAD 1 1 0 0 -1.0E5 0 0 -1.0E5 1.0 2.0\n')])
        got = {r.kw: C.scaled(r.values(), C.unit_codes(r, m), *C.model_units(m)) for r in m.records()}
        self.assertEqual(got['MATERIAL'], ['1', '1', '210.0', '0.3', '0.355', '7.85e-12'])
        self.assertEqual(got['NODELOAD'], ['1', '2', '1.0', '0.0', '0.0', '5.0'])     # a moment keeps its value
        self.assertEqual(got['BEAMLOAD'][4], '-0.1')                               # N/m is 1E-6 kN/mm
        self.assertEqual(got['BEAMLOAD'][8:], ['1000.0', '2000.0'])

    def test_past_a_peak_the_walk_keeps_to_its_branch(self):
        # level 10 (1 - (u - 1)^2) up to its peak at u = 1 and down the falling branch: the base in steps
        # of 0.2 (and one at 1.1, a rounding low), the variant in steps of 0.1 with pages from 1.2 on only:
        # its page at the level of the base's rising page 0.8 lies on the falling branch and is no twin;
        # a level a rounding behind the walk on its segment is read where the walk stands
        def rows(us, dip=False):
            out = []
            for k, u in enumerate(us):
                lev = round(10.0 * (1.0 - (u - 1.0) ** 2), 3)
                out.append((1, k + 1, lev - (0.001 if dip and abs(u - 1.1) < 1e-9 else 0.0), 0.1, u, 10.0 * u))
            return out
        base = rows([0.2 * k for k in range(1, 8)] + [1.1], dip=True)
        base.sort(key=lambda r: r[4])
        base = [(1, k + 1) + r[2:] for k, r in enumerate(base)]
        var = rows([0.1 * k for k in range(1, 15)])
        pages = ''.join(page(r[0], r[1], r[2], r[4], -r[2] * 1e3) for r in var if r[1] % 3 == 0 and r[4] > 1.1)
        got = C.compare(result(base), C.Result(Run(screen(var), pages)), C.Tol(1e-2, match='level', events='keys'))
        self.assertIsNone(got.worst)
        self.assertEqual(C.interp([C.Row(1, k, x, None, 1.0, x, 0.0, '') for k, x in enumerate((9.0, 10.0, 12.0))],
                                  9.998, 'disp', (1, 0.001), back=0.01)[1], (1, 0.001))

    def test_a_rotation_control_node_in_millimetres(self):
        # the control displacement of a rotation keeps its value in millimetres; the node's translations
        # are lengths, a thousand times larger
        m = C.Model([C.Deck('c.fem', 'CNODES 1 4 5 1.0\n')])
        self.assertEqual(C.control_dim(m), C.X)
        mm = C.Result(Run(screen(ROWS), ''.join(page(r[0], r[1], r[2], r[4] * 1e3, -r[2] * 1e3) for r in ROWS)))
        tol = C.Tol(1e-4, disp=1.0, trans=1e-3, match='level')
        self.assertIsNone(C.compare(result(ROWS), mm, tol).worst)
        self.assertIsNotNone(C.compare(result(ROWS), mm, C.Tol(1e-4, disp=1.0, match='level')).worst)



def collapsed(rows, level):
    """A screen whose run ends in a mechanism at LEVEL: the collapse line, then the closing banner."""
    return screen(rows, ending=False) + (
        '  *** COLLAPSE: THE STRUCTURE IS A MECHANISM AT LOAD LEVEL %12.4f ***\n'
        '  the analysis ends at the collapse.\n'
        ' ========    Z E R I N    A N A L Y S I S    C O M P L E T E D    ========\n' % level)


class CollapseEnding(unittest.TestCase):
    # the spring of ROWS held by its plateau: a mechanism at level 14, told after the steps 8-10-14
    HALVED = [(1, k, 2.0 * k, 1.0, 2.0e-3 * k, 0.0) for k in range(1, 6)] + [
        (1, 6, 10.0, 1.0, 1.0e-2, 50.0, [(3, 'YIELD', 'END1')]), (1, 7, 12.0, 0.1, 3.0e-2, 0.0),
        (1, 8, 14.0, 0.1, 5.0e-2, 0.0)]

    def run_of(self, rows, level=None):
        return C.Result(Run(collapsed(rows, level) if level is not None else screen(rows)))

    def test_the_banner_after_a_collapse_keeps_the_collapse(self):
        for level, ending, named in ((14.0, 'collapse at 14.0000', 14.0), (None, 'completed', None)):
            r = self.run_of(ROWS, level)
            self.assertEqual((r.ending, r.collapse), (ending, named))

    def test_a_collapse_and_a_completed_run_differ(self):
        for tol in (C.Tol(1e-6), C.Tol(1e-2, match='level', events='keys')):
            d = C.compare(self.run_of(ROWS, 14.0), self.run_of(ROWS), tol)
            self.assertIn('ends completed where the base ends collapse at 14.0000', d.worst[1])
            self.assertIsNotNone(d.structural)
            d = C.compare(self.run_of(ROWS), self.run_of(ROWS, 14.0), tol)
            self.assertIn('ends collapse at 14.0000 where the base ends completed', d.worst[1])

    def test_the_collapse_level_within_the_variants_tolerance(self):
        # (variant rows, collapse level, tolerance, differs): an exact variant must name the level to
        # its printed digits; one that steps otherwise may name it up to its last steps apart (the base's
        # last step carried 10 to 14), and no further
        exact, halved = C.Tol(1e-6), C.Tol(1e-2, match='level', events='keys')
        for rows, level, tol, differs in ((ROWS, 14.0, exact, False), (ROWS, 14.00004, exact, False),
                                          (ROWS, 14.01, exact, True), (self.HALVED, 14.0, halved, False),
                                          (self.HALVED, 11.0, halved, False), (self.HALVED, 9.0, halved, True)):
            with self.subTest(level=level, match=tol.match):
                d = C.compare(self.run_of(ROWS, 14.0), self.run_of(rows, level), tol)
                if differs:
                    # another collapse: no difference of size that a doubled step could excuse
                    self.assertIn('collapses at %g where the base collapses at 14' % level, d.structural)
                else:
                    self.assertIsNone(d.worst)


    def test_a_peak_passed_is_named_to_its_printed_digits(self):
        # a run that ends on its falling branch names its peak: a restart must name the same one to
        # its four printed decimals, a run that steps otherwise walks down in other steps
        def past(peak):
            return C.Result(Run(screen(ROWS, ending=False) + (
                '  *** PEAK PASSED ***\n  Peak: highest load level of the accepted steps : %12.4f\n'
                ' ========    Z E R I N    A N A L Y S I S    C O M P L E T E D    ========\n' % peak)))
        exact, halved = C.Tol(1e-6), C.Tol(1e-2, match='level', events='keys')
        self.assertEqual((past(14.8303).ending, past(14.8303).peak), ('completed past the peak at 14.8303', 14.8303))
        for peak, tol, differs in ((14.8304, exact, False), (14.8313, exact, True), (14.5, halved, False)):
            with self.subTest(peak=peak, match=tol.match):
                d = C.compare(past(14.8303), past(peak), tol)
                self.assertEqual(d.structural is not None, differs)
        self.assertIn('ends completed past the peak at 14.8303 where the base ends collapse',
                      C.compare(self.run_of(ROWS, 14.0), past(14.8303), halved).structural)


class KnownRows(unittest.TestCase):
    """The rows of known differences are checked before a sweep runs anything."""

    def read(self, text):
        import tempfile
        with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
            f.write(text)
        try:
            return C.read_known(f.name)
        finally:
            os.unlink(f.name)

    def test_the_shipped_rows_read(self):
        self.assertTrue(C.read_known())

    def test_rows_that_would_throw_a_sweep_away_stop_it_naming_the_line(self):
        good = 'a/stdin_(arc)?s?\\.txt | split | expected | why\n'
        self.assertEqual(self.read('# note\n\n' + good)[0][:3], ('a/stdin_(arc)?s?\\.txt', 'split', 'expected'))
        for bad, said in [('a/stdin_(arc|s)\\.txt | split | expected | why\n', 'does not compile'),
                          ('a | split | #16x | why\n', 'neither'),
                          ('a | split | expected\n', 'a row is')]:
            with self.subTest(bad=bad), self.assertRaises(SystemExit) as e:
                self.read(good + bad)
            self.assertIn(':2: ', str(e.exception.code))
            self.assertIn(said, str(e.exception.code))


if __name__ == '__main__':
    sys.exit(unittest.main())
