// The variant is the order. FFTW takes minutes to plan them all.
#include <numeric>

#include "rivals.hpp"

namespace q3::bench {
namespace {

template <class T, Kind kind, Direction direction>
void everyOrder(const std::string& family) {
  // Orders 4 to 22, that is, lengths from 16 to 4194304.
  std::vector<int> orders(19);
  std::iota(orders.begin(), orders.end(), 4);
  workloads(family, orders, [](Contest& contest, int order) {
    // Built before run(), so neither our setup nor FFTW's planning counts in the time.
    auto rivals = fftRivals<T, kind, direction>(order);
    contest.run([&] { return rivals.ours(); }, {{"FFTW", [&] { rivals.peer(); }}});
  });
}

/// Building a specification, beside FFTW's planning of the same transform by its estimate, which also makes its tables.
template <class T, Kind kind>
void everyInit(const std::string& family) {
  workloads(family, {6, 8, 10, 12, 14, 16, 18}, [](Contest& contest, int order) {
    int specSize, initSize, workSize;
    // The sizes are found once, outside the contest, so our time covers init() alone and no
    // allocation.
    fft::getSize<T>(kind, order, NormInverseByN, &specSize, &initSize, &workSize);
    std::vector<uint8_t> memory(specSize), initBuffer(initSize);
    const int n = 1 << order;
    // Room for the largest case: a complex transform needs 2 * n values on each side, a real one n
    // values in and n + 2 out.
    Array<T> src(2 * n + 2), dst(2 * n + 2);
    const auto complex = [&](T* data) { return reinterpret_cast<T(*)[2]>(data); };
    // Each timed call sets this again and rebuilds the specification in the same memory.
    fft::FftEngineSpec<T>* spec = nullptr;
    contest.run(
        [&] { return fft::init(kind, &spec, order, NormInverseByN, HintFast, memory.data(), initBuffer.data()); },
        {{"FFTW estimate", [&] {
            // With the estimate FFTW picks a plan without running transforms, and leaves the
            // arrays untouched.
            constexpr unsigned flags = FFTW_ESTIMATE | FFTW_PRESERVE_INPUT;
            // FFTW has separate functions and plan types for each precision, so the branch that
            // does not fit T must be discarded at compile time.
            if constexpr (sizeof(T) == 4) {
              // The plan is destroyed within the call, or each repetition would leave one behind.
              // FFTW's time therefore includes the release.
              fftwf_destroy_plan(kind == Kind::Real
                                     ? fftwf_plan_dft_r2c_1d(n, src, complex(dst), flags)
                                     : fftwf_plan_dft_1d(n, complex(src), complex(dst), FFTW_FORWARD, flags));
            } else {
              fftw_destroy_plan(kind == Kind::Real
                                    ? fftw_plan_dft_r2c_1d(n, src, complex(dst), flags)
                                    : fftw_plan_dft_1d(n, complex(src), complex(dst), FFTW_FORWARD, flags));
            }
          }}});
  });
}

// Transforms come in three forms, complex forward, real forward and real inverse. Initialisation
// is timed once for each kind and precision, because init() is given no direction.
const Suite suite([] {
  everyOrder<float, Kind::Complex, Direction::Forward>("FFT engine CToC_32fc");
  everyOrder<double, Kind::Complex, Direction::Forward>("FFT engine CToC_64fc");
  everyOrder<float, Kind::Real, Direction::Forward>("FFT engine RToCCS_32f");
  everyOrder<double, Kind::Real, Direction::Forward>("FFT engine RToCCS_64f");
  everyOrder<float, Kind::Real, Direction::Inverse>("FFT engine CCSToR_32f");
  everyOrder<double, Kind::Real, Direction::Inverse>("FFT engine CCSToR_64f");
  everyInit<float, Kind::Complex>("FFT engine Init C_32fc");
  everyInit<double, Kind::Complex>("FFT engine Init C_64fc");
  everyInit<float, Kind::Real>("FFT engine Init R_32f");
  everyInit<double, Kind::Real>("FFT engine Init R_64f");
});

}  // namespace
}  // namespace q3::bench
