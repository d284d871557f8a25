/*
 * Registers contests for sin, cos and atan in float and double through the helpers of peers.hpp.
 * The low-accuracy ones meet both glibc and SLEEF, the high-accuracy ones SLEEF alone. The
 * arguments run from -10 to 10.
 */
#include "vmath/peers.hpp"

extern "C" {
// C linkage keeps these names unmangled, so that they match glibc's symbols. A float vector has
// eight lanes and a double vector four.
__m256 _ZGVdN8v_sinf(__m256), _ZGVdN8v_cosf(__m256), _ZGVdN8v_atanf(__m256);
__m256d _ZGVdN4v_sin(__m256d), _ZGVdN4v_cos(__m256d), _ZGVdN4v_atan(__m256d);
}

namespace q3::bench {
namespace {

using enum vmath::Accuracy;

// The range of 20 spans a little more than three periods of sin and cos, so the arguments reach
// well outside the first period.
const Suite suite([] {
  lowAccuracy<float>("sin", -10, 10, vmath::sin<float, low>, _ZGVdN8v_sinf, Sleef_sinf8_u35avx2);
  lowAccuracy<double>("sin", -10, 10, vmath::sin<double, low>, _ZGVdN4v_sin, Sleef_sind4_u35avx2);
  lowAccuracy<float>("cos", -10, 10, vmath::cos<float, low>, _ZGVdN8v_cosf, Sleef_cosf8_u35avx2);
  lowAccuracy<double>("cos", -10, 10, vmath::cos<double, low>, _ZGVdN4v_cos, Sleef_cosd4_u35avx2);
  lowAccuracy<float>("atan", -10, 10, vmath::atan<float, low>, _ZGVdN8v_atanf, Sleef_atanf8_u35avx2);
  lowAccuracy<double>("atan", -10, 10, vmath::atan<double, low>, _ZGVdN4v_atan, Sleef_atand4_u35avx2);

  highAccuracy<float>("sin", -10, 10, vmath::sin<float, high>, Sleef_sinf8_u10avx2);
  highAccuracy<double>("sin", -10, 10, vmath::sin<double, high>, Sleef_sind4_u10avx2);
  highAccuracy<float>("cos", -10, 10, vmath::cos<float, high>, Sleef_cosf8_u10avx2);
  highAccuracy<double>("cos", -10, 10, vmath::cos<double, high>, Sleef_cosd4_u10avx2);
  highAccuracy<float>("atan", -10, 10, vmath::atan<float, high>, Sleef_atanf8_u10avx2);
  highAccuracy<double>("atan", -10, 10, vmath::atan<double, high>, Sleef_atand4_u10avx2);
});

}  // namespace
}  // namespace q3::bench
