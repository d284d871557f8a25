// A vector-math function beside the AVX2 functions of glibc and SLEEF, at 4,096 arguments between two bounds.
#pragma once

#include <sleef.h>

#include "simd/load_store.hpp"
#include "support/contest.hpp"
#include "vmath/vmath.hpp"

namespace q3::bench {

template <class T>
using ArrayFunction = ZepsStatus (*)(const T*, T*, int);

/// Each peer is a name and a function of one vector.
template <class T, class... Peer>
void vectorMath(const std::string& family, double from, double to, ArrayFunction<T> ours, Peer... peers) {
  workload(family, sizeof(T) == 4 ? "float" : "double", [=](Contest& contest) {
    constexpr int len = 4096;
    const Array<T> src = uniform<T>(len, from, to), dst(len);
    const auto contender = [x = src.data(), y = dst.data()](auto peer) {
      return Contender(peer.first, [=] {
        for (int i = 0; i < len; i += lanesOf<Vec<T>>) store(y + i, peer.second(load(x + i)));
      });
    };
    contest.run([&] { return ours(src, dst, len); }, {contender(peers)...});
  });
}

template <class T>
void lowAccuracy(const std::string& name, double from, double to, ArrayFunction<T> ours, auto glibc, auto sleef) {
  vectorMath(name + " low", from, to, ours, std::pair{"glibc", glibc}, std::pair{"SLEEF 3.5 ulp", sleef});
}

template <class T>
void highAccuracy(const std::string& name, double from, double to, ArrayFunction<T> ours, auto sleef) {
  vectorMath(name + " high", from, to, ours, std::pair{"SLEEF 1 ulp", sleef});
}

}  // namespace q3::bench
