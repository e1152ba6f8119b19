// The description of one simulated sea that the wave simulation's entry and its component sum share.
#pragma once

#include <cstdint>

namespace zerin {

/// One simulated sea: its time grid, band, spectrum, spreading and the options of its wave model, the
/// same for every series taken of it.
struct SimulatedSea {
    int NP = 0;                    // time steps
    float DT = 0.0f;               // s
    int IEXCOD = 0;                // wave model
    int ITS = 0;                   // spectrum type
    int NW = 0;                    // components of a band FLOW..FHIGH (component sum)
    float FLOW = 0.0f;             // Hz
    float FHIGH = 0.0f;            // Hz
    const float* AUXS = nullptr;   // spectrum parameters
    int ITD = 0;                   // spreading type
    int ND = 0;                    // spreading angles
    float EXPON = 0.0f;            // spreading exponent
    float THETA = 0.0f;            // main direction, degrees
    float DEP = 0.0f;              // depth, m
    const float* SINP = nullptr;   // user spectrum: densities
    const float* WINP = nullptr;   // user spectrum: frequencies
    int NINP = 0;                  // user spectrum: points
    int IAMP = 0;                  // 1: random amplitudes
    float PM = 0.0f;               // period parameter of models 13, 14, 16
    int IWACUR = 0;                // 1: wave-current interaction
    const float* SURCUR = nullptr; // current data
    int NSPCP = 0;                 // current data length
    int NTSNO = 0;                 // 1: new set-up at every call
    float DIA = 0.0f;              // cylinder diameter, m
    int ILOAD = 0;                 // 4: MacCamy-Fuchs
    int ISURCH = 0;                // surface option
    float* PARSUR = nullptr;       // 3 words of the surface option (word 2 becomes DT under ISURCH 1)
    float SEACOR = 1.0f;           // factor on the elevation
    const int* IOPADD = nullptr;   // 5 option words of the added accelerations
    float ZCUT = 0.0f;             // no added accelerations below this level, m
    int ISOW = 0;                  // second-order option
};

/// The frequency band of a component sum: NFREQ components spaced DF Hz, of which NL..NH are used.
struct SeaBand {
    float DF = 0.0f; // Hz
    int NFREQ = 0;
    int NL = 2;
    int NH = 2;
};

} // namespace zerin
