// What one call of an echo page may do. A few pages also set up the analysis (the wave spooling and
// the wind field codes): that work must happen in every new analysis whatever the print level, and
// never again on a restart, whose records were stored after it. Printing is the other, independent
// half: its lines are written only when the print level asks for them. Error lines are written in
// either case.
#pragma once

namespace zerin {

/// The two halves of an echo page that also sets up the analysis.
struct EchoPass {
    bool print = true; // write the page's lines
    bool setup = true; // change the stored records as the analysis needs them (new analysis only)
};

} // namespace zerin
