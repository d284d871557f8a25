/*
 * Gives the templates of the wavelet bank their plain function names, one for each sample type and
 * direction. Each function only forwards its arguments, and the checks and the work happen in the
 * templates. A caller asks for the size, initialises a state in memory of that size, and then
 * transforms block after block, reading or setting the delay lines in between if needed. The
 * functions used on a state must share the sample type and direction of its Init.
 */
#include "xform/wavelet_bank.hpp"

using namespace q3::xform;

// type is that of the full-rate signal, here the input. It must match the Init called later, since
// the integer types need 4096 bytes more than DataType32f for the conversion buffer.
ZepsStatus zepsWTFwdGetSize(ZepsDataType type, int lenLow, int offsLow, int lenHigh, int offsHigh, int* size) {
  return bankGetSize<WtFwdState>(type, lenLow, offsLow, lenHigh, offsHigh, size);
}
// Here type describes the output of the synthesis; the two bands that go in are float in every
// variant.
ZepsStatus zepsWTInvGetSize(ZepsDataType type, int lenLow, int offsLow, int lenHigh, int offsHigh, int* size) {
  return bankGetSize<WtInvState>(type, lenLow, offsLow, lenHigh, offsHigh, size);
}

// With float samples no conversion buffer is set up, and the bands read the caller's signal
// directly.
ZepsStatus zepsWTFwdInit_32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                             int lenHigh, int offsHigh) {
  return bankInit<float>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
// The template argument is the signal type, which also fixes the identifier stored in the state. A
// state made here is refused by zepsWTFwd_32f with StatusStateMismatch.
ZepsStatus zepsWTFwdInit_8u32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                               int lenHigh, int offsHigh) {
  return bankInit<uint8_t>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
ZepsStatus zepsWTFwdInit_16u32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh) {
  return bankInit<uint16_t>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
ZepsStatus zepsWTFwdInit_16s32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh) {
  return bankInit<int16_t>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
// The inverse has a state type of its own, built from Up2ConvBand instead of ConvDown2Band.
ZepsStatus zepsWTInvInit_32f(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                             int lenHigh, int offsHigh) {
  return bankInit<float>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
// The suffix names the input first, so 32f8u means float bands in and 8-bit samples out; the
// template still takes just the 8-bit type.
ZepsStatus zepsWTInvInit_32f8u(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                               int lenHigh, int offsHigh) {
  return bankInit<uint8_t>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
ZepsStatus zepsWTInvInit_32f16u(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh) {
  return bankInit<uint16_t>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}
ZepsStatus zepsWTInvInit_32f16s(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh) {
  return bankInit<int16_t>(state, tapsLow, lenLow, offsLow, tapsHigh, lenHigh, offsHigh);
}

// dstLen counts the values written to each band, so src must hold 2 * dstLen samples: 100 values
// per band need 200 samples.
ZepsStatus zepsWTFwd_32f(const float* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state) {
  return analyze(src, dstLow, dstHigh, dstLen, state);
}
// Samples become floats in the state's buffer, 1024 at a time. The state is therefore written
// during the call, and two calls must not share it at once.
ZepsStatus zepsWTFwd_8u32f(const uint8_t* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state) {
  return analyze(src, dstLow, dstHigh, dstLen, state);
}
ZepsStatus zepsWTFwd_16u32f(const uint16_t* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state) {
  return analyze(src, dstLow, dstHigh, dstLen, state);
}
ZepsStatus zepsWTFwd_16s32f(const int16_t* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state) {
  return analyze(src, dstLow, dstHigh, dstLen, state);
}

// srcLen counts the values in each band, and dst receives twice as many samples. The low band's
// output is written there first and the high band's added, so dst also holds the intermediate
// result.
ZepsStatus zepsWTInv_32f(const float* srcLow, const float* srcHigh, int srcLen, float* dst, WtInvState* state) {
  return synthesize(srcLow, srcHigh, srcLen, dst, state);
}
// The bands are summed as floats in the state's buffer, and only the finished sum is rounded to
// nearest and stored in dst.
ZepsStatus zepsWTInv_32f8u(const float* srcLow, const float* srcHigh, int srcLen, uint8_t* dst, WtInvState* state) {
  return synthesize(srcLow, srcHigh, srcLen, dst, state);
}
ZepsStatus zepsWTInv_32f16u(const float* srcLow, const float* srcHigh, int srcLen, uint16_t* dst, WtInvState* state) {
  return synthesize(srcLow, srcHigh, srcLen, dst, state);
}
ZepsStatus zepsWTInv_32f16s(const float* srcLow, const float* srcHigh, int srcLen, int16_t* dst, WtInvState* state) {
  return synthesize(srcLow, srcHigh, srcLen, dst, state);
}

// Neither line may be null, so both bands are always set together.
ZepsStatus zepsWTFwdSetDlyLine_32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<float>(state, dlyLow, dlyHigh);
}
// The lines are float even for integer signals, because the bands see the samples only after
// conversion.
ZepsStatus zepsWTFwdSetDlyLine_8u32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<uint8_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTFwdSetDlyLine_16u32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<uint16_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTFwdSetDlyLine_16s32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<int16_t>(state, dlyLow, dlyHigh);
}
// For the inverse, the part after the live history is the band's delay of offset / 2 samples: an
// offset of 5 adds 2 values to that line.
ZepsStatus zepsWTInvSetDlyLine_32f(WtInvState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<float>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTInvSetDlyLine_32f8u(WtInvState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<uint8_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTInvSetDlyLine_32f16u(WtInvState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<uint16_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTInvSetDlyLine_32f16s(WtInvState* state, const float* dlyLow, const float* dlyHigh) {
  return setDelayLines<int16_t>(state, dlyLow, dlyHigh);
}
// Copies the lines out and leaves the state as it was, so a stream can be saved here and resumed
// later through the matching Set function.
ZepsStatus zepsWTFwdGetDlyLine_32f(const WtFwdState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<float>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTFwdGetDlyLine_8u32f(const WtFwdState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<uint8_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTFwdGetDlyLine_16u32f(const WtFwdState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<uint16_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTFwdGetDlyLine_16s32f(const WtFwdState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<int16_t>(state, dlyLow, dlyHigh);
}
// dlyLow and dlyHigh can need different lengths, as each follows the filter length and offset of
// its own band.
ZepsStatus zepsWTInvGetDlyLine_32f(const WtInvState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<float>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTInvGetDlyLine_32f8u(const WtInvState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<uint8_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTInvGetDlyLine_32f16u(const WtInvState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<uint16_t>(state, dlyLow, dlyHigh);
}
ZepsStatus zepsWTInvGetDlyLine_32f16s(const WtInvState* state, float* dlyLow, float* dlyHigh) {
  return getDelayLines<int16_t>(state, dlyLow, dlyHigh);
}
