// The DCT of 1, 2, 4 and 8 points as straight-line code, with the scaling in its constants.
#pragma once

#include "simd/unroll.hpp"
#include "xform/dct_spec.hpp"

namespace q3::xform {

// Each transform is orthonormal, so inverse undoes forward up to rounding: four ones become {2, 0,
// 0, 0}, and those become four ones again. Regrouping a sum or changing which product is fused can
// change the last bits of a result.
template <class T>
struct FixedDct {
  static constexpr T R = T(0.7071067811865476), Q = T(1.4142135623730951);     // 1 / sqrt(2) and sqrt(2)
  static constexpr T H = T(0.3535533905932738);                                // 1 / sqrt(8)
  static constexpr T K1 = T(0.6532814824381883), K2 = T(0.2705980500730985);   // cos and sin of pi / 8, times R
  static constexpr T C2 = T(0.46193976625564337), S2 = T(0.1913417161825449);  // the same, halved instead
  // cos and sin of pi / 16 and of 3 pi / 16, times H. The last three are deliberately not the nearest doubles.
  static constexpr T A1 = T(0.3467599613305369), B1 = T(0.06897484482073576);
  static constexpr T A3 = T(0.2939689006048397), B3 = T(0.1964237395967756);
  static constexpr T oneHalf = 0.5;

  // The array length selects the overload, which lets run call forward or inverse without naming a
  // size.
  template <size_t n>
  using Points = std::array<T, n>;

  static Points<1> forward(Points<1> x) { return x; }
  static Points<1> inverse(Points<1> x) { return x; }
  // This matrix is symmetric and its own inverse: {3, 1} gives about {2.828, 1.414}, which gives
  // {3, 1} again.
  static Points<2> forward(Points<2> x) { return {R * x[1] + R * x[0], R * x[0] - R * x[1]}; }
  static Points<2> inverse(Points<2> x) { return forward(x); }

  static Points<4> forward(Points<4> x) {
    const T a = x[3] + x[0], b = x[2] + x[1], c = x[0] - x[3], d = x[1] - x[2];
    return {(b + a) * oneHalf, fmadd(d, K2, c * K1), (a - b) * oneHalf, fmsub(c, K2, d * K1)};
  }

  // Float and double differ in rounding, not in formula. For o0, float rounds x[1] * K1 before the
  // fused step, while double rounds K2 * x[3].
  static Points<4> inverse(Points<4> x) {
    constexpr bool single = std::same_as<T, float>;
    const T e0 = single ? oneHalf * x[2] + oneHalf * x[0] : (x[0] + x[2]) * oneHalf;
    const T e1 = single ? oneHalf * x[0] - oneHalf * x[2] : (x[0] - x[2]) * oneHalf;
    const T o0 = single ? fmadd(x[3], K2, x[1] * K1) : fmadd(x[1], K1, K2 * x[3]), o1 = fmsub(x[1], K2, K1 * x[3]);
    return {o0 + e0, o1 + e1, e1 - o1, e0 - o0};
  }

  static Points<8> forward(Points<8> x) {
    const T s07 = x[7] + x[0], s16 = x[6] + x[1], s25 = x[5] + x[2], s34 = x[4] + x[3];
    const T d07 = x[0] - x[7], d16 = x[1] - x[6], d25 = x[2] - x[5], d34 = x[3] - x[4];
    const T p = s34 + s07, q = s07 - s34, r = s25 + s16, w = s16 - s25;
    // Scaling only the outer differences by Q lets two constants serve four cosines. In
    // coefficient 1, d07 gets Q * A1 = 0.4904 and d16 gets A1 + B1 = 0.4157, the halves of cos(pi
    // / 16) and cos(3 pi / 16).
    const T m = d25 + d16, n = d16 - d25, a = d34 * Q, b = d07 * Q;
    const T p1 = m + b, p2 = b - m, p3 = a + n, p4 = a - n;
    return {H * (p + r), fmadd(p3, B1, p1 * A1), fmadd(q, C2, w * S2), fmsub(p2, A3, p4 * B3),
            H * (p - r), fmadd(p4, A3, p2 * B3), fmsub(q, S2, w * C2), fmsub(p1, B1, p3 * A1)};
  }

  static Points<8> inverse(Points<8> x) {
    const T t3 = fmadd(x[7], B1, x[1] * A1), t4 = fmsub(x[1], B1, x[7] * A1);
    const T t5 = fmadd(x[3], A3, x[5] * B3), t6 = fmsub(x[5], A3, x[3] * B3);
    const T u2 = t3 - t5, u4 = t4 - t6;
    const T o0 = Q * (t3 + t5), o1 = u2 + u4, o2 = u2 - u4, o3 = Q * (t4 + t6);
    const T e0 = H * x[4] + H * x[0], e1 = H * x[0] - H * x[4];
    const T e2 = fmadd(x[6], S2, x[2] * C2), e3 = fmsub(x[2], S2, x[6] * C2);
    const T f0 = e0 + e2, f1 = e1 + e3, f2 = e1 - e3, f3 = e0 - e2;
    // Samples i and 7 - i share their even part f and differ in the sign of their odd part o.
    return {f0 + o0, f1 + o1, f2 + o2, f3 + o3, f3 - o3, f2 - o2, f1 - o1, f0 - o0};
  }

  template <Direction direction, size_t n>
  Q3_FLATTEN static void run(const T* src, T* dst) {
    // All n values are loaded before the first write, so src and dst may be the same array.
    const auto x = arrayOf<n>([=](size_t i) { return readAlone(src + i); });
    const auto y = direction == Direction::Forward ? forward(x) : inverse(x);
    unroll<n>([&](size_t i) { write(dst + i, y[i]); });
  }

  // Any length other than 8, 4 or 2 ends in the one-point case, which copies a single value, so
  // the caller must pass just 1, 2, 4 or 8.
  template <Direction direction>
  static void run(const T* src, T* dst, size_t len) {
    if (len == 8) run<direction, 8>(src, dst);
    else if (len == 4) run<direction, 4>(src, dst);
    else if (len == 2) run<direction, 2>(src, dst);
    else run<direction, 1>(src, dst);
  }
};

}  // namespace q3::xform
