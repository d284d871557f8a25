/*
 * Registers contests for exp and ln, in float and double, at low and high accuracy, through the
 * helpers of peers.hpp. The range for ln starts at 0.01, so its arguments stay positive.
 */
#include "vmath/peers.hpp"

extern "C" {
__m256 _ZGVdN8v_expf(__m256), _ZGVdN8v_logf(__m256);
__m256d _ZGVdN4v_exp(__m256d), _ZGVdN4v_log(__m256d);
}

namespace q3::bench {
namespace {

using enum vmath::Accuracy;

const Suite suite([] {
  // SLEEF has no 3.5-ulp exponential.
  vectorMath<float>("exp low", -10, 10, vmath::exp<float, low>, std::pair{"glibc", &_ZGVdN8v_expf},
                    std::pair{"SLEEF 1 ulp", &Sleef_expf8_u10avx2});
  vectorMath<double>("exp low", -10, 10, vmath::exp<double, low>, std::pair{"glibc", &_ZGVdN4v_exp},
                     std::pair{"SLEEF 1 ulp", &Sleef_expd4_u10avx2});
  // This helper adds " low" to the name and labels the SLEEF function 3.5 ulp, so exp, whose peer
  // is the 1-ulp one, calls vectorMath directly.
  lowAccuracy<float>("ln", 0.01, 100, vmath::ln<float, low>, _ZGVdN8v_logf, Sleef_logf8_u35avx2);
  lowAccuracy<double>("ln", 0.01, 100, vmath::ln<double, low>, _ZGVdN4v_log, Sleef_logd4_u35avx2);

  highAccuracy<float>("exp", -10, 10, vmath::exp<float, high>, Sleef_expf8_u10avx2);
  highAccuracy<double>("exp", -10, 10, vmath::exp<double, high>, Sleef_expd4_u10avx2);
  highAccuracy<float>("ln", 0.01, 100, vmath::ln<float, high>, Sleef_logf8_u10avx2);
  highAccuracy<double>("ln", 0.01, 100, vmath::ln<double, high>, Sleef_logd4_u10avx2);
});

}  // namespace
}  // namespace q3::bench
