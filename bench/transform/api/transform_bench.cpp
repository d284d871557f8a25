// The forward transforms through the exported functions. The variant is the length.
#include "../dft/rivals.hpp"
#include "../fft/rivals.hpp"

namespace q3::bench {
namespace {

/// An exported specification and its transform, behind the names by which Rivals calls an engine.
template <class E, class Spec>
struct Exported {
  // Null until rivals() has run the initialisation. It points into memory that the Rivals object
  // owns.
  Spec* spec;
  ZepsStatus (*forward)(const E*, E*, const Spec*, uint8_t*);
};

// Rivals finds this overload and the next through the namespace of Exported, by argument-dependent
// lookup, so they must stay beside that type. The direction is there only to match the call; the
// function pointer decides what runs.
template <Direction, class E, class Spec>
ZepsStatus cToC(const E* src, E* dst, const Exported<E, Spec>* exported, uint8_t* work) {
  return exported->forward(src, dst, exported->spec, work);
}

// T is given explicitly by the caller, which lets its Array arguments convert to pointers. The
// packing is ignored, as above.
template <fft::Packing, class T, class Spec>
ZepsStatus rToPacked(const T* src, T* dst, const Exported<T, Spec>* exported, uint8_t* work) {
  return exported->forward(src, dst, exported->spec, work);
}

// The result keeps the address of exported, so exported must outlive it. The lambda runs inside
// the constructor of Rivals, before FFTW plans the same transform.
template <class E, class Spec>
auto rivals(int len, auto getSize, auto init, Exported<E, Spec>& exported) {
  constexpr bool isFft = std::same_as<Spec, FftSpec>;
  constexpr Kind kind = ComplexElement<E> ? Kind::Complex : Kind::Real;
  return Rivals<Real<E>, kind, Direction::Forward, Exported<E, Spec>>(len, [&](auto& memory, auto& work) {
    // The exponent of a power of two: 4096 gives 12. For other lengths the number has no use, and
    // the DFT branches below take len instead.
    const int order = std::countr_zero(unsigned(len));
    int specSize, initSize, workSize;
    getSize(isFft ? order : len, NormNone, HintFast, &specSize, &initSize, &workSize);
    memory.resize(specSize);
    work.resize(workSize);
    // Needed during initialisation alone, so it is freed when the lambda returns, unlike memory
    // and work.
    std::vector<uint8_t> initBuffer(initSize);
    // The FFT call stores the address of its specification through the pointer it is given,
    // whereas the DFT call is told where to build it.
    if constexpr (isFft) init(&exported.spec, order, NormNone, HintFast, memory.data(), initBuffer.data());
    else init(len, NormNone, HintFast, exported.spec = reinterpret_cast<Spec*>(memory.data()), initBuffer.data());
    return &exported;
  });
}

// E and Spec are deduced from the type of forward, and Spec then selects the lengths and the
// calling convention.
template <class E, class Spec>
void againstFftw(const std::string& family, auto getSize, auto init,
                 ZepsStatus forward(const E*, E*, const Spec*, uint8_t*)) {
  std::vector<int> powersOfTwo;
  // From 16 to 4194304, 19 lengths in all.
  for (int order = 4; order <= 22; ++order) powersOfTwo.push_back(1 << order);
  workloads(family, std::same_as<Spec, FftSpec> ? powersOfTwo : dftLengths, [=](Contest& contest, int len) {
    Exported<E, Spec> exported{nullptr, forward};
    auto both = rivals(len, getSize, init, exported);
    contest.run([&] { return both.ours(); }, {{"FFTW", [&] { both.peer(); }}});
  });
}

const Suite suite([] {
  againstFftw("FFTFwd_CToC_32fc", zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc, zepsFFTFwd_CToC_32fc);
  againstFftw("FFTFwd_CToC_64fc", zepsFFTGetSize_C_64fc, zepsFFTInit_C_64fc, zepsFFTFwd_CToC_64fc);
  againstFftw("FFTFwd_RToCCS_32f", zepsFFTGetSize_R_32f, zepsFFTInit_R_32f, zepsFFTFwd_RToCCS_32f);
  againstFftw("FFTFwd_RToCCS_64f", zepsFFTGetSize_R_64f, zepsFFTInit_R_64f, zepsFFTFwd_RToCCS_64f);
  againstFftw("DFTFwd_CToC_32fc", zepsDFTGetSize_C_32fc, zepsDFTInit_C_32fc, zepsDFTFwd_CToC_32fc);
  againstFftw("DFTFwd_CToC_64fc", zepsDFTGetSize_C_64fc, zepsDFTInit_C_64fc, zepsDFTFwd_CToC_64fc);
  againstFftw("DFTFwd_RToCCS_32f", zepsDFTGetSize_R_32f, zepsDFTInit_R_32f, zepsDFTFwd_RToCCS_32f);
  againstFftw("DFTFwd_RToCCS_64f", zepsDFTGetSize_R_64f, zepsDFTInit_R_64f, zepsDFTFwd_RToCCS_64f);

  // Compares an exported function with a direct call of the engine at the same length, 64 = 2^6.
  // The ratio is the engine's time over the whole: 90 ns against 100 ns gives 0.90, so the front
  // end costs the remaining tenth.
  workload("Front end of FFTFwd_CToC_32fc", "64", [](Contest& contest) {
    Exported<ZepsComplex32f, FftSpec> exported{nullptr, zepsFFTFwd_CToC_32fc};
    auto whole = rivals(64, zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc, exported);
    auto engine = fftRivals<float, Kind::Complex, Direction::Forward>(6);
    contest.run([&] { return whole.ours(); }, {{"the engine alone", [&] { return engine.ours(); }}});
  });
});

}  // namespace
}  // namespace q3::bench
