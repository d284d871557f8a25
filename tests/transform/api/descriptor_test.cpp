/*
 * Takes transform descriptors through configuration, commit and compute, and watches which backend
 * a configuration ends up with. The fixture owns the memory that a descriptor is described on, so
 * it outlives the descriptor local to a test body. A change of settings can drop a committed
 * descriptor back to uncommitted, after which commit has to run again before compute has anything
 * to call. The numeric tests use inputs whose spectra can be worked out by hand.
 */
#include "support/testing.hpp"
#include "transform/api/row_batch.hpp"
#include "transform/api/transform.hpp"

namespace q3::test {

using namespace transform;
using State = TransformDescriptor::State;

struct Descriptor : testing::Test {
  template <Kind kind = Kind::Complex>
  TransformDescriptor ofLength(int len) {
    return describe<float, kind>(len, {Arena(memory), nullptr});
  }

  GuardedArray<uint8_t> memory = GuardedArray<uint8_t>(1 << 16);
};

TEST_F(Descriptor, ChangesUncommitAndChooseAnotherBackend) {
  TransformDescriptor d = ofLength(256);
  ASSERT_EQ(d.commit(), Code::Success);
  EXPECT_EQ(d.currentBackend, &rowBatchBackend);
  // Scale 1 leaves the commitment standing; 0.5 undoes it and clears the compute function and the
  // backend record with it.
  d.setScale(d.ForwardScale, 1);
  EXPECT_EQ(d.state, State::Committed);
  d.setScale(d.ForwardScale, 0.5);
  EXPECT_TRUE(d.state == State::Uncommitted && !d.computeFwd && !d.backendRecord);
  ASSERT_EQ(d.commit(), Code::Success);
  // The refused detach shows that the second commit did not go back to the row batch.
  EXPECT_EQ(rowBatchBackend.detach(d), Code::Failed);
  d.setOutputStrides(0, 2);
  EXPECT_EQ(d.state, State::Uncommitted);

  d.setScale(d.BackwardScale, 0.25);
  EXPECT_EQ(d.commit(), Code::Failed) << "no flag stands for these scales";
  d.backends = d.backends.first(1);
  EXPECT_EQ(d.commit(), Code::BadValue) << "every backend declines";
}

TEST_F(Descriptor, SettersRefuseBadValues) {
  TransformDescriptor d = ofLength(8);
  double scale = 7;
  EXPECT_EQ(d.getScale(6, scale), Code::BadValue);
  EXPECT_EQ(d.setScale(3, scale), Code::BadValue);
  EXPECT_EQ(d.setNumberOfTransforms(0), Code::BadValue);
  EXPECT_EQ(d.setThreadLimit(-1), Code::BadValue);
  EXPECT_EQ(d.setThreadLimit(5), Code::Success);
  EXPECT_EQ(d.getThreadLimit(), 5);
  // Commit settles the limit: the 5 accepted above reads back as 1 for this descriptor.
  d.commit();
  EXPECT_EQ(d.getThreadLimit(), 1);

  // Twelve dots show how far the read writes: "abc" and seven dashes make ten characters, and no
  // terminator follows, since the last two dots survive.
  char name[13] = "............";
  d.setDescriptorName("abc", '-');
  d.getDescriptorName(name);
  EXPECT_STREQ(name, "abc-------..");
}

TEST_F(Descriptor, SmallBackendComputesThePackingAskedFor) {
  TransformDescriptor d = ofLength<Kind::Real>(4);
  ASSERT_EQ(d.commit(), Code::Success);
  // Bin 0 is 10, bin 1 is (1 - 3) + (4 - 2)i = -2 + 2i and bin 2 is 1 - 2 + 3 - 4 = -2. Pack puts
  // bin 2 last, where Perm would put it second.
  float signal[] = {1, 2, 3, 4}, spectrum[4];
  EXPECT_EQ(d.compute(Direction::Forward, {.src = signal, .dst = spectrum, .packing = Packing::Pack}, nullptr),
            Code::Success);
  EXPECT_THAT(spectrum, testing::ElementsAre(10, -2, 2, -2));
  EXPECT_EQ(d.compute(Direction::Inverse, {.src = spectrum, .dst = signal, .packing = Packing{9}}, nullptr),
            Code::Failed);
}

TEST_F(Descriptor, RowBatchHonoursOffsetsDistancesAndTasks) {
  constexpr int len = 128, transforms = 10;
  TransformDescriptor d = ofLength(len);
  d.setNumberOfTransforms(transforms);
  d.setInputStrides(3, 1), d.setOutputStrides(5, 1);
  // The distances leave one unused element between inputs and two between outputs, so mixing up
  // the two layouts would shift the results.
  d.input.distance = len + 1, d.output.distance = len + 2;
  ASSERT_EQ(d.commit(), Code::Success);

  // Transform t gets an impulse of height t + 1, and so a flat spectrum.
  std::vector<ZepsComplex32f> src(3 + transforms * (len + 1)), dst(5 + transforms * (len + 2));
  for (int t = 0; t < transforms; ++t) src[3 + t * (len + 1)].re = t + 1;
  const auto heights = [&] {
    std::vector<float> lastBins;
    for (int t = 0; t < transforms; ++t) lastBins.push_back(dst[5 + t * (len + 2) + len - 1].re);
    return lastBins;
  };
  // Ten transforms over four tasks go three to a task: task 1 does transforms 3 to 5, and task 3
  // is left with transform 9 alone.
  for (int task : {1, 3}) computeTask(d, Direction::Forward, {src.data(), dst.data()}, task, 4);
  EXPECT_THAT(heights(), testing::ElementsAre(0, 0, 0, 4, 5, 6, 0, 0, 0, 10));
  d.compute(Direction::Inverse, {src.data(), dst.data()}, nullptr);
  EXPECT_THAT(heights(), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
}

}  // namespace q3::test
