#pragma once

#include <algorithm>
#include <vector>

// The middle of a benchmark's rounds, so one round slowed by the machine does not move the figure.
inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
