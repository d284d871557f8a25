/*
 * Sets each block in whole writable pages between two inaccessible ones, fills those pages with a
 * known byte, and checks on destruction that the bytes around the block still hold it. One-page
 * rooms are reused within a thread, so the destructor makes them writable and unpoisoned before
 * handing them back.
 */
#include "support/guarded_array.hpp"

#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace q3::test {
namespace {

constexpr size_t page = 4096;

bool allDirt(const uint8_t* from, const uint8_t* to) {
  // Once the first byte matches, comparing the range with itself shifted by one carries that value
  // to the last byte.
  return from == to || (*from == GuardedBlock::dirt && std::memcmp(from, from + 1, to - from - 1) == 0);
}

/// Mapping pages takes longer than most test cases, so single pages are kept for the next block.
thread_local std::vector<uint8_t*> sparePages;

uint8_t* acquireRoom(size_t size) {
  if (size == page && !sparePages.empty()) {
    uint8_t* room = sparePages.back();
    sparePages.pop_back();
    return room;
  }
  void* mapping = mmap(nullptr, size + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  uint8_t* room = static_cast<uint8_t*>(mapping) + page;
  if (mprotect(room, size, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
  return room;
}

void releaseRoom(uint8_t* room, size_t size) {
  if (size == page) sparePages.push_back(room);
  else munmap(room - page, size + 2 * page);
}

}  // namespace

GuardedBlock::GuardedBlock(size_t bytes, Placement placement) : size_(bytes) {
  // Rounding past the end leaves at least one guard byte: 4096 bytes at the page end get 8192, an
  // empty block 4096.
  roomSize_ = ((bytes + std::max(placement.offset, 0)) / page + 1) * page;
  room_ = acquireRoom(roomSize_);
  data_ = room_ + (placement.offset == Placement::atPageEnd ? roomSize_ - bytes : placement.offset);
  // A reused page still holds its last block's data.
  std::memset(room_, dirt, roomSize_);
  ASAN_POISON_MEMORY_REGION(room_, data_ - room_);
  ASAN_POISON_MEMORY_REGION(data_ + size_, room_ + roomSize_ - (data_ + size_));
}

GuardedBlock::~GuardedBlock() {
  if (readOnly_) mprotect(room_, roomSize_, PROT_READ | PROT_WRITE);
  // The checks below read the guard bytes, poisoned until now.
  ASAN_UNPOISON_MEMORY_REGION(room_, roomSize_);
  EXPECT_TRUE(allDirt(room_, data_)) << "write before a block of " << size_ << " bytes";
  EXPECT_TRUE(allDirt(data_ + size_, room_ + roomSize_)) << "write after a block of " << size_ << " bytes";
  releaseRoom(room_, roomSize_);
}

bool GuardedBlock::untouched() const { return allDirt(data_, data_ + size_); }

void GuardedBlock::makeReadOnly() const {
  if (mprotect(room_, roomSize_, PROT_READ) != 0) throw std::bad_alloc();
  readOnly_ = true;
}

}  // namespace q3::test
