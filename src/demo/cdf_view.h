#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_math.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;
class Graph;

// The sum's plot as its distribution function (C, --cdf): F as steps over the standardised axis
// z = (s - E[S])/√D[S], with Φ(z) over it in the curve's colour, and a readout beside it: the
// Berry–Esseen bound, and once the pass has ended the Kolmogorov distance it bounds (with the
// curve on, the continuity-corrected one too). On that axis every sum has the same Φ, so a step
// after another shows F closing in on it, which is the central limit theorem as it is stated.
// What it shows is made when it changes (a new pass, a stop adding to the sum, the language,
// the pass ending), not in every frame.
class CdfView {
  public:
    // The axis shows z from -Z_REACH to Z_REACH.
    static constexpr double Z_REACH = 4;
    // F's steps: the sum's grey with a black edge, as its columns are.
    static constexpr platform::Color STEPS_COLOR{100, 100, 100};

    // The distribution function of the sum whose plot area is `sum`'s, of the terms `terms`
    // (their moments added are the sum's), on a lattice of step `lattice` (1 without gaps).
    CdfView(App& app, const Graph& sum, std::vector<Term> terms, int lattice);

    // `ended`: the sum is whole, so its distances are shown; `corrected`: the curve (G) is on,
    // and the continuity-corrected distance joins them.
    void draw(const Graph& sum, bool ended, bool corrected);
    // Where draw puts each of `lines`, in window pixels: the curve's readout's places.
    std::vector<platform::Point> line_corners() const;

    App* app;
    std::vector<Term> terms;
    Moments sum;
    int lattice;
    std::optional<BerryEsseen> bound;
    // Measured once the sum is whole; none before, or without spread.
    std::optional<double> distance;
    std::optional<double> corrected_distance;
    platform::Rect plot;
    // Φ over the plot, the same for every sum; F's steps as the sum stands now.
    platform::Surface phi;
    platform::Surface steps;
    // The axes' numbers and names, made once.
    platform::Surface title;
    platform::Surface z_name;
    std::vector<platform::Surface> z_labels;
    std::vector<platform::Surface> y_labels;
    // The readout as last made, for the language, state and sizes it was made in.
    platform::Font font;
    std::vector<std::string> texts;
    std::vector<platform::Surface> lines;

  private:
    void _make_steps(const std::vector<double>& heights);
    void _make_lines(bool ended, bool corrected, const std::vector<double>& heights);
    double _x_of(double z) const;
    std::vector<double> _stepped_heights;
    bool _steps_made = false;
    bool _made_russian = false;
    bool _made_ended = false;
    bool _made_corrected = false;
    bool _made_hall = false;
};
