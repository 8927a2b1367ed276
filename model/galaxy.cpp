#include "model/galaxy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace model {

namespace {

constexpr double ArcminutesPerRadian = 10800 / std::numbers::pi;
constexpr double KpcPerMpc = 1000;

// The receiver's channel 0 for NGC 3198: its line of sight spans -387 to +228 km/s.
constexpr double Ngc3198ChannelOffset = 99896;
// 1420.4 MHz over the channel width of 0.0142 MHz: the rest frequency's absolute channel.
constexpr double RestChannel = 7102000.0 / 71.0;
// The other galaxies' windows are centred on the rest frequency: channel 105 of 210.
constexpr double CentredChannelOffset = 99923;
static_assert(RestChannel - CentredChannelOffset > 105 && RestChannel - CentredChannelOffset < 106);

// The visible disc ends about 4.5 scale lengths out.
constexpr double VisibleEdgeScaleLengths = 4.5;

// How each galaxy is named and described beside the database's row. The recession velocities are
// the heliocentric HI velocities of the Third Reference Catalogue of Bright Galaxies
// (de Vaucouleurs et al. 1991); NGC 3198's is the program's 660 km/s.
struct Naming {
    std::string_view Id;
    std::string_view Name;
    std::string_view Kind;
    double RecessionKms;
};
constexpr std::array Namings = {
    Naming{"NGC3198", "NGC 3198", "Spiralgalaxie", 660},
    Naming{"DDO154", "DDO 154", "Zwerggalaxie", 376},
    Naming{"NGC2403", "NGC 2403", "Spiralgalaxie", 131},
    Naming{"NGC2841", "NGC 2841", "massereiche Spiralgalaxie", 638},
    Naming{"NGC2903", "NGC 2903", "Balkenspiralgalaxie", 556},
    Naming{"NGC6503", "NGC 6503", "Spiralgalaxie", 44},
    Naming{"NGC7814", "NGC 7814", "Spiralgalaxie, von der Kante gesehen", 1054},
    Naming{"UGC02885", "UGC 2885", "Riesen-Spiralgalaxie", 5802},
};

const PublishedGalaxy& publishedOf(std::string_view id) {
    return *std::find_if(PublishedGalaxies.begin(), PublishedGalaxies.end(),
                         [id](const PublishedGalaxy& g) { return g.Id == id; });
}

double roundedSine(double degrees) {
    return std::round(std::sin(degrees * std::numbers::pi / 180) * 100) / 100;
}

bool hasBulge(std::span<const PublishedRow> rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const PublishedRow& row) { return row.BulgeKms != 0; });
}

// The published curve at a radius: linear between its points, linear to zero at the centre
// inside the first point, its last value at the last point (nothing lies beyond it).
double publishedSpeedAt(std::span<const PublishedRow> rows, double radiusKpc) {
    if (radiusKpc <= 0)
        return 0;
    if (radiusKpc <= rows.front().RadiusKpc)
        return rows.front().ObservedKms * radiusKpc / rows.front().RadiusKpc;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const PublishedRow& outer = rows[i];
        if (radiusKpc > outer.RadiusKpc)
            continue;
        const PublishedRow& inner = rows[i - 1];
        const double share = (radiusKpc - inner.RadiusKpc) / (outer.RadiusKpc - inner.RadiusKpc);
        return inner.ObservedKms + share * (outer.ObservedKms - inner.ObservedKms);
    }
    return rows.back().ObservedKms;
}

// The nearest position left of the centre to a radius.
int nearestPosition(const RotationTableData& table, double distanceKpc, double radiusKpc) {
    int best = FirstPosition;
    double bestGap = std::numeric_limits<double>::infinity();
    for (int p = FirstPosition; p < CentrePosition; ++p) {
        const double radius = distanceKpc * std::tan(table[p].AngleArcmin / ArcminutesPerRadian);
        const double gap = std::fabs(radius - radiusKpc);
        if (gap < bestGap) {
            best = p;
            bestGap = gap;
        }
    }
    return best;
}

// A round upper end for an axis: the next multiple of a step that suits the value's size (1, 2
// or 5 times a power of ten, for at most about eight ticks), with some room above the value.
double axisEnd(double value) {
    const double roomy = value * 1.05;
    double step = std::pow(10, std::floor(std::log10(roomy)) - 1);
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (roomy / (step * factor) <= 8) {
            step *= factor;
            break;
        }
    return std::ceil(roomy / step) * step;
}

Galaxy ngc3198() {
    const PublishedGalaxy& published = publishedOf("NGC3198");
    Galaxy galaxy;
    galaxy.Id = Namings[0].Id;
    galaxy.Name = Namings[0].Name;
    galaxy.Kind = Namings[0].Kind;
    // The program's distance and tilt, which its table and pictures were made for; the database
    // gives 13.8 Mpc and 73°.
    galaxy.DistanceKpc = 9200;
    galaxy.PublishedDistanceMpc = published.DistanceMpc;
    galaxy.InclinationDegrees = 70;
    galaxy.SinInclination = 0.94;
    galaxy.RecessionKms = Namings[0].RecessionKms;
    const double toProgram = galaxy.DistanceKpc / (published.DistanceMpc * KpcPerMpc);
    galaxy.DiscScaleLengthKpc = published.DiscScaleLengthKpc * toProgram;
    galaxy.FlatVelocityKms = published.FlatVelocityKms;
    galaxy.Table = RotationTable;
    galaxy.VisibleEdgePosition = nearestPosition(
        galaxy.Table, galaxy.DistanceKpc, VisibleEdgeScaleLengths * galaxy.DiscScaleLengthKpc);
    galaxy.FirstMeasuredRadiusKpc = 0;
    galaxy.Published = published.Rows;
    galaxy.HasBulge = hasBulge(published.Rows);
    galaxy.Spectrum = {Ngc3198ChannelOffset};
    galaxy.Chart = {30, 200};
    // 33.333, not 100/3, so the sky's columns come out as they always have.
    galaxy.PixelsPerArcmin = 33.333;
    return galaxy;
}

// A galaxy made from its published file: today's pattern of 57 angles, stretched so the outermost
// position lies at the last published radius, the published curve read at each position.
Galaxy fromPublished(const Naming& naming) {
    const PublishedGalaxy& published = publishedOf(naming.Id);
    const std::span<const PublishedRow> rows = published.Rows;
    Galaxy galaxy;
    galaxy.Id = naming.Id;
    galaxy.Name = naming.Name;
    galaxy.Kind = naming.Kind;
    galaxy.DistanceKpc = published.DistanceMpc * KpcPerMpc;
    galaxy.PublishedDistanceMpc = published.DistanceMpc;
    galaxy.InclinationDegrees = published.InclinationDegrees;
    galaxy.SinInclination = roundedSine(published.InclinationDegrees);
    galaxy.RecessionKms = naming.RecessionKms;
    galaxy.DiscScaleLengthKpc = published.DiscScaleLengthKpc;
    galaxy.FlatVelocityKms = published.FlatVelocityKms;

    const double lastRadius = rows.back().RadiusKpc;
    const double outermost = std::atan(lastRadius / galaxy.DistanceKpc) * ArcminutesPerRadian;
    const double stretch = outermost / RotationTable[FirstPosition].AngleArcmin;
    std::array<MeasurementPoint, PositionCount> points{};
    for (int p = FirstPosition; p <= CentrePosition; ++p) {
        const double angle = RotationTable[p].AngleArcmin * stretch;
        // The outermost position is the last published radius itself.
        const double radius = p == FirstPosition
                                  ? lastRadius
                                  : galaxy.DistanceKpc * std::tan(angle / ArcminutesPerRadian);
        const double speed = std::round(publishedSpeedAt(rows, radius));
        points[static_cast<std::size_t>(p - FirstPosition)] = {angle, speed};
        points[static_cast<std::size_t>(Galaxy::MirrorOf(p) - FirstPosition)] = {-angle,
                                                                                 -1 * speed};
    }
    // The centre keeps a positive zero.
    points[static_cast<std::size_t>(CentrePosition - FirstPosition)] = {0, 0};
    galaxy.Table = RotationTableData::FromPoints(points);
    galaxy.VisibleEdgePosition = nearestPosition(
        galaxy.Table, galaxy.DistanceKpc, VisibleEdgeScaleLengths * galaxy.DiscScaleLengthKpc);
    galaxy.FirstMeasuredRadiusKpc = rows.front().RadiusKpc;
    galaxy.Published = rows;
    galaxy.HasBulge = hasBulge(rows);
    galaxy.Spectrum = {CentredChannelOffset};
    double fastest = 0;
    for (const PublishedRow& row : rows)
        fastest = std::max(fastest, row.ObservedKms + row.ErrorKms);
    galaxy.Chart = {axisEnd(lastRadius), axisEnd(fastest)};
    // The disc fills the sky picture's width as NGC 3198's does: its outermost position lies
    // 367 pixels from the centre there.
    galaxy.PixelsPerArcmin = 33.333 * RotationTable[FirstPosition].AngleArcmin / outermost;
    return galaxy;
}

std::vector<Galaxy> makeGalaxies() {
    std::vector<Galaxy> galaxies{ngc3198()};
    for (std::size_t i = 1; i < Namings.size(); ++i)
        galaxies.push_back(fromPublished(Namings[i]));
    return galaxies;
}

const std::vector<Galaxy>& catalog() {
    // Made once, on first use, and only read afterwards.
    static const std::vector<Galaxy> galaxies = makeGalaxies();
    return galaxies;
}

} // namespace

const Galaxy& StartGalaxy() {
    return catalog().front();
}

std::span<const Galaxy> Galaxies() {
    return catalog();
}

const Galaxy* FindGalaxy(std::string_view id) {
    const std::vector<Galaxy>& galaxies = catalog();
    const auto found = std::find_if(galaxies.begin(), galaxies.end(),
                                    [id](const Galaxy& g) { return g.Id == id; });
    return found != galaxies.end() ? &*found : nullptr;
}

} // namespace model
