#include "model/mass_model_fit.h"

#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include <Eigen/Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace model {

namespace {

constexpr int ParameterCount = 3;
constexpr std::array<ParameterRange, ParameterCount> Ranges = {MassToLightRange, CoreRadiusRange,
                                                               AsymptoticSpeedRange};

// Levenberg-Marquardt knows no bounds, so it works on free variables u that the ranges are a
// smooth image of: p = lo + (hi - lo)(1 - cos u)/2 never leaves [lo, hi], and every p inside is
// reached.
double Bounded(double free, const ParameterRange& range) {
    return range.Minimum + (range.Maximum - range.Minimum) * (1 - std::cos(free)) / 2;
}

double Free(double bounded, const ParameterRange& range) {
    const double share = (bounded - range.Minimum) / (range.Maximum - range.Minimum);
    return std::acos(std::clamp(1 - 2 * share, -1.0, 1.0));
}

MassModelParameters ParametersOf(const Eigen::VectorXd& free) {
    return {Bounded(free[0], Ranges[0]), Bounded(free[1], Ranges[1]), Bounded(free[2], Ranges[2])};
}

// The residuals (model − measured) / error at the published radii.
struct Residuals {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    const MassModelData* Data = nullptr;

    [[nodiscard]] int inputs() const { return ParameterCount; }
    [[nodiscard]] int values() const { return static_cast<int>(Data->size()); }

    int operator()(const Eigen::VectorXd& free, Eigen::VectorXd& residuals) const {
        const MassModelParameters parameters = ParametersOf(free);
        for (std::size_t i = 0; i < Data->size(); ++i) {
            const MassModelRow& row = (*Data)[i];
            residuals[static_cast<Eigen::Index>(i)] =
                (TotalSpeedKms(row, parameters) - row.ObservedKms) / row.ErrorKms;
        }
        return 0;
    }
};

} // namespace

MassModelParameters BestFit(const MassModelData& data) {
    // The disc and the halo can trade mass, so χ² may have more than one valley: start from a
    // few corners of the ranges and keep the deepest end.
    constexpr std::array<double, 3> massToLightStarts = {0.3, 1.0, 2.2};
    constexpr std::array<double, 3> coreRadiusStarts = {1.5, 6, 15};
    constexpr std::array<double, 3> speedStarts = {60, 150, 220};
    Residuals residuals;
    residuals.Data = &data;
    Eigen::NumericalDiff<Residuals> differentiated(residuals);
    MassModelParameters best;
    double bestChiSquared = std::numeric_limits<double>::infinity();
    for (const double massToLight : massToLightStarts)
        for (const double coreRadius : coreRadiusStarts)
            for (const double speed : speedStarts) {
                Eigen::VectorXd free(ParameterCount);
                free << Free(massToLight, Ranges[0]), Free(coreRadius, Ranges[1]),
                    Free(speed, Ranges[2]);
                Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Residuals>> solver(differentiated);
                solver.parameters.xtol = 1e-12;
                solver.parameters.ftol = 1e-12;
                solver.parameters.maxfev = 2000;
                solver.minimize(free);
                const MassModelParameters found = ParametersOf(free);
                const double chiSquared = ChiSquaredPerPoint(data, found);
                if (chiSquared < bestChiSquared) {
                    bestChiSquared = chiSquared;
                    best = found;
                }
            }
    return best;
}

double OnSliderStep(double value, const ParameterRange& range) {
    const double steps = std::round((value - range.Minimum) / range.Step);
    return std::clamp(range.Minimum + steps * range.Step, range.Minimum, range.Maximum);
}

} // namespace model
