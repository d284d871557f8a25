// The size queries of the radix sorts. Callers see these numbers, so they stay although the sorts use a little less.
#pragma once

#include <span>

#include "core/check.hpp"

namespace q3::sort {

// One row gives the size in bytes as len * bytesPerElement + fixedBytes. For 1000 elements of
// DataType16u in radixSizes that is 1000 * 2 + 2112 = 4112.
struct SizeRule {
  ZepsDataType type;
  int bytesPerElement, fixedBytes;
};

constexpr SizeRule radixSizes[] = {
    {DataType8u, 1, 1024},   {DataType16u, 2, 2112},  {DataType16s, 2, 2112},
    {DataType32u, 4, 20576}, {DataType32s, 4, 20576}, {DataType32f, 4, 20576},
    {DataType64u, 8, 82304}, {DataType64s, 8, 82304}, {DataType64f, 8, 41152},
};
constexpr SizeRule longRadixSizes[] = {
    {DataType32s, 4, 57600}, {DataType32f, 4, 57600}, {DataType64u, 8, 98752},
    {DataType64s, 8, 98752}, {DataType64f, 8, 98752},
};
// The spare array holds int indices, not keys, so each row takes 4 bytes per element whatever the
// width of the key.
constexpr SizeRule radixIndexSizes[] = {
    {DataType8u, 4, 1056},   {DataType16u, 4, 2112},  {DataType16s, 4, 2112},
    {DataType32u, 4, 20576}, {DataType32s, 4, 20576}, {DataType32f, 4, 20576},
    {DataType64u, 4, 41152}, {DataType64s, 4, 41152}, {DataType64f, 4, 41152},
};
constexpr SizeRule longRadixIndexSizes[] = {{DataType64u, 8, 98752}, {DataType64s, 8, 98752}};

template <class Size>
ZepsStatus reportSize(Int128 bytes, Size* size) {
  // The sum arrives in 128 bits and is compared before narrowing; on overflow *size stays
  // unwritten. With an int size, 300000000 doubles would need 2400041152 bytes, above 2147483647.
  if (bytes > maxOf<Size>) return StatusSizeOverflow;
  write(size, Size(bytes));
  return StatusOk;
}

template <class Size>
ZepsStatus querySize(std::span<const SizeRule> rules, Size len, ZepsDataType type, Size* size) {
  if (auto error = check(len, size)) return error;
  for (const SizeRule& rule : rules) {
    if (rule.type == type) return reportSize(Int128{len} * rule.bytesPerElement + rule.fixedBytes, size);
  }
  // A type without a row still yields a defined size, 0, beside the error.
  write(size, 0);
  return StatusBadDataType;
}

}  // namespace q3::sort
