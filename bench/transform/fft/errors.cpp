// Prints, for each order, the engine's relative RMS error on noise over FFTW's.
#include <cstdio>

#include "rivals.hpp"
#include "support/exact_fft.hpp"

namespace q3::bench {
namespace {

template <class T, Kind kind>
double errorRatio(int order) {
  Rivals<T, kind, Direction::Forward> rivals(order);
  const size_t n = size_t{1} << order;
  double ours = 0, peer = 0;
  // A short transform has too few values for a steady figure, so it is tried on many signals.
  for (size_t seed = 0; seed * n < 16384; ++seed) {
    const auto values = noise<T>(kind == Kind::Real ? n : 2 * n, seed);
    std::vector<test::ExactComplex> x(n);
    for (size_t i = 0; i < n; ++i)
      x[i] = kind == Kind::Real ? values[i] : test::ExactComplex(values[2 * i], values[2 * i + 1]);
    const auto spectrum = test::exactFft(x);
    const auto* parts = reinterpret_cast<const long double*>(spectrum.data());
    const std::vector<long double> expected(parts, parts + rivals.output().size());
    rivals.setInput(values);
    rivals.ours();
    ours = std::hypot(ours, test::relativeRmsError(rivals.output(), expected));
    rivals.peer();
    peer = std::hypot(peer, test::relativeRmsError(rivals.output(), expected));
  }
  return ours / peer;
}

}  // namespace
}  // namespace q3::bench

int main() {
  using namespace q3::bench;
  std::printf("| order | C_32fc | C_64fc |  R_32f |  R_64f |\n|--:|--:|--:|--:|--:|\n");
  for (int order = 4; order <= 22; ++order) {
    std::printf("| %5d | %6.2f | %6.2f | %6.2f | %6.2f |\n", order, errorRatio<float, Kind::Complex>(order),
                errorRatio<double, Kind::Complex>(order), errorRatio<float, Kind::Real>(order),
                errorRatio<double, Kind::Real>(order));
  }
}
