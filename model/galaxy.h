// A galaxy the telescope can measure, as one value: what it is called, where it is and how we
// see it, the 57 positions with their velocities, where its visible disc ends, its published mass
// model, and how its spectrum and chart are laid out. Everything the program knows of a galaxy
// is here; the readers take it from the form's state.
#pragma once

#include "model/published_galaxies.h"
#include "model/rotation_table.h"

#include <span>
#include <string_view>

namespace model {

// The receiver's window: which absolute channel its channel 0 is. The channels are 0.0142 MHz
// wide, about 3 km/s of line-of-sight velocity each.
struct SpectrumWindow {
    double ChannelOffset = 0;
};

// How far the rotation chart's axes reach, in kpc and km/s.
struct ChartRanges {
    double RadiusKpc = 0;
    double SpeedKms = 0;
};

struct Galaxy {
    // The database's name: the start option, the CSV's "Galaxie" column, file names.
    std::string_view Id;
    // As shown: "NGC 3198".
    std::string_view Name;
    // What kind of galaxy, in a few German words ("Spiralgalaxie").
    std::string_view Kind;

    // The distance the program computes with, and the database's distance of the published file.
    double DistanceKpc = 0;
    double PublishedDistanceMpc = 0;
    double InclinationDegrees = 0;
    // sin i rounded to two decimals, as the program computes the line of sight with it.
    double SinInclination = 0;
    // The galaxy's own velocity away from us, already taken out of the table's velocities.
    double RecessionKms = 0;
    // The stellar disc's scale length and the curve's flat velocity, from the database's table,
    // at the program's distance.
    double DiscScaleLengthKpc = 0;
    double FlatVelocityKms = 0;

    // The 57 positions: angles from the centre and rotation velocities.
    RotationTableData Table;
    // The position nearest the visible disc's edge, left of the centre; its mirror is the right
    // side's. The Kepler line starts there.
    int VisibleEdgePosition = 0;
    // Inside this radius the published curve has no point: the table's velocities there are
    // taken linearly to zero at the centre, not measured. Zero where every position is measured.
    double FirstMeasuredRadiusKpc = 0;

    // The published rows, at PublishedDistanceMpc.
    std::span<const PublishedRow> Published;
    bool HasBulge = false;

    SpectrumWindow Spectrum;
    ChartRanges Chart;
    // The sky picture's scale.
    double PixelsPerArcmin = 0;

    // Position p's mirror on the other side of the centre.
    [[nodiscard]] static constexpr int MirrorOf(int position) {
        return FirstPosition + LastPosition - position;
    }
};

// NGC 3198, exactly as the program has always measured it: the galaxy at every start, and the
// galaxy of every log written before logs named theirs.
[[nodiscard]] const Galaxy& StartGalaxy();

// Every galaxy the program offers, NGC 3198 first, the others by name.
[[nodiscard]] std::span<const Galaxy> Galaxies();

// The galaxy of that database name ("DDO154"), or none.
[[nodiscard]] const Galaxy* FindGalaxy(std::string_view id);

} // namespace model
