// The DCT and the Hilbert transform against FFTW.
#include <fftw3.h>

#include <cstring>

#include "support/contest.hpp"

namespace q3::bench {
namespace {

/// The first for float, the second for double.
template <class T>
auto pick(auto single, auto twice) {
  // Both arguments are evaluated whatever T is. The discarded branch takes no part in deducing the
  // return type, so the two may differ in type.
  if constexpr (sizeof(T) == 4) return single;
  else return twice;
}

/// The peer leaves out the scaling that ours includes.
template <class T>
void dct(Contest& contest, int len, auto init, auto transform, fftw_r2r_kind kind) {
  int specSize, initSize, workSize;
  pick<T>(zepsDCTFwdGetSize_32f, zepsDCTFwdGetSize_64f)(len, HintFast, &specSize, &initSize, &workSize);
  // The init buffer serves init alone, while memory and work are needed as long as the transform
  // runs.
  const Array<uint8_t> memory(specSize), initBuffer(initSize), work(workSize);
  DctSpec* spec;
  init(&spec, len, HintFast, memory, initBuffer);
  const Array<T> src(len), dst(len);
  const auto plan = pick<T>(fftwf_plan_r2r_1d, fftw_plan_r2r_1d)(len, src, dst, kind, FFTW_MEASURE);
  // Planning with FFTW_MEASURE overwrites its arrays, so the input is filled in after the plan
  // exists.
  std::ranges::copy(noise<T>(len), src.data());
  // The plan is bound to src and dst when it is made, so both contenders read and write the same
  // arrays.
  contest.run([&] { return transform(src, dst, spec, work); },
              {{"FFTW", [&] { pick<T>(fftwf_execute, fftw_execute)(plan); }}});
  pick<T>(fftwf_destroy_plan, fftw_destroy_plan)(plan);
}

// The peer builds the analytic signal from two FFTs: it transforms the real input, doubles the
// positive frequencies, clears the negative ones and transforms back in place.
template <class T>
void hilbert(Contest& contest, int len) {
  int specSize, bufferSize;
  pick<T>(zepsHilbertGetSize_32f32fc, zepsHilbertGetSize_64f64fc)(len, HintFast, &specSize, &bufferSize);
  const Array<uint8_t> memory(specSize), buffer(bufferSize);
  auto* spec = reinterpret_cast<HilbertSpec*>(memory.data());
  pick<T>(zepsHilbertInit_32f32fc, zepsHilbertInit_64f64fc)(len, HintFast, spec, buffer);
  const Array<T> src(len);
  const Array<Complex<T>> dst(len);
  auto* z = reinterpret_cast<T(*)[2]>(dst.data());
  const auto forward = pick<T>(fftwf_plan_dft_r2c_1d, fftw_plan_dft_r2c_1d)(len, src, z, FFTW_MEASURE);
  const auto inverse = pick<T>(fftwf_plan_dft_1d, fftw_plan_dft_1d)(len, z, z, FFTW_BACKWARD, FFTW_MEASURE);
  // As in dct, the noise must come after both plans, since planning overwrites src.
  std::ranges::copy(noise<T>(len), src.data());
  const auto peer = [&, len, parts = asReals(dst.data()), scale = T{1} / len] {
    // Counts the bins strictly between zero and half the sampling rate: 3 for a length of 8, and
    // also 3 for 7.
    const int positive = (len - 1) / 2;
    pick<T>(fftwf_execute, fftw_execute)(forward);
    // The zero-frequency bin has no mirror image, so it is scaled but not doubled. Its imaginary
    // part is zero for real input.
    parts[0] *= scale;
    // Parts 2 to 2 * positive + 1 are the real and imaginary parts of bins 1 to positive, which
    // are parts 2 to 7 for a length of 8.
    for (int i = 2; i < 2 * positive + 2; ++i) parts[i] *= 2 * scale;
    // An even length has a bin at half the sampling rate, which is its own mirror image and is not
    // doubled. For a length of 8 it is bin 4, with its real part at index 8.
    if (len % 2 == 0) parts[len] *= scale;
    // The forward plan writes only bins 0 to len / 2, so the rest still hold the last inverse's
    // output. For a length of 8 this clears bins 5 to 7.
    std::memset(z + len - positive, 0, positive * sizeof *z);
    pick<T>(fftwf_execute, fftw_execute)(inverse);
  };
  contest.run([&] { return pick<T>(zepsHilbert_32f32fc, zepsHilbert_64f64fc)(src, dst, spec, buffer); },
              {{"FFTW", peer}});
  for (auto plan : {forward, inverse}) pick<T>(fftwf_destroy_plan, fftw_destroy_plan)(plan);
}

template <class T>
void dctWorkloads(const std::string& name, auto init, auto transform, fftw_r2r_kind kind) {
  std::vector<int> powersOfTwo;
  for (int len = 8; len <= 65536; len *= 2) powersOfTwo.push_back(len);
  const auto body = [=](Contest& contest, int len) { dct<T>(contest, len, init, transform, kind); };
  workloads(name, powersOfTwo, body);
  // Of these lengths, 31 and 1009 are prime, and none is a power of two.
  workloads(name + " other lengths", {12, 31, 100, 1000, 1009}, body);
}

const Suite suite([] {
  dctWorkloads<float>("DCTFwd_32f", zepsDCTFwdInit_32f, zepsDCTFwd_32f, FFTW_REDFT10);
  dctWorkloads<float>("DCTInv_32f", zepsDCTInvInit_32f, zepsDCTInv_32f, FFTW_REDFT01);
  dctWorkloads<double>("DCTFwd_64f", zepsDCTFwdInit_64f, zepsDCTFwd_64f, FFTW_REDFT10);
  dctWorkloads<double>("DCTInv_64f", zepsDCTInvInit_64f, zepsDCTInv_64f, FFTW_REDFT01);
  const std::vector<int> lengths = {64, 256, 1000, 1024, 4096, 16384};
  workloads("Hilbert_32f32fc", lengths, hilbert<float>);
  workloads("Hilbert_64f64fc", lengths, hilbert<double>);
});

}  // namespace
}  // namespace q3::bench
