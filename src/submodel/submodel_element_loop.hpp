// The element loop of the shell FE model of a sub-model: the scratch element matrix ELK, the family
// set-up of the shells (and line springs when the model has any) and the call of one element's
// family routine with an instruction word. Only the sub-model analysis includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerin {

/// Two empty lines, "  *** ERROR IN " NAME " ***", two empty lines; IERR decremented.
void framed_error(int LPU, const char* NAME, int& IERR);

class SubElementLoop {
public:
    /// Reads NEL, nSpring and MXWELK, books ELK (the largest element matrix) and runs "**Pointers**"
    /// of the families; E decremented on a failure.
    SubElementLoop(std::int32_t* IWL, double* RWL, int LPU, int& E);
    /// Calls the family routine of element IEL (type 24, 25 or 241) with WORD, its matrix into ELK
    /// and its vector into FVEC (the element's TFLE slice when nullptr); ITER for a line spring.
    void element(int TYPE, const std::string& WORD, int IEL, int ITER, int& E, double* FVEC = nullptr);
    /// The element matrix of the last call.
    double* elk();
    /// Releases ELK.
    void release(int& E);

    int NEL = 0;
    int nSpring = 0;

private:
    std::int32_t* iw_;
    double* rw_;
    int lpu_;
    std::vector<double> svec_;
};

} // namespace zerin
