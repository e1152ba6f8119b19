// Co-rotational shell library: status words and message buffer, vector products, rotations
// (rotation vectors, unit quaternions, matrices), explicit 2 x 2 and 3 x 3 inverses, integration
// rules and matrix printers. The library keeps a style of its own: arrays counted from 0, dense
// matrices by rows (3 x 3 matrices as nine values), results in the caller's arrays. A failing
// routine returns a status and leaves its text in the library's message buffer; it never ends the
// process, so the analysis that called it can report the fault and keep its result database.
#pragma once

#include <string>
#include <string_view>

#include "common/vec3.hpp" // dot and cross3, which the library's routines use throughout

// A kernel whose loops run over arrays of fixed extent only (its own local arrays and those of its
// caller, at most kMaxDof by kMaxDof, the node count checked where the kernel begins), so that no index
// it forms depends on the input. The sanitizer build compiles such a kernel without the address and
// undefined-behaviour checks of each load, store and index: those checks made the projection, the
// geometric terms and the stress points' products of a shell element three times as costly, a fifth
// of a sanitized shell sub-model's run. Where such a kernel writes the caller's arrays, the element
// entry looks once at their whole extent instead. (The checks change no floating-point operation: the
// same bits.) A helper inlined into such a kernel carries the mark too: a checked helper's local arrays
// are marked out of scope when it ends, and inlined into an unchecked frame, which clears no marks at
// its return, they stay marked for whatever uses that stack next.
#ifdef ZERIN_SANITIZE
#define ZERIN_FIXED_EXTENT_KERNEL __attribute__((no_sanitize("address", "undefined")))
#else
#define ZERIN_FIXED_EXTENT_KERNEL
#endif

namespace zerin::corot {

/// Outcome of a library routine that can fail.
enum class CorStatus {
    Ok,
    WrongType,     // element kind not known to the library
    NoKernel,      // element kind known, but no kernel computes it; K and f are left as supplied
    Degenerate,    // element geometry without a frame (zero-length edge, zero normal)
    Singular,      // matrix with a zero determinant
    NoRule,        // integration rule not available
    NoConvergence, // return mapping did not converge
};

/// Texts of the failures since the buffer was last cleared, in the order they were met.
const std::string& cor_messages();
/// Empties the message buffer (the entry does it at the start of every element call).
void cor_clear_messages();
/// Appends TEXT to the message buffer.
void cor_message(std::string_view text);

/// Plane cross product a[0]*b[1] - a[1]*b[0].
double cross2(const double* a, const double* b);
/// S = skew-symmetric matrix of v, so that S*w = v x w.
void skew(const double* v, double* S);

/// Unit quaternion (q0 scalar first) of the rotation vector th.
void quat_from_rotvec(const double* th, double* q);
/// Rotation matrix of q; q is normalised in place when its length differs from 1.
void matrix_from_quat(double* q, double* R);
/// Rotation matrix of the rotation vector th.
void matrix_from_rotvec(const double* th, double* R);
/// Unit quaternion of the rotation matrix R.
void quat_from_matrix(const double* R, double* q);
/// Rotation vector of the rotation matrix R (angle up to pi; a larger one comes back as its twin).
void rotvec_from_matrix(const double* R, double* th);

/// B = inverse of the 2 x 2 matrix A; Singular (B not written) when |det| <= 1e-14*max|Aij|^2.
CorStatus invert2x2(const double* A, double* B);
/// B = inverse of the 3 x 3 matrix A; Singular (B not written) when |det| <= 1e-14*max|Aij|^3.
CorStatus invert3x3(const double* A, double* B);

/// Points and weights of the integration rule of kind "area" (1, 3 or 7 points, three area
/// coordinates each) or "nat" (1 to 5 points, one natural coordinate each): pts[0..n-1] receive
/// the point addresses and w the address of the n weights. 1 when the rule exists, else 0 with
/// the failure text in the message buffer.
int int_rules(std::string_view kind, // in   "area" or "nat"
              int n,                 // in   number of points
              const double** pts,    // out  n point addresses
              const double*& w);     // out  address of the n weights

/// Writes CAPTION and the contiguous row-major matrix A (rows x cols) on unit LUN in blocks of six
/// columns.
void print_matrix(int lun, std::string_view caption, const double* A, int rows, int cols);
/// As print_matrix, with the matrix given by row addresses.
void print_matrix_rows(int lun, std::string_view caption, const double* const* A, int rows, int cols);

} // namespace zerin::corot
