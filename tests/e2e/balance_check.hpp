// The equilibrium check of the end-to-end pushover cases: in every step results page of a listing
// the total reaction forces balance the load applied at the page's load level.
#pragma once

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zerin::e2e {

/// The load applied in one load combination at level L: HELD + L * UNIT (global x, y, z forces).
struct CombinationLoad {
    double held[3] = {};
    double unit[3] = {};
};

/// Parses "c: hx hy hz / ux uy uz; c: ..." (the held load, then the load per unit level, of each
/// load combination c) into LOADS; false when the text does not have that form.
inline bool parse_loads(const std::string& text, std::map<int, CombinationLoad>& loads) {
    std::istringstream all(text);
    for (std::string part; std::getline(all, part, ';');) {
        const std::size_t colon = part.find(':'), slash = part.find('/');
        if (colon == std::string::npos || slash == std::string::npos || slash < colon) return false;
        CombinationLoad l;
        std::istringstream c(part.substr(0, colon)), h(part.substr(colon + 1, slash - colon - 1)),
            u(part.substr(slash + 1));
        int comb = 0;
        if (!(c >> comb) || !(h >> l.held[0] >> l.held[1] >> l.held[2]) ||
            !(u >> l.unit[0] >> l.unit[1] >> l.unit[2]))
            return false;
        loads[comb] = l;
    }
    return !loads.empty();
}

/// Half a unit of the last digit of a printed real (a printed value is only known to that).
inline double print_rounding(const std::string& token) {
    const std::size_t e = token.find_first_of("Ee");
    const std::string mant = token.substr(0, e);
    const std::size_t point = mant.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mant.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(token.c_str() + e + 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

/// Empty when every step results page of LISTING balances: its TOTAL reaction forces R and the load
/// P applied at its level ("New load level") in its load combination give |R + P| within TOL times
/// the largest component of P, plus the rounding of the printed values. A page preceded by the
/// warning of a step that did not converge is exempt. Otherwise the first page that does not
/// balance, or why nothing could be checked. CHECKED receives the number of pages checked.
inline std::string balance_failure(const std::string& listing, const std::string& loads_text, double tol,
                                   int& checked) {
    checked = 0;
    std::map<int, CombinationLoad> loads;
    if (!parse_loads(loads_text, loads))
        return "the loads are not of the form \"c: hx hy hz / ux uy uz; ...\"";
    std::istringstream in(listing);
    bool warned = false, page = false, exempt = false;
    int comb = 0, pages = 0;
    std::string level;
    auto after = [](const std::string& line, const std::string& mark) {
        return line.substr(line.find(mark) + mark.size());
    };
    for (std::string line; std::getline(in, line);) {
        if (line.find("NOT CONVERGED") != std::string::npos) warned = true;
        if (line.find("I N C R E M E N T A L") != std::string::npos) {
            page = true;
            exempt = warned;
            warned = false;
            comb = 0;
            level.clear();
            ++pages;
            continue;
        }
        if (!page) continue;
        if (line.find("ZERIN load combination no") != std::string::npos) {
            std::istringstream(after(line, "=")) >> comb;
        } else if (line.find("New load level") != std::string::npos) {
            std::istringstream(after(line, "=")) >> level;
        } else if (line.find("TOTAL:") != std::string::npos) {
            page = false;
            if (exempt) continue;
            const auto it = loads.find(comb);
            if (it == loads.end() || level.empty())
                return "page " + std::to_string(pages) + ": load combination " + std::to_string(comb) +
                       " without its loads or level";
            std::istringstream r(after(line, "TOTAL:"));
            std::string tok[3];
            r >> tok[0] >> tok[1] >> tok[2];
            const double L = std::atof(level.c_str());
            double P[3], top = 0.0;
            for (int i = 0; i < 3; ++i) {
                P[i] = it->second.held[i] + L * it->second.unit[i];
                top = std::max(top, std::fabs(P[i]));
            }
            for (int i = 0; i < 3; ++i) {
                const double R = std::atof(tok[i].c_str());
                const double allowed = tol * top + print_rounding(tok[i]) +
                                       print_rounding(level) * std::fabs(it->second.unit[i]);
                if (!(std::fabs(R + P[i]) <= allowed))
                    return "page " + std::to_string(pages) + " (combination " + std::to_string(comb) +
                           ", level " + level + "): reaction " + tok[i] + " against the applied " +
                           std::to_string(P[i]);
            }
            ++checked;
        }
    }
    return checked > 0 ? std::string() : "no step results page with reactions to check";
}

} // namespace zerin::e2e
