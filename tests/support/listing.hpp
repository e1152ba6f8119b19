// Capture of what a routine writes on a numbered unit: the unit is connected to a file in the test
// process's own folder (see test_main.cpp) and the file is read back as lines or as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/control_blocks.hpp"
#include "platform/units.hpp"

namespace zerin::testing {

/// Unit LUN connected to a fresh file while the object lives; the file is deleted at the end.
class Listing {
public:
    static constexpr int LPU = 17; // the program's listing unit

    explicit Listing(int lun = LPU, std::string_view tag = "listing");
    ~Listing();
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    /// Every line written so far, without line ends.
    std::vector<std::string> lines() const;
    /// Everything written so far, byte for byte.
    std::string text() const;
    /// True when S stands somewhere in what was written.
    bool has(const std::string& s) const { return text().find(s) != std::string::npos; }
    const std::string& path() const { return path_; }
    int lun() const { return lun_; }

private:
    static inline int counter_ = 0; // one file per object
    int lun_;
    std::string path_;
};

/// The lines WRITE puts on unit LUN.
template <class F> std::vector<std::string> capture_unit(int lun, F&& write) {
    Listing l(lun, "capture");
    write();
    return l.lines();
}

/// Everything WRITE puts on unit LUN, byte for byte.
template <class F> std::string capture_text(int lun, F&& write) {
    Listing l(lun, "capture");
    write();
    return l.text();
}

/// True when one of LINES is S.
inline bool contains(const std::vector<std::string>& lines, const std::string& s) {
    for (const auto& l : lines)
        if (l == s) return true;
    return false;
}

/// The listing (unit 17) and the screen (unit 18) captured for one object's life, with LUNITS.LPU
/// and LUNITS.LTO pointing at them; LUNITS.LTO is restored at the end.
class ListingAndScreen {
public:
    explicit ListingAndScreen(std::string_view tag = "units") : lis_(17, tag), scr_(18, tag) {
        LUNITS.LPU = 17;
        LUNITS.LTO = 18;
    }
    ~ListingAndScreen() { LUNITS.LTO = lto_saved_; }
    ListingAndScreen(const ListingAndScreen&) = delete;
    ListingAndScreen& operator=(const ListingAndScreen&) = delete;

    /// Everything written on the listing so far.
    std::string listing() const { return lis_.text(); }
    /// Everything written on the screen so far.
    std::string screen() const { return scr_.text(); }

private:
    int lto_saved_ = LUNITS.LTO;
    Listing lis_, scr_;
};

} // namespace zerin::testing
