#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Order statistics of a bench's timings.
namespace BenchStats {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The nearest-rank percentile, p from 0 to 1.
inline double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * v.size()));
    return v[std::min(v.size() - 1, rank > 0 ? rank - 1 : 0)];
}

} // namespace BenchStats
