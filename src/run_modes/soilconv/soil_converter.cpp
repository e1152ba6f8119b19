#include "run_modes/soilconv/soil_converter.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "common/value_ranges.hpp"
#include "platform/edit.hpp"
#include "platform/list_input.hpp"
#include "platform/unit_records.hpp"
#include "platform/units.hpp"
#include "run_modes/soilconv/soil_file_writers.hpp"

namespace zerin {
namespace {

constexpr int kKeyboard = 5;
constexpr int kDataUnit = 89, kOutUnit = 91, kEchoUnit = 92;

// Capacities of the KALDUN data and the fixed sizes of its records.
constexpr int kMaxLayers = 50, kMaxDsp = 15, kMaxDiam = 15;
constexpr int kPoints = 23;                    // points of every stored curve
constexpr int kSoilParams = 10;                // soil parameters of a layer
constexpr int kCurveParams = 9;                // three triples (p-y k, t-z k, Q-z k)
constexpr int kDspLevels = 25, kDspGroup = 15; // displacement z-levels and values per level
constexpr int kOldDiameters = 4;               // diameter blocks per layer of an old-format file
constexpr int kMaxConverted = 4;               // diameters converted at most
constexpr int kNameLength = 64;                // longest file name of the dialogue
constexpr int kLabelLength = 80;

// Record lengths in bytes: 4-byte integers, 8-byte reals.
constexpr std::size_t kLayerBytes = 4 + 8 * (1 + kSoilParams);
constexpr std::size_t kCountBytes = 4 * 8;
constexpr std::size_t kCurveBytes = 8 * 2 * 2 * kPoints;
constexpr std::size_t kTipBytes = 8 * (2 * kPoints + kCurveParams);
constexpr std::size_t kGeneralBytes = 8 * (1 + kMaxDiam + 3);
constexpr std::size_t kDspBytes = 8 * (kDspLevels + kDspLevels * kDspGroup);

// Everything the mode reads, zero until read; curve arrays are (point, diameter slot, layer).
struct Kaldun {
    std::string label;
    int NLAY = 0, NDSP = 0, NDIAM = 0;
    std::vector<double> depth = std::vector<double>(kMaxLayers);
    std::vector<double> soil = std::vector<double>(kSoilParams * kMaxLayers); // (10, layer)
    std::vector<std::int32_t> counts =
        std::vector<std::int32_t>(8 * kMaxDiam * kMaxLayers); // (8, slot, layer)
    std::vector<double> params =
        std::vector<double>(kCurveParams * kMaxDiam * kMaxLayers); // (9, slot, layer)
    std::vector<double> pyp = curves(), pyd = curves(), tzp = curves(), tzd = curves(), qzp = curves(),
                        qzd = curves();
    double scour = 0.0, E0 = 0.0, dEdz = 0.0, Nu = 0.0;
    double diam[kMaxDiam] = {};
    std::vector<double> dsp = std::vector<double>(kDspLevels + kDspLevels * kDspGroup);

    static std::vector<double> curves() { return std::vector<double>(kPoints * kMaxDiam * kMaxLayers); }
    // 0-based offset of point 1 of slot J of layer L in a curve array
    static std::size_t at(int J, int L) {
        return static_cast<std::size_t>(kPoints) * static_cast<std::size_t>((J - 1) + kMaxDiam * (L - 1));
    }
    // 0-based offset of the first word of slot J of layer L in a per-block table of N words
    static std::size_t block(int N, int J, int L) {
        return static_cast<std::size_t>(N) * static_cast<std::size_t>((J - 1) + kMaxDiam * (L - 1));
    }
};

// The little-endian fields of one record, taken in order.
class Fields {
public:
    explicit Fields(const std::vector<unsigned char>& rec) : rec_(rec) {}
    std::int32_t i32() {
        std::uint32_t u = 0;
        for (int k = 3; k >= 0; --k) u = (u << 8) | rec_[at_ + static_cast<std::size_t>(k)];
        at_ += 4;
        return static_cast<std::int32_t>(u);
    }
    double r64() {
        std::uint64_t u = 0;
        for (int k = 7; k >= 0; --k) u = (u << 8) | rec_[at_ + static_cast<std::size_t>(k)];
        at_ += 8;
        double v = 0.0;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    std::string text(std::size_t n) {
        std::string s(reinterpret_cast<const char*>(rec_.data()) + at_, n);
        at_ += n;
        return s;
    }

private:
    const std::vector<unsigned char>& rec_;
    std::size_t at_ = 0;
};

void say(std::string_view line) {
    unit_write(kScreenUnit, line);
}

std::string trimmed(std::string_view s) {
    const int b = IFNBLK(s);
    if (b == 0) return {};
    return std::string(
        s.substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(LENNBL(s) - b + 1)));
}

// The text of a prompt without its trailing blanks and colon, for messages.
std::string prompt_name(std::string_view prompt) {
    std::string p = trimmed(prompt);
    while (!p.empty() && (p.back() == ':' || p.back() == '?' || p.back() == ' ')) p.pop_back();
    return p;
}

// Writes PROMPT and reads one answer line, then ends the prompt's line on the screen. False, with
// a message, at the end of the input: the dialogue cannot go on.
bool ask(std::string_view prompt, std::string& answer) {
    WRPRMT(kScreenUnit, prompt);
    const int rc = unit_read(kKeyboard, answer);
    say("");
    if (rc == 0) return true;
    say("***Error: No answer (end of input) to: " + prompt_name(prompt));
    return false;
}

// Writes PROMPT and reads a real number from one answer line in free form.
bool ask_real(std::string_view prompt, double& value) {
    WRPRMT(kScreenUnit, prompt);
    const ListRead r = read_list_reals(kKeyboard, &value, 1);
    say("");
    if (r.status == ListRead::Ok) return true;
    if (r.status == ListRead::NotANumber)
        say("***Error: Not a number: " + r.word + " (answer to: " + prompt_name(prompt) + ")");
    else
        say("***Error: No answer (end of input) to: " + prompt_name(prompt));
    return false;
}

// Writes PROMPT and reads an integer from one answer line in free form.
bool ask_integer(std::string_view prompt, int& value) {
    WRPRMT(kScreenUnit, prompt);
    std::int64_t v = 0;
    const ListRead r = read_list_integer(kKeyboard, v);
    say("");
    if (r.status == ListRead::Ok && v >= INT32_MIN && v <= INT32_MAX) {
        value = static_cast<int>(v);
        return true;
    }
    if (r.status == ListRead::Ok || r.status == ListRead::NotANumber)
        say("***Error: Not an integer: " + r.word + " (answer to: " + prompt_name(prompt) + ")");
    else
        say("***Error: No answer (end of input) to: " + prompt_name(prompt));
    return false;
}

// The first character of ANSWER in upper case; a blank for an empty answer.
char first_upper(const std::string& answer) {
    std::string c = answer.empty() ? std::string(" ") : answer.substr(0, 1);
    UPCASE(c);
    return c[0];
}

// NAME := the answer without its leading and trailing blanks; false (with a message) when that is
// longer than a file name of the dialogue may be.
bool file_name(const std::string& answer, std::string& name) {
    name = trimmed(answer);
    if (static_cast<int>(name.size()) <= kNameLength) return true;
    say("***Error: File name longer than " + std::to_string(kNameLength) + " characters: " + name);
    return false;
}

// NAME followed by TAIL, never cut.
std::string joined(const std::string& name, std::string_view tail) {
    std::string text = name;
    text.resize(name.size() + tail.size(), ' ');
    TXJOIN(text, tail);
    return trimmed(text);
}

// Opens NAME as a formatted text file on unit LU; 0 or the system's error number, with a message.
int open_text(const std::string& name, int LU, const char* what) {
    int ierr = 0;
    FILOPN(name, LU, 1, 0, 1, 0, 0, 0, -1, ierr);
    if (ierr == 0) return 0;
    const int error = ierr < 0 ? -ierr : ierr;
    say("***Error: Cannot open " + std::string(what) + ": " + name + " (" + std::strerror(error) + ")");
    return error;
}

void banner(bool old_format) {
    const char* rule = "  ************************************************* ";
    say("");
    say(rule);
    say("  *                                               * ");
    say("  *   Conversion of KALDUN soil data into ZERIN   * ");
    say("  *      SOILCHAR records and curve materials     * ");
    say(old_format ? "  *        KALDUN data file of the old format     * "
                   : "  *        KALDUN data file of the new format     * ");
    say("  *                                               * ");
    say(rule);
    say("");
}

// Reads the next record of the data file, which must hold exactly BYTES bytes; false with a line
// naming the record when the file ends, the record is damaged or its length is not its layout's.
bool read_record(const std::string& what, std::size_t bytes, std::vector<unsigned char>& rec) {
    const int rc = unit_read_record(kDataUnit, rec);
    if (rc == -1) {
        say("***Error: The KALDUN data file ends before record " + what);
    } else if (rc == EBADMSG) {
        say("***Error: KALDUN record " + what + " is not framed by two equal 4-byte length words");
    } else if (rc != 0) {
        say("***Error: KALDUN record " + what + " cannot be read: " + std::strerror(rc));
    } else if (rec.size() != bytes) {
        say("***Error: KALDUN record " + what + " holds " + std::to_string(rec.size()) +
            " bytes; its layout " + std::to_string(bytes));
    } else {
        return true;
    }
    return false;
}

std::string layer_tag(int L) {
    return " (layer " + std::to_string(L) + ")";
}

std::string block_tag(int L, int J) {
    return " (layer " + std::to_string(L) + ", diameter " + std::to_string(J) + ")";
}

// Records 3, 3a, 3b and 3c of every layer, record 4, and record 5 when there are displacement
// points; the file must end there.
bool read_layers(Kaldun& k) {
    std::vector<unsigned char> rec;
    for (int L = 1; L <= k.NLAY; ++L) {
        if (!read_record("3" + layer_tag(L), kLayerBytes, rec)) return false;
        Fields f(rec);
        (void)f.i32(); // the layer number written in the file is not used
        k.depth[static_cast<std::size_t>(L - 1)] = f.r64();
        for (int p = 0; p < kSoilParams; ++p)
            k.soil[static_cast<std::size_t>(kSoilParams * (L - 1) + p)] = f.r64();
        for (int J = 1; J <= k.NDIAM; ++J) {
            if (!read_record("3a" + block_tag(L, J), kCountBytes, rec)) return false;
            Fields c(rec);
            for (int w = 0; w < 8; ++w)
                k.counts[Kaldun::block(8, J, L) + static_cast<std::size_t>(w)] = c.i32();
            if (!read_record("3b" + block_tag(L, J), kCurveBytes, rec)) return false;
            Fields b(rec);
            const std::size_t a = Kaldun::at(J, L);
            for (int i = 0; i < kPoints; ++i) {
                k.pyp[a + static_cast<std::size_t>(i)] = b.r64();
                k.pyd[a + static_cast<std::size_t>(i)] = b.r64();
            }
            for (int i = 0; i < kPoints; ++i) {
                k.tzp[a + static_cast<std::size_t>(i)] = b.r64();
                k.tzd[a + static_cast<std::size_t>(i)] = b.r64();
            }
            if (!read_record("3c" + block_tag(L, J), kTipBytes, rec)) return false;
            Fields q(rec);
            for (int i = 0; i < kPoints; ++i) {
                k.qzp[a + static_cast<std::size_t>(i)] = q.r64();
                k.qzd[a + static_cast<std::size_t>(i)] = q.r64();
            }
            for (int w = 0; w < kCurveParams; ++w)
                k.params[Kaldun::block(kCurveParams, J, L) + static_cast<std::size_t>(w)] = q.r64();
            // A curve of fewer points than the record holds is padded: the points past its count repeat
            // its last point, which the writers drop as a repeated point (not a return to zero force).
            const std::int32_t* n = &k.counts[Kaldun::block(8, J, L)];
            const std::pair<std::vector<double>*, std::vector<double>*> curve[3] = {
                {&k.pyp, &k.pyd}, {&k.tzp, &k.tzd}, {&k.qzp, &k.qzd}};
            for (int c = 0; c < 3; ++c) {
                const int count = n[2 + c];
                if (count < 1 || count >= kPoints) continue;
                for (int i = count; i < kPoints; ++i) {
                    (*curve[c].first)[a + static_cast<std::size_t>(i)] =
                        (*curve[c].first)[a + static_cast<std::size_t>(count - 1)];
                    (*curve[c].second)[a + static_cast<std::size_t>(i)] =
                        (*curve[c].second)[a + static_cast<std::size_t>(count - 1)];
                }
            }
        }
    }
    if (!read_record("4", kGeneralBytes, rec)) return false;
    Fields g(rec);
    k.scour = g.r64();
    for (double& d : k.diam) d = g.r64();
    k.E0 = g.r64();
    k.dEdz = g.r64();
    k.Nu = g.r64();
    std::string last = "4";
    if (k.NDSP > 0) {
        if (!read_record("5", kDspBytes, rec)) return false;
        Fields d(rec);
        for (double& v : k.dsp) v = d.r64();
        last = "5";
    }
    const int rc = unit_read_record(kDataUnit, rec);
    if (rc == -1) return true;
    say("***Error: The KALDUN data file holds more data after record " + last);
    return false;
}

std::string e11(double v) {
    return ed::E(v, 11, 3, 0, 1);
}

// The readable echo of the whole data file on unit LU.
void write_echo(const Kaldun& k, int LU) {
    const auto w = [LU](const std::string& line) { unit_write(LU, line); };
    w(k.label);
    w("");
    w(ed::I(k.NLAY, 4) + " soil layers defined");
    w("  "
      "       Depth ");
    w(" Layer   below    Effective   Frict."
      "   Undrai.    Poiss    Shear");
    w(" number  mudline    unit      angle  "
      "  shear     ratio    modulus");
    w("        (bottom     weight    (deg.)  "
      "strength");
    w("         of layer)");
    // The scale factor of 1P shapes the E fields only: the F fields print their values unscaled.
    for (int L = 1; L <= k.NLAY; ++L) {
        const double* p = &k.soil[static_cast<std::size_t>(kSoilParams * (L - 1))];
        std::string line = ed::I(L, 4) + e11(k.depth[static_cast<std::size_t>(L - 1)]) + e11(p[0]) +
                           ed::F(p[1], 7, 1) + e11(p[2]) + e11(p[3]) + ed::F(p[4], 5, 2);
        for (int i = 5; i < kSoilParams; ++i) line += e11(p[i]);
        w(line);
    }
    w(ed::I(k.NDIAM, 4) + " pile diameters.  Diameters" + e11(k.diam[0]) + e11(k.diam[1]) + e11(k.diam[2]) +
      e11(k.diam[3]));
    w("");
    for (int J = 1; J <= kMaxDiam; ++J) {
        w(" Data for diameter" + e11(k.diam[J - 1]));
        w("");
        for (int L = 1; L <= k.NLAY; ++L) {
            const std::int32_t* c = &k.counts[Kaldun::block(8, J, L)];
            w("  Layer    Number of points in P-delta curves :");
            w(" number     P-y       T-z       Q-z");
            w(ed::I(L, 4) + ed::I(c[2], 10) + ed::I(c[3], 10) + ed::I(c[4], 10));
            w("  Layer    Point number defining origo in curves :");
            w(" number     P-y       T-z       Q-z");
            w(ed::I(L, 4) + ed::I(c[5], 10) + ed::I(c[6], 10) + ed::I(c[7], 10));
            w("  "
              "__________P-y_______  __________T-z_______  "
              "__________Q-z_______");
            w("       P       delta         P       delta  "
              "        P       delta");
            const std::size_t a = Kaldun::at(J, L);
            for (std::size_t i = a; i < a + kPoints; ++i)
                w(e11(k.pyp[i]) + e11(k.pyd[i]) + e11(k.tzp[i]) + e11(k.tzd[i]) + e11(k.qzp[i]) +
                  e11(k.qzd[i]));
            w("  "
              "P-y                 T-z       "
              "                    Q-z");
            w("Max      Init.      Max       "
              "Init      Max       Max       Init     Max    ");
            w("stress   stiff      compr.    "
              "stiff     tension   compr.    stiff    tension");
            w("(f/L^2)  (f/L^3)    stress    "
              "(f/L^3)   stress    force     (f/L^3)  force");
            w("                    (f/L^2)   "
              "          (f/L^2)   (f/L^2)            (f/L^2)");
            // triples (p-y k, t-z k, Q-z k): p-y 1-2, t-z 1-3, Q-z 1-3 are shown
            const double* t = &k.params[Kaldun::block(kCurveParams, J, L)];
            w(" " + e11(t[0]) + e11(t[3]) + e11(t[1]) + e11(t[4]) + e11(t[7]) + e11(t[2]) + e11(t[5]) +
              e11(t[8]));
        }
    }
    w("  General scour line z-level :" + ed::E(k.scour, 11, 2, 0, 1));
    w("  Soil modulus for pile soil interaction : ");
    w("E(z) =" + ed::E(k.E0, 10, 3, 0, 1) + "  +  z *" + ed::E(k.dEdz, 10, 3, 0, 1));
    w("Nu   =" + ed::F(k.Nu, 5, 2));
    if (k.NDSP > 0) {
        w("  "
          "Soil displacement values :      "
          "Open hole");
        w("z-level    x-disp    y-disp     "
          "z-disp     diameter");
        for (int i = 1; i <= k.NDSP; ++i) {
            const std::size_t g = kDspLevels + static_cast<std::size_t>(kDspGroup * (i - 1));
            w(" " + e11(k.dsp[static_cast<std::size_t>(i - 1)]) + e11(k.dsp[g]) + e11(k.dsp[g + 1]) +
              e11(k.dsp[g + 2]) + e11(k.dsp[g + 3]));
        }
    }
}

// The units this mode connects, closed when it returns: its files are complete on return. The soil
// file of a conversion that did not complete is deleted: no partial file is left that reads as one.
struct OpenUnits {
    bool data = false, out = false, echo = false;
    bool completed = false;
    ~OpenUnits() {
        if (data) unit_close(kDataUnit);
        if (out) unit_close(kOutUnit, completed);
        if (echo) unit_close(kEchoUnit);
    }
};

// The first line (1-based) of the written soil file with an asterisk outside its comment lines
// (those starting with an apostrophe); 0 when there is none.
int asterisk_line(const std::string& name) {
    std::ifstream in(name);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (!line.starts_with('\'') && line.find('*') != std::string::npos) return n;
    return 0;
}

// The closing line of a conversion that failed, with its reason.
void conversion_failed(const std::string& why) {
    say("");
    say("  Conversion failed: " + why);
    say("");
}

} // namespace

std::int32_t G2Z_Conv() {
    OpenUnits units;
    Kaldun k;
    std::string answer;

    // -- data format and title --
    if (!ask("New or Old KALDUN data  /New/ ? ", answer)) return -1;
    const bool old_format = first_upper(answer) == 'O';
    banner(old_format);

    // -- data file: a blank name is the user's way out --
    if (!ask("Give KALDUN data file         : ", answer)) return -1;
    std::string data;
    if (!file_name(answer, data)) return -1;
    if (data.empty()) return 0;
    int ierr = 0;
    FILOPN(data, kDataUnit, 2, 0, 2, 0, 0, 0, -1, ierr);
    if (ierr != 0) {
        say("***Error: Cannot open KALDUN data file: " + data + " (" +
            std::strerror(ierr < 0 ? -ierr : ierr) + ")");
        return -1;
    }
    units.data = true;

    // -- orientation, asked again until it is POS or NEG --
    double f = 0.0;
    while (f == 0.0) {
        if (!ask("Orientation of soil (POS/NEG) : ", answer)) return -1;
        const char c = first_upper(answer);
        if (c == 'N') f = -1.0;
        if (c == 'P') f = 1.0;
    }

    // -- numbers --
    double zmud = 0.0, ffac = 0.0, lfac = 0.0;
    int idadd = 0, iform = 0;
    if (!ask_real("Origo of soil axis system     : ", zmud) ||
        !ask_real("Scaling Factor, Force  Unit   : ", ffac) ||
        !ask_real("Scaling Factor, Length Unit   : ", lfac) ||
        !ask_integer("Number to be added to ID      : ", idadd) ||
        !ask_integer("Output format, 1:SESAM, 2:ZEF : ", iform))
        return -1;
    // Heights, forces and lengths are scaled by these: a factor that is not a positive finite number
    // (or a level that is not finite) gives curves of zeros, flipped signs or fields of asterisks.
    if (!std::isfinite(zmud)) {
        conversion_failed("origo of soil axis system " + ed::E(zmud, 12, 4, 3, 1) +
                          " is not a finite number");
        return -1;
    }
    for (const auto& [value, unit] : {std::pair{ffac, "Force"}, std::pair{lfac, "Length"}})
        if (!(value > 0.0) || !std::isfinite(value)) {
            conversion_failed("scaling factor, " + std::string(unit) + " unit " + ed::E(value, 12, 4, 0, 1) +
                              " is not a positive finite number");
            return -1;
        }
    // and within the range of values the model's arithmetic and the written files keep
    for (const auto& [value, kind] : {std::pair{zmud, ValueKind::Length}, std::pair{ffac, ValueKind::Scale},
                                      std::pair{lfac, ValueKind::Scale}})
        if (!value_in_range(kind, value)) {
            conversion_failed(value_kind_name(kind) + " " + ed::E(value, 12, 4, 3, 1) + " is outside " +
                              value_range_text(kind));
            return -1;
        }
    // the writers know only these two forms: refused before any file is written
    if (iform != 1 && iform != 2) {
        conversion_failed("output format " + std::to_string(iform) + " is neither 1 (SESAM) nor 2 (ZEF)");
        return -1;
    }

    // -- output file; the status keeps the first failed opening --
    if (!ask("Give ZERIN soil file (output) : ", answer)) return -1;
    std::string out;
    if (!file_name(answer, out)) return -1;
    if (out.empty()) out = joined(data, ".fem");
    std::int32_t status = open_text(out, kOutUnit, "ZERIN soil file");
    units.out = status == 0;
    std::string why = status == 0 ? "" : "the ZERIN soil file " + out + " cannot be opened";

    say(" Processing file               : " + data);
    say("");
    say(" Reading  Label ..... ");
    say(" From Unit    :" + ed::I(kDataUnit, 3));

    // -- label and counts --
    std::vector<unsigned char> rec;
    if (!read_record("1", kLabelLength, rec)) return -1;
    k.label = Fields(rec).text(kLabelLength);
    if (!read_record("2", old_format ? 8 : 12, rec)) return -1;
    Fields counts(rec);
    k.NLAY = counts.i32();
    k.NDSP = counts.i32();
    k.NDIAM = old_format ? kOldDiameters : counts.i32();
    if (k.NLAY > kMaxLayers) {
        say("***Error: Max Layers exeeded! ");
        say("          Max availabe       :" + ed::I(kMaxLayers, 3));
        say("          Actual layers      :" + ed::I(k.NLAY, 3));
        return -1;
    }
    if (k.NDSP > kMaxDsp) {
        say("***Error: Max NumDsp exeeded! ");
        say("          Max availabe       :" + ed::I(kMaxDsp, 3));
        say("          Actual layers      :" + ed::I(k.NDSP, 3));
        return -1;
    }
    // The curves of a file with more diameters than the slots would be written past them.
    if (k.NDIAM > kMaxDiam) {
        say("***Error: Max Diameters exceeded! ");
        say("          Max available      :" + ed::I(kMaxDiam, 3));
        say("          Actual diameters   :" + ed::I(k.NDIAM, 3));
        return -1;
    }
    if (k.NLAY < 1 || k.NDSP < 0 || k.NDIAM < 0) {
        say("***Error: KALDUN record 2 gives " + std::to_string(k.NLAY) + " layers, " +
            std::to_string(k.NDSP) + " displacement points and " + std::to_string(k.NDIAM) + " diameters");
        return -1;
    }
    say("");
    say(" Analysis Label     : " + k.label.substr(0, static_cast<std::size_t>(LENNBL(k.label))));
    say(" Number of layers   : " + ed::I(k.NLAY, 4));
    say(" Number of DSP      : " + ed::I(k.NDSP, 4));
    say(" Number of diameters: " + ed::I(k.NDIAM, 4));
    say("");

    // -- layers, curves, general data --
    if (!read_layers(k)) return -1;

    // -- echo --
    if (!ask("Echo of KALDUN data   /No/    ? ", answer)) return -1;
    if (first_upper(answer) == 'Y') {
        const int e = open_text(joined(data, ".echo"), kEchoUnit, "echo file");
        if (status == 0 && e != 0) why = "the echo file " + joined(data, ".echo") + " cannot be opened";
        if (status == 0) status = e;
        units.echo = e == 0;
        if (units.echo) write_echo(k, kEchoUnit);
    }

    // -- conversion --
    say("");
    say(" Starts generating Zerin input.....");
    say("");
    int nconv = 0;
    while (nconv < kMaxConverted && k.diam[nconv] > 1.0e-10) ++nconv;
    // A diameter without curves in the file would become curves of zeros.
    if (nconv > k.NDIAM) {
        for (int J = k.NDIAM + 1; J <= nconv; ++J)
            say(" *** Warning: diameter" + ed::I(J, 3) + " of record 4 (" + e11(k.diam[J - 1]) +
                ") has no curves in the file: not converted");
        nconv = k.NDIAM;
    }
    say("");
    say("  .. Number of P_d curve points" + ed::I(kPoints, 4));
    say("  .. Number of Soil Layers     " + ed::I(k.NLAY, 4));
    say("  .. Maximum Piles             " + ed::I(kMaxDiam, 4));
    say("  .. Z_Coord for Mudline       " + ed::F(zmud, 9, 1));
    say("  .. Coordinate  Factor        " + ed::F(f, 9, 1));
    say("");
    if (units.out) {
        int wstat = 0;
        G2ZERIN(nconv, kPoints, kMaxDiam, k.NLAY, k.pyp.data(), k.pyd.data(), k.tzp.data(), k.diam,
                k.tzd.data(), k.qzp.data(), k.qzd.data(), k.depth.data(), f, zmud, ffac, lfac, iform, idadd,
                kOutUnit, wstat);
        if (status == 0 && wstat != 0) why = "the soil file writers failed (their errors are above)";
        if (status == 0) status = wstat;
        // a value beyond its field prints as asterisks: such a file reads as other numbers or none
        unit_close(kOutUnit);
        units.out = false;
        if (const int line = asterisk_line(out); status == 0 && line > 0) {
            why = "a converted value does not fit its field in line " + std::to_string(line) + " of " + out;
            status = -1;
        }
        if (status != 0) std::remove(out.c_str());
    }
    if (status != 0) {
        conversion_failed(why);
        return status;
    }
    units.completed = true;
    say("");
    say("  Conversion Completed ");
    say("");
    return status;
}

} // namespace zerin
