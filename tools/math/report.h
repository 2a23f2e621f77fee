#pragma once

// What briskal-math prints: a readable report, or the same figures as JSON.

#include <ostream>
#include <vector>

#include "core/par_sheet.h"
#include "tools/math/simulation.h"

namespace briskal {

void PrintParSheet(std::ostream& out, const std::vector<DistributionFigures>& sheet, bool json);

// The exact returns of a normal and a lucky spin at the simulated bet: with the
// observed share of lucky spins they give the return the simulation should find.
struct ExactReturns {
  Fraction normal;
  Fraction lucky;

  [[nodiscard]] double At(double luckyShare) const noexcept;
};

void PrintSimulation(std::ostream& out, const SimulationResult& result, const ExactReturns& exact,
                     bool json);

}  // namespace briskal
