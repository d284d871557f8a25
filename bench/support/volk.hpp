#pragma once

#include <volk/volk.h>

#include "support/contest.hpp"

namespace q3::bench {

/// One peer for each variant of a VOLK kernel up to AVX2. call(variant) passes the name to the kernel's `_manual`
/// entry.
template <class Call>
std::vector<Contender> volkPeers(volk_func_desc_t kernel, Call call, std::vector<Contender> peers = {}) {
  for (size_t i = 0; i < kernel.n_impls; ++i) {
    const char* variant = kernel.impl_names[i];
    if (!std::strstr(variant, "avx512"))
      peers.emplace_back(std::string("VOLK ") + variant, [=] { return call(variant); });
  }
  return peers;
}

}  // namespace q3::bench
