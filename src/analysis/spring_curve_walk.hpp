// The force a curve spring's degree of freedom must carry, as the step checks work it out on their
// own: from the curve material and the deformations of the accepted steps, not from the spring's
// history words.
//
// The curve (N pairs (force, deformation), ascending deformation, the origin implied) is read as two
// branches from the origin outward, each continued beyond its last point with its last slope; a side
// without a point is the mirror of the other side's first segment. A hyperelastic curve gives the
// curve's force at the deformation, whatever the path.
//
// An elasto-plastic curve yields at the first kink of each branch (the first point after which the
// slope changes): points on the line of the first segment are not yield points, and a branch that is
// one straight line never yields. The rule after yield is a kinematic shift of the branches:
//  - loading from the virgin state follows the curve;
//  - a reversal from a branch starts an elastic range of the first segments of both sides, its
//    origin r set so that the reversal point sits at the yield point of the branch it left, and its
//    force shifted by alpha = F(reversal) - P(yield point): F = alpha + E(D - r), E the first
//    segments through the origin (their slopes change at D = r);
//  - leaving the elastic range on the side the last reversal came from, the spring is back on the
//    branch it left; on the other side it joins that side's branch at the force reached, the branch
//    moved along the deformation so that it carries that force there (before its yield point the
//    branch is the line of the segment that follows the yield point, carried back; where that line
//    is flat, or the branch never reaches the force, it is joined at its yield point and the force
//    is the branch's there: the branch keeps the curve's capacity).
// A step goes from the deformation of the last accepted step to its own along a monotone path, so a
// step that turns back reverses at its start.
#pragma once

#include <vector>

namespace zerin {

/// The two branches of a spring curve.
struct SpringBackbone {
    // per side (0 negative, 1 positive): the points from the origin outward (deformation, force),
    // the origin first; beyond the last one the last slope goes on
    std::vector<double> d[2], p[2];
    int yield[2] = {0, 0}; // index of the yield point, 0 when the branch never yields
    bool plastic = false;  // elasto-plastic curve (otherwise hyperelastic)

    /// Builds the branches of N pairs (force, deformation) of CURVE times FACTOR; false when a point
    /// lies in the 2nd or 4th quadrant or none lies off the origin.
    bool build(int N, const double* CURVE, double FACTOR, bool PLASTIC);
    /// Force of the curve at deformation X from the origin.
    double force(double X) const;
    /// Slope of the first segment of side S (-1 or +1).
    double first_slope(int S) const;
    /// Force of the elastic range at X from its origin: the first segments, through the origin.
    double elastic(double X) const { return first_slope(X < 0.0 ? -1 : 1) * X; }
    /// Deformation and force of the yield point of side S (infinite deformation when it never yields).
    double yield_d(int S) const;
    double yield_p(int S) const;
    /// Force of the branch of side S at deformation X on that branch: the curve beyond the yield point,
    /// the line of the segment after it before.
    double branch(int S, double X) const;
    /// Deformation on the branch of side S where it carries F (the yield point when it never does, or
    /// when its line before the yield point is flat).
    double branch_at(int S, double F) const;
};

/// Where a degree of freedom stands on its curve: the state of the rule's walk.
struct SpringWalk {
    int on = 0;         // 0 in the elastic range, -1 / +1 on the branch of that side
    int from = 0;       // side of the last reversal (0 none yet)
    double D = 0.0;     // deformation reached
    double F = 0.0;     // force there
    double r = 0.0;     // origin of the elastic range
    double alpha = 0.0; // force shift of the elastic range
    double c[2] = {};   // offsets of the negative and positive branch along the deformation
};

/// Walks W along B from its deformation to D1 (monotone) and returns the force there.
double walk_spring_curve(const SpringBackbone& B, SpringWalk& W, double D1);

} // namespace zerin
