"""The statistics of tools/compare_reports.py on fixed samples."""
import itertools
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import compare_reports as cr  # noqa: E402


def match(place, points, bot_sizes, cleared=0.5, end=120.0):
    holes = [{"local": True, "controller": "", "size": 5, "points": points, "kills": 1}]
    holes += [{"local": False, "controller": kind, "size": size, "kills": 2}
              for kind, size in bot_sizes]
    return {"player": {"place": place, "points": points, "size": 5, "cleared": cleared},
            "end": {"game_time": end}, "holes": holes}


class Statistics(unittest.TestCase):
    def test_u_variance_is_the_permutation_variance_with_ties(self):
        # Under no difference every split of the pooled values is as likely: the variance the
        # formula gives must be the variance of U over all splits, ties and all.
        for a, b in [([1, 1, 2, 2, 2], [3, 3, 5, 2]), ([4, 4, 4], [4, 4, 1, 7]),
                     ([1, 2, 3], [4, 5, 6, 7])]:
            pooled = a + b
            us = [cr.u_statistic([pooled[i] for i in pick],
                                 [pooled[i] for i in range(len(pooled)) if i not in pick])[0]
                  for pick in itertools.combinations(range(len(pooled)), len(a))]
            mean = sum(us) / len(us)
            var = sum((u - mean) ** 2 for u in us) / len(us)
            _, mean_u, var_u = cr.u_statistic(a, b)
            self.assertAlmostEqual(mean_u, mean)
            self.assertAlmostEqual(var_u, var)

    def test_p_values(self):
        # Fully apart, 5 and 5: U = 0, z = (12.5 - 0.5) / sqrt(275 / 12).
        self.assertAlmostEqual(cr.mann_whitney_p([1, 2, 3, 4, 5], [6, 7, 8, 9, 10]), 0.01219, 4)
        self.assertEqual(cr.mann_whitney_p([3, 3, 3], [3, 3]), 1.0)
        self.assertGreater(cr.mann_whitney_p([1, 5, 2, 8], [2, 7, 1, 6]), 0.5)

    def test_holm_steps_down_and_stops(self):
        self.assertEqual(cr.holm([0.01, 0.04, 0.03, 0.005], 0.05), [True, False, False, True])
        self.assertEqual(cr.holm([0.012, 0.02], 0.05), [True, True])
        self.assertEqual(cr.holm([0.03, 0.03, 0.03], 0.05), [False, False, False])

    def test_bootstrap_interval_holds_the_shift(self):
        a = [float(i) for i in range(40)]
        lo, hi = cr.bootstrap_interval(a, [x + 10.0 for x in a])
        self.assertLess(lo, 10.0)
        self.assertGreater(hi, 10.0)
        self.assertGreater(lo, 0.0)


class Verdict(unittest.TestCase):
    def test_measures_average_bots_per_difficulty(self):
        m = cr.measures(match(3, 90, [("EasyBotHole", 4), ("EasyBotHole", 6), ("HardBotHole", 9)]))
        self.assertEqual(m["EasyBotHole size"], 5.0)
        self.assertEqual(m["HardBotHole size"], 9.0)
        self.assertEqual((m["player kills"], m["bot kills"]), (1, 6))

    def test_alike_samples_are_the_same_and_a_shift_differs(self):
        # The same values in another order are the same behaviour; more points are not.
        def side(shift, points_up):
            return {"Timer": [cr.measures(match(1 + (s + shift) % 20,
                                                100 + 7 * ((s + shift) % 50) + points_up,
                                                [("EasyBotHole", (s + shift) % 9)]))
                              for s in range(50)]}

        a = side(0, 0)
        self.assertEqual(cr.verdict(cr.compare(a, side(11, 0), 0.05)), "same behaviour")
        self.assertEqual(cr.verdict(cr.compare(a, side(11, 150), 0.05)),
                         "differs in Timer player points")


if __name__ == "__main__":
    unittest.main()
