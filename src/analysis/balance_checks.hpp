// Out-of-balance of an accepted step. At the end of every accepted step of a static run, iterated or
// not, the internal forces of the elements (their total end forces, assembled at the nodes and taken
// into the equations as the iterations take them) are set against the applied nodal loads on the free
// equations: supports and prescribed dofs hold no equation, so their reactions drop out. The norm of
// the residual is measured against the load (the larger of the equations' load vector, which also
// holds the member loads and the loads of the prescribed motion, and the elements' forces at every
// node, supports included, which also hold a load carried straight to the supports) and against the
// step's increment of the same; moments count in these norms as the forces that give them over the
// structure's length, so that the figure does not depend on the model's units. The figure is kept for the status report; a step accepted with more
// than the tolerance of its load unbalanced is named on the listing (step, figures, the largest
// freedom), on the screen the first time, and counted. The run goes on: the check names, it does not
// mend.
//
// A dynamic step is balanced by its inertia and damping forces as well, which the time integration
// weights over the step; without iterations its stiffness matrix is already factorised at the step's
// end, so the damping that is proportional to it cannot be formed again without a further assembly.
// Dynamic steps are therefore not measured here: their equilibrium is the iterations' own measure.
#pragma once

#include <cstdint>
#include <vector>

namespace zerin {

/// The share of its load that an accepted static step may leave unbalanced before it is named. The
/// states the program computes soundly stay far below it: converged iterations and event-to-event
/// steps without iterations leave round-off to a few parts in ten thousand of the load, and the
/// drift of a step without iterations along a smooth nonlinear path a few parts in a thousand. A
/// state a hundredth of its load out of balance is wrong in its forces beyond the figures printed.
constexpr double kBalanceTolerance = 0.01;
/// The same tolerance in per cent, as the listing prints it.
constexpr int kBalancePercent = 1;
static_assert(kBalancePercent == 100 * kBalanceTolerance);

/// The weights that make one norm over forces and moments unit-consistent. A moment is a force times
/// a length: its residual counts as the force that, acting over the structure's length (the largest
/// side of the box of its nodes), gives that moment. The figures so measured are the same whatever
/// the model's units (in millimetres and kN a moment's number is a thousand times a force's in metres
/// and N), and a force residual is never outweighed by a moment's units.
struct BalanceWeights {
    double length = 0.0;        // the structure's length (0: no nodes apart; moments then weigh 1)
    std::vector<double> eq;     // per equation: 1 for a force, 1 / length for a moment
    /// The norm of a vector in equation order, moments divided by the length.
    double equations(const double* V, int NEQ) const;
    /// The norm of a nodal vector (6 values a node: 3 forces, 3 moments), moments divided by the length.
    double nodal(const double* V, int N) const;
    /// The same norms of the differences A - B.
    double equations(const double* A, const double* B, int NEQ) const;
    double nodal(const double* A, const double* B, int N) const;
};

/// The weights of the model in the work space: its node coordinates give the length, its dof tables
/// (MADOF, MEQN) which equation is a moment (dofs 4 to 6 of a node). Without coordinates or tables
/// every equation weighs 1.
BalanceWeights balance_weights(std::int32_t* IW, // in integer view of the work space
                               double* RW);      // in real view

/// The out-of-balance of one state: its residual against the load and against the step's increment.
struct StepBalance {
    double load = 0.0;    // |residual| / load measure (Euclidean norms)
    double step = 0.0;    // |residual| / the step's increment of the load measure (0: not known)
    double largest = 0.0; // the largest |residual| of one equation (the largest as the norm weighs it)
    int equation = 0;     // that equation (1-based; 0 when the residual is zero)
};

/// The figures of the residual RES (NEQ values) against the load measure LOAD and the step's
/// increment STEP (norms; STEP 0 when not known, which leaves the step figure 0), its norm taken with
/// the weights W (moments over the structure's length; W.eq empty: every equation weighs 1). A
/// residual that is not zero against a load of zero is an infinite share of it.
StepBalance balance_of(const double* RES,        // in  residual of the free equations
                       int NEQ,                  // in  number of equations
                       double LOAD,              // in  norm of the load
                       double STEP,              // in  norm of the step's increment of the load
                       const BalanceWeights& W); // in  weights of the norm

/// The out-of-balance of the state in the work space as the check of an accepted step would measure
/// it (its share of the load), before the step is accepted: a static step with iterations whose state
/// is far out of balance is refused on it. Books, keeps and names nothing (-1 when not measured: a
/// dynamic step, no equations).
double state_out_of_balance(std::int32_t* IW, // inout integer view of the work space
                            double* RW,       // inout real view
                            int LPU);         // in    listing unit

/// Keeps the loads and the elements' nodal forces of the state in the work space as those of the last
/// accepted step, which the check of the next accepted step measures its increment against: a restart
/// takes up its stored step so, as the stored run had kept it. Names and counts nothing; nothing is
/// kept where the check measures nothing (a dynamic run, no equations).
void balance_keep_state(std::int32_t* IW, // inout integer view of the work space
                        double* RW,       // inout real view
                        int LPU);         // in    listing unit

/// Forms the out-of-balance of the state at the end of accepted step STEP of a static run (the
/// applied nodal loads RNO against the elements' internal forces TFLE, in the equations). Keeps the
/// figure in the named real "OutBal" and the largest of the run in "BalMax"; a figure above TOL is
/// named on LPU (and the screen LTO the first time in the run) and counted in the named values of
/// the status report ("BalOff" steps so accepted, "BalStp" the first, "BalNd", "BalDof" the node
/// (external number) and dof of its largest residual, "BalVal" its figure). Returns the figure (-1
/// when not measured: a dynamic step, no equations). Books and releases nothing; the element forces
/// it reads are given back as they were.
double step_out_of_balance(std::int32_t* IW, // inout integer view of the work space
                           double* RW,       // inout real view
                           int STEP,         // in    the step accepted, as the step summary counts it
                           double TOL,       // in    share of the load allowed unbalanced
                           int LPU,          // in    listing unit
                           int LTO);         // in    screen unit

} // namespace zerin
