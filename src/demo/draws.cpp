#include "demo/draws.h"

#include <algorithm>
#include <cmath>
#include <numeric>

AliasTable::AliasTable(const std::vector<double>& heights)
    : keep(heights.size(), 1.0), alias(heights.size()) {
    const std::size_t n = heights.size();
    const double sum = std::accumulate(heights.begin(), heights.end(), 0.0);
    std::vector<double> scaled(n);
    std::vector<std::uint32_t> small, large;
    for (std::size_t i = 0; i < n; ++i) {
        alias[i] = static_cast<std::uint32_t>(i);
        scaled[i] = heights[i] * static_cast<double>(n) / sum;
        (scaled[i] < 1 ? small : large).push_back(static_cast<std::uint32_t>(i));
    }
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back();
        small.pop_back();
        const std::uint32_t l = large.back();
        keep[s] = scaled[s];
        alias[s] = l;
        // Added before 1 is taken off, so that the rounding stays that of one sum.
        scaled[l] = (scaled[l] + scaled[s]) - 1;
        if (scaled[l] < 1) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left stands within a rounding of 1: kept whole.
    for (std::uint32_t i : small) keep[i] = 1;
    for (std::uint32_t i : large) keep[i] = 1;
}

double AliasTable::probability(std::size_t i) const {
    double p = keep[i];
    for (std::size_t j = 0; j < keep.size(); ++j) {
        if (alias[j] == i && j != i) p += 1 - keep[j];
    }
    return p / static_cast<double>(keep.size());
}

long next_round(long drawn) {
    if (drawn >= MAX_DRAWS) return 0;
    long round = 1;
    while (round <= drawn) round *= 10;
    return round;
}

Draws::Draws(std::vector<DrawnTerm> terms_) : terms(std::move(terms_)) {
    std::size_t columns = 1;
    for (const DrawnTerm& term : terms) {
        tables.emplace_back(term.heights);
        columns += term.heights.size() - 1;
    }
    counts.assign(columns, 0);
}

void Draws::draw(long count, std::mt19937_64& engine) {
    long k = 0;
    // The first few keep their terms, to be shown.
    for (; k < count && shown.size() < SHOWN; ++k) {
        std::vector<int> columns(tables.size());
        std::size_t s = 0;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const std::size_t column = tables[t].draw(engine());
            columns[t] = static_cast<int>(column);
            s += column;
        }
        ++counts[s];
        shown.push_back(std::move(columns));
    }
    // The rest only add up, the same engine words in the same order.
    for (; k < count; ++k) {
        std::size_t s = 0;
        for (const AliasTable& table : tables) s += table.draw(engine());
        ++counts[s];
    }
    total += count;
}

double Draws::frequency(std::size_t s) const {
    if (total == 0 || s >= counts.size()) return 0;
    return static_cast<double>(counts[s]) / static_cast<double>(total);
}

double Draws::distance(const std::vector<double>& exact) const {
    double gap = 0;
    for (std::size_t s = 0; s < std::max(counts.size(), exact.size()); ++s) {
        const double p = s < exact.size() ? exact[s] : 0;
        gap = std::max(gap, std::abs(frequency(s) - p));
    }
    return gap;
}

int Draws::first_value() const {
    int first = 0;
    for (const DrawnTerm& term : terms) first += term.first_value;
    return first;
}

std::string Draws::shown_text(std::size_t i) const {
    std::string text;
    int sum = 0;
    for (std::size_t t = 0; t < shown[i].size(); ++t) {
        if (t > 0) text += " + ";
        const int v = terms[t].first_value + shown[i][t];
        // A negative term is written in brackets, so that "+ -1" never reads as a typo.
        text += v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
        sum += v;
    }
    return text + " = " + std::to_string(sum);
}

ChiSquare chi_square(const std::vector<long>& counts, const std::vector<double>& exact) {
    double n = 0;
    for (long c : counts) n += static_cast<double>(c);
    // Observed and expected per column, over every column either side has.
    const std::size_t size = std::max(counts.size(), exact.size());
    std::vector<double> observed(size, 0), expected(size, 0);
    for (std::size_t s = 0; s < size; ++s) {
        if (s < counts.size()) observed[s] = static_cast<double>(counts[s]);
        if (s < exact.size()) expected[s] = n * exact[s];
    }
    // A sum the distribution says cannot come, and it came: no pooling may hide that.
    for (std::size_t s = 0; s < size; ++s) {
        if (expected[s] <= 0 && observed[s] > 0) return {INFINITY, 0};
    }
    // Pooled from the low end up until every cell expects 5 or more; the rest joins the last.
    std::vector<std::pair<double, double>> cells;
    std::pair<double, double> cell{0, 0};
    for (std::size_t s = 0; s < size; ++s) {
        cell.first += observed[s];
        cell.second += expected[s];
        if (cell.second >= 5) {
            cells.push_back(cell);
            cell = {0, 0};
        }
    }
    if (!cells.empty()) {
        cells.back().first += cell.first;
        cells.back().second += cell.second;
    } else {
        cells.push_back(cell);
    }
    ChiSquare result;
    for (const auto& [o, e] : cells) {
        if (e <= 0) continue;
        result.statistic += (o - e) * (o - e) / e;
    }
    result.degrees_of_freedom = static_cast<int>(cells.size()) - 1;
    return result;
}

namespace {

// The regularized upper incomplete gamma function Q(a, x), by its series below a + 1 and its
// continued fraction above.
double upper_gamma(double a, double x) {
    if (x <= 0) return 1;
    const double front = std::exp(-x + a * std::log(x) - std::lgamma(a));
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int k = 1; k < 1000 && std::abs(term) > std::abs(sum) * 1e-16; ++k) {
            term *= x / (a + k);
            sum += term;
        }
        return 1 - front * sum;
    }
    // Lentz's method.
    double b = x + 1 - a, c = 1e300, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < 1e-300) d = 1e-300;
        c = b + an / c;
        if (std::abs(c) < 1e-300) c = 1e-300;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < 1e-16) break;
    }
    return front * h;
}

}  // namespace

double chi_square_critical(int df, double level) {
    const double a = df / 2.0;
    double low = 0, high = df + 100.0 * std::sqrt(2.0 * df + 1);
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (upper_gamma(a, mid / 2) > level ? low : high) = mid;
    }
    return (low + high) / 2;
}
