/*
 * Gives the filters of q3::iir their flat entry points: each function forwards its arguments,
 * names the types where a template needs them, and returns the status it gets, testing nothing
 * itself. Where two types are named, the first is that of the taps and the arithmetic, the second
 * that of the data. A caller asks for a size, initialises a state with a buffer and then filters,
 * and the state carries the history from call to call. An IirState pointer shows neither types nor
 * structure, so the compiler accepts a state made for other types. Sparse filters have a handle of
 * their own, and filter design uses none.
 */
#include "filter/iir/design/design.hpp"
#include "filter/iir/filter.hpp"
#include "filter/iir/sparse.hpp"
#include "filter/iir/zero_phase.hpp"
#include "zeps/iir.h"

namespace iir = q3::iir;
using enum iir::Structure;

// With the arbitrary structure the count is the order of one section. The size is asked for a
// combination of structure, two types and count, and the init call has to repeat the same
// combination for the size to hold.
ZepsStatus zepsIIRGetStateSize_32f(int order, int* size) {
  return iir::getStateSize<float, float>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize_32fc(int order, int* size) {
  return iir::getStateSize<ZepsComplex32f, ZepsComplex32f>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize_64f(int order, int* size) {
  return iir::getStateSize<double, double>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize_64fc(int order, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex64f>(arbitrary, order, size);
}
// Double taps on float data. The filter template is defined in filter.cpp and instantiated there
// for a fixed list of type pairs, so a new pair among these entry points also needs a line in that
// list, or the program will not link.
ZepsStatus zepsIIRGetStateSize64f_32f(int order, int* size) {
  return iir::getStateSize<double, float>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize64fc_32fc(int order, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex32f>(arbitrary, order, size);
}
// Float taps lose nothing when 16-bit data is widened, since a float has 24 significant bits.
// Double taps are offered for the same data further down, for filters that need more precision in
// the recursion.
ZepsStatus zepsIIRGetStateSize32f_16s(int order, int* size) {
  return iir::getStateSize<float, int16_t>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize32fc_16sc(int order, int* size) {
  return iir::getStateSize<ZepsComplex32f, ZepsComplex16s>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize64f_16s(int order, int* size) {
  return iir::getStateSize<double, int16_t>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize64fc_16sc(int order, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex16s>(arbitrary, order, size);
}
// Data of 32 bits is paired with double taps only. Widened to float, 16777217 would become
// 16777216, whereas a double holds each int32_t exactly.
ZepsStatus zepsIIRGetStateSize64f_32s(int order, int* size) {
  return iir::getStateSize<double, int32_t>(arbitrary, order, size);
}
ZepsStatus zepsIIRGetStateSize64fc_32sc(int order, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex32s>(arbitrary, order, size);
}
// Here the count is a number of second-order sections, not an order: a filter of order 6 needs
// numBq = 3, and passing 6 would ask for a state of twice the order.
ZepsStatus zepsIIRGetStateSize_BiQuad_32f(int numBq, int* size) {
  return iir::getStateSize<float, float>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize_BiQuad_32fc(int numBq, int* size) {
  return iir::getStateSize<ZepsComplex32f, ZepsComplex32f>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize_BiQuad_64f(int numBq, int* size) {
  return iir::getStateSize<double, double>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize_BiQuad_64fc(int numBq, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex64f>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize64f_BiQuad_32f(int numBq, int* size) {
  return iir::getStateSize<double, float>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize64fc_BiQuad_32fc(int numBq, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex32f>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize32f_BiQuad_16s(int numBq, int* size) {
  return iir::getStateSize<float, int16_t>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize32fc_BiQuad_16sc(int numBq, int* size) {
  return iir::getStateSize<ZepsComplex32f, ZepsComplex16s>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize64f_BiQuad_16s(int numBq, int* size) {
  return iir::getStateSize<double, int16_t>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize64fc_BiQuad_16sc(int numBq, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex16s>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize64f_BiQuad_32s(int numBq, int* size) {
  return iir::getStateSize<double, int32_t>(biquads, numBq, size);
}
ZepsStatus zepsIIRGetStateSize64fc_BiQuad_32sc(int numBq, int* size) {
  return iir::getStateSize<ZepsComplex64f, ZepsComplex32s>(biquads, numBq, size);
}
// The direct structure takes the same arguments as biquads but is another kind of state, so its
// size must come from here even for equal numBq.
ZepsStatus zepsIIRGetStateSize_BiQuad_DF1_32f(int numBq, int* size) {
  return iir::getStateSize<float, float>(direct, numBq, size);
}
// On integers the direct form keeps the last two inputs and outputs of each section as doubles,
// besides the transposed delay line that it filters with. For numBq = 3 that makes 12 doubles of
// history, which the biquads structure does not use.
ZepsStatus zepsIIRGetStateSize64f_BiQuad_DF1_32s(int numBq, int* size) {
  return iir::getStateSize<double, int32_t>(direct, numBq, size);
}

// The handle comes back through state, and buffer must have the size reported for the same
// structure, types and order. No function here releases a state, so the buffer remains the
// caller's to manage.
ZepsStatus zepsIIRInit_32f(IirState** state, const float* taps, int order, const float* dlyLine, uint8_t* buffer) {
  return iir::init<float, float>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit_32fc(IirState** state, const ZepsComplex32f* taps, int order, const ZepsComplex32f* dlyLine,
                            uint8_t* buffer) {
  return iir::init<ZepsComplex32f, ZepsComplex32f>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit_64f(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer) {
  return iir::init<double, double>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit_64fc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                            uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex64f>(arbitrary, state, taps, order, dlyLine, buffer);
}
// Taps and delay line are both double although the data will be float. The delay line belongs to
// the arithmetic, not to the samples.
ZepsStatus zepsIIRInit64f_32f(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer) {
  return iir::init<double, float>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64fc_32fc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                                uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex32f>(arbitrary, state, taps, order, dlyLine, buffer);
}
// A state with real float taps may hold a twin in double precision. When it does, roadOf sends the
// runs of integer data to the twin whatever their length, so float taps do not imply that the
// recursion runs in float.
ZepsStatus zepsIIRInit32f_16s(IirState** state, const float* taps, int order, const float* dlyLine, uint8_t* buffer) {
  return iir::init<float, int16_t>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit32fc_16sc(IirState** state, const ZepsComplex32f* taps, int order, const ZepsComplex32f* dlyLine,
                                uint8_t* buffer) {
  return iir::init<ZepsComplex32f, ZepsComplex16s>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64f_16s(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer) {
  return iir::init<double, int16_t>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64fc_16sc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                                uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex16s>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64f_32s(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer) {
  return iir::init<double, int32_t>(arbitrary, state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64fc_32sc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                                uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex32s>(arbitrary, state, taps, order, dlyLine, buffer);
}

// Taps and delay values are laid out for numBq sections, through which the signal passes in turn.
// A transposed second-order section works with two delay values, dlyLine[0] and dlyLine[1].
ZepsStatus zepsIIRInit_BiQuad_32f(IirState** state, const float* taps, int numBq, const float* dlyLine,
                                  uint8_t* buffer) {
  return iir::init<float, float>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit_BiQuad_32fc(IirState** state, const ZepsComplex32f* taps, int numBq,
                                   const ZepsComplex32f* dlyLine, uint8_t* buffer) {
  return iir::init<ZepsComplex32f, ZepsComplex32f>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit_BiQuad_64f(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                  uint8_t* buffer) {
  return iir::init<double, double>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit_BiQuad_64fc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                   const ZepsComplex64f* dlyLine, uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex64f>(biquads, state, taps, numBq, dlyLine, buffer);
}
// The delay values are sums of products, such as b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2, rather
// than past samples. Kept in the float of the data they would lose digits that the double
// recursion relies on.
ZepsStatus zepsIIRInit64f_BiQuad_32f(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                     uint8_t* buffer) {
  return iir::init<double, float>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64fc_BiQuad_32fc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                       const ZepsComplex64f* dlyLine, uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex32f>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit32f_BiQuad_16s(IirState** state, const float* taps, int numBq, const float* dlyLine,
                                     uint8_t* buffer) {
  return iir::init<float, int16_t>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit32fc_BiQuad_16sc(IirState** state, const ZepsComplex32f* taps, int numBq,
                                       const ZepsComplex32f* dlyLine, uint8_t* buffer) {
  return iir::init<ZepsComplex32f, ZepsComplex16s>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64f_BiQuad_16s(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                     uint8_t* buffer) {
  return iir::init<double, int16_t>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64fc_BiQuad_16sc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                       const ZepsComplex64f* dlyLine, uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex16s>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64f_BiQuad_32s(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                     uint8_t* buffer) {
  return iir::init<double, int32_t>(biquads, state, taps, numBq, dlyLine, buffer);
}
ZepsStatus zepsIIRInit64fc_BiQuad_32sc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                       const ZepsComplex64f* dlyLine, uint8_t* buffer) {
  return iir::init<ZepsComplex64f, ZepsComplex32s>(biquads, state, taps, numBq, dlyLine, buffer);
}

// For float data this state is filtered in direct form I, each section over the whole call. The
// filter therefore does not cut such a call into runs, and the length of the call has no part in
// choosing its road.
ZepsStatus zepsIIRInit_BiQuad_DF1_32f(IirState** state, const float* taps, int numBq, const float* dlyLine,
                                      uint8_t* buffer) {
  return iir::init<float, float>(direct, state, taps, numBq, dlyLine, buffer);
}
// The delay line has the type of the data here, unlike in the other init functions, because this
// form remembers samples and not sums. Before filtering, each section's transposed values are
// computed from them. With b1 = 2, b2 = 1, a1 = 0.5, a2 = 0.25, x1 = 3, x2 = 4, y1 = 2 and y2 = 8,
// the first is (6 + 4) - (1 + 2) = 7 and the second 3 - 0.5 = 2.5.
ZepsStatus zepsIIRInit64f_BiQuad_DF1_32s(IirState** state, const double* taps, int numBq, const int32_t* dlyLine,
                                         uint8_t* buffer) {
  return iir::init<double, int32_t>(direct, state, taps, numBq, dlyLine, buffer);
}

// Replaces the history of a state while its taps stay. Both types are named again because the
// handle does not carry them, and they must be those of the init call.
ZepsStatus zepsIIRSetDlyLine_32f(IirState* state, const float* dlyLine) {
  return iir::setDlyLine<float, float>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine_32fc(IirState* state, const ZepsComplex32f* dlyLine) {
  return iir::setDlyLine<ZepsComplex32f, ZepsComplex32f>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine_64f(IirState* state, const double* dlyLine) {
  return iir::setDlyLine<double, double>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine_64fc(IirState* state, const ZepsComplex64f* dlyLine) {
  return iir::setDlyLine<ZepsComplex64f, ZepsComplex64f>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine64f_32f(IirState* state, const double* dlyLine) {
  return iir::setDlyLine<double, float>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine64fc_32fc(IirState* state, const ZepsComplex64f* dlyLine) {
  return iir::setDlyLine<ZepsComplex64f, ZepsComplex32f>(state, dlyLine);
}
// The signature equals that of the setter for float data, and just the second template argument
// differs. A mix-up between the two compiles without a warning, so the name has to be matched to
// the init function.
ZepsStatus zepsIIRSetDlyLine32f_16s(IirState* state, const float* dlyLine) {
  return iir::setDlyLine<float, int16_t>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine32fc_16sc(IirState* state, const ZepsComplex32f* dlyLine) {
  return iir::setDlyLine<ZepsComplex32f, ZepsComplex16s>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine64f_16s(IirState* state, const double* dlyLine) {
  return iir::setDlyLine<double, int16_t>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine64fc_16sc(IirState* state, const ZepsComplex64f* dlyLine) {
  return iir::setDlyLine<ZepsComplex64f, ZepsComplex16s>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine64f_32s(IirState* state, const double* dlyLine) {
  return iir::setDlyLine<double, int32_t>(state, dlyLine);
}
ZepsStatus zepsIIRSetDlyLine64fc_32sc(IirState* state, const ZepsComplex64f* dlyLine) {
  return iir::setDlyLine<ZepsComplex64f, ZepsComplex32s>(state, dlyLine);
}
// Goes to a function of its own because the values are integer samples, not sums in the taps'
// type. It is meant for states with the direct structure, whose history lies in df1DlyLine.
ZepsStatus zepsIIRSetDlyLine64f_DF1_32s(IirState* state, const int32_t* dlyLine) {
  return iir::setDf1DlyLine(state, dlyLine);
}
// The state is const, so reading the history does not disturb a running filter. If a float state
// has a twin, its runs advance the twin, and the float state's own delay line is then not the one
// that moves.
ZepsStatus zepsIIRGetDlyLine_32f(const IirState* state, float* dlyLine) {
  return iir::getDlyLine<float, float>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine_32fc(const IirState* state, ZepsComplex32f* dlyLine) {
  return iir::getDlyLine<ZepsComplex32f, ZepsComplex32f>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine_64f(const IirState* state, double* dlyLine) {
  return iir::getDlyLine<double, double>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine_64fc(const IirState* state, ZepsComplex64f* dlyLine) {
  return iir::getDlyLine<ZepsComplex64f, ZepsComplex64f>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine64f_32f(const IirState* state, double* dlyLine) {
  return iir::getDlyLine<double, float>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine64fc_32fc(const IirState* state, ZepsComplex64f* dlyLine) {
  return iir::getDlyLine<ZepsComplex64f, ZepsComplex32f>(state, dlyLine);
}
// Delay values are not scaled. The scale factor acts on outputs alone, as they are narrowed: with
// scaleFactor = 3 an output of 1000 is delivered as 125, while the recursion goes on from 1000.
ZepsStatus zepsIIRGetDlyLine32f_16s(const IirState* state, float* dlyLine) {
  return iir::getDlyLine<float, int16_t>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine32fc_16sc(const IirState* state, ZepsComplex32f* dlyLine) {
  return iir::getDlyLine<ZepsComplex32f, ZepsComplex16s>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine64f_16s(const IirState* state, double* dlyLine) {
  return iir::getDlyLine<double, int16_t>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine64fc_16sc(const IirState* state, ZepsComplex64f* dlyLine) {
  return iir::getDlyLine<ZepsComplex64f, ZepsComplex16s>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine64f_32s(const IirState* state, double* dlyLine) {
  return iir::getDlyLine<double, int32_t>(state, dlyLine);
}
ZepsStatus zepsIIRGetDlyLine64fc_32sc(const IirState* state, ZepsComplex64f* dlyLine) {
  return iir::getDlyLine<ZepsComplex64f, ZepsComplex32s>(state, dlyLine);
}
// The past outputs are kept as unrounded doubles, and an int32_t cannot hold their fractions.
// Reading the values and setting them again may therefore continue the signal slightly differently
// from leaving the state alone.
ZepsStatus zepsIIRGetDlyLine64f_DF1_32s(const IirState* state, int32_t* dlyLine) {
  return iir::getDf1DlyLine(state, dlyLine);
}

// One function serves the arbitrary, biquads and direct structures, because the structure is read
// from the state. The length of a run also matters: at order 8, a run of 4 * 8 = 32 samples goes
// by recursion and one of 33 may take the look-ahead or the passes. A twin or a seamless
// look-ahead is chosen before the length is considered. The same signal cut into calls of other
// lengths can thus take another road.
ZepsStatus zepsIIR_32f(const float* src, float* dst, int len, IirState* state) {
  return iir::checkedFilter<float>(src, dst, len, state);
}
// Source and destination are the same array. With data of the taps' type the recursion works on it
// directly, without a block in between, so a kernel must load an input before it stores the output
// that replaces it.
ZepsStatus zepsIIR_32f_I(float* srcDst, int len, IirState* state) {
  return iir::checkedFilter<float>(srcDst, srcDst, len, state);
}
ZepsStatus zepsIIR_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, IirState* state) {
  return iir::checkedFilter<ZepsComplex32f>(src, dst, len, state);
}
ZepsStatus zepsIIR_32fc_I(ZepsComplex32f* srcDst, int len, IirState* state) {
  return iir::checkedFilter<ZepsComplex32f>(srcDst, srcDst, len, state);
}
// Doubles that are aligned as their type requires can be filtered where they lie. If either array
// is not, the passes work on aligned copies instead, so alignment affects the road and not whether
// the call works.
ZepsStatus zepsIIR_64f(const double* src, double* dst, int len, IirState* state) {
  return iir::checkedFilter<double>(src, dst, len, state);
}
ZepsStatus zepsIIR_64f_I(double* srcDst, int len, IirState* state) {
  return iir::checkedFilter<double>(srcDst, srcDst, len, state);
}
ZepsStatus zepsIIR_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, IirState* state) {
  return iir::checkedFilter<ZepsComplex64f>(src, dst, len, state);
}
ZepsStatus zepsIIR_64fc_I(ZepsComplex64f* srcDst, int len, IirState* state) {
  return iir::checkedFilter<ZepsComplex64f>(srcDst, srcDst, len, state);
}
// Outputs are rounded from double to float in the caller's rounding mode and are not saturated:
// under rounding to nearest, 1e39 becomes infinity.
ZepsStatus zepsIIR64f_32f(const float* src, float* dst, int len, IirState* state) {
  return iir::checkedFilter<double>(src, dst, len, state);
}
ZepsStatus zepsIIR64f_32f_I(float* srcDst, int len, IirState* state) {
  return iir::checkedFilter<double>(srcDst, srcDst, len, state);
}
ZepsStatus zepsIIR64fc_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, IirState* state) {
  return iir::checkedFilter<ZepsComplex64f>(src, dst, len, state);
}
ZepsStatus zepsIIR64fc_32fc_I(ZepsComplex32f* srcDst, int len, IirState* state) {
  return iir::checkedFilter<ZepsComplex64f>(srcDst, srcDst, len, state);
}

// Each output is multiplied by 2^-scaleFactor, rounded and saturated. With scaleFactor = 1, an
// output of 40000 gives 20000 and 5 gives 2 when ties go to even. With 0, 40000 is held at 32767,
// and a negative factor enlarges: -2 turns 5 into 20.
ZepsStatus zepsIIR32f_16s_Sfs(const int16_t* src, int16_t* dst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<float>(src, dst, len, state, scaleFactor);
}
// Filtering in place works because a block is widened into a local array before its outputs are
// written, so a write only replaces inputs that have been read.
ZepsStatus zepsIIR32f_16s_ISfs(int16_t* srcDst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<float>(srcDst, srcDst, len, state, scaleFactor);
}
// The parts of a complex number are narrowed as separate reals. With scaleFactor = 0, (40000, 5)
// becomes (32767, 5), so saturation can change the phase as well as the magnitude.
ZepsStatus zepsIIR32fc_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, IirState* state,
                                int scaleFactor) {
  return iir::checkedFilter<ZepsComplex32f>(src, dst, len, state, scaleFactor);
}
ZepsStatus zepsIIR32fc_16sc_ISfs(ZepsComplex16s* srcDst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<ZepsComplex32f>(srcDst, srcDst, len, state, scaleFactor);
}
// Extreme scale factors are clamped, for double to 2 * (1024 - 2) = 2044 either way and for float
// to 252. The scaling is split over two multipliers, since one factor of that size would not be a
// normal number.
ZepsStatus zepsIIR64f_16s_Sfs(const int16_t* src, int16_t* dst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<double>(src, dst, len, state, scaleFactor);
}
ZepsStatus zepsIIR64f_16s_ISfs(int16_t* srcDst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<double>(srcDst, srcDst, len, state, scaleFactor);
}
ZepsStatus zepsIIR64fc_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, IirState* state,
                                int scaleFactor) {
  return iir::checkedFilter<ZepsComplex64f>(src, dst, len, state, scaleFactor);
}
ZepsStatus zepsIIR64fc_16sc_ISfs(ZepsComplex16s* srcDst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<ZepsComplex64f>(srcDst, srcDst, len, state, scaleFactor);
}
// A state with the direct structure also comes through here, and filter hands it to filterDirect.
// Nothing in the call tells the two cases apart, only the state.
ZepsStatus zepsIIR64f_32s_Sfs(const int32_t* src, int32_t* dst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<double>(src, dst, len, state, scaleFactor);
}
ZepsStatus zepsIIR64f_32s_ISfs(int32_t* srcDst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<double>(srcDst, srcDst, len, state, scaleFactor);
}
ZepsStatus zepsIIR64fc_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s* dst, int len, IirState* state,
                                int scaleFactor) {
  return iir::checkedFilter<ZepsComplex64f>(src, dst, len, state, scaleFactor);
}
ZepsStatus zepsIIR64fc_32sc_ISfs(ZepsComplex32s* srcDst, int len, IirState* state, int scaleFactor) {
  return iir::checkedFilter<ZepsComplex64f>(srcDst, srcDst, len, state, scaleFactor);
}

// One len holds for all channels, and states supplies a handle for each. A state holds the history
// of one signal, so channels that shared one would run into each other's past.
ZepsStatus zepsIIR_32f_P(const float* const* src, float* const* dst, int len, int channels, IirState* const* states) {
  return iir::checkedChannels<float>(src, dst, len, channels, states);
}
// The data type is spelled out here, while the call above leaves it to be deduced. The pointers in
// srcDst lead to float and not to const float, unlike those in src.
ZepsStatus zepsIIR_32f_IP(float* const* srcDst, int len, int channels, IirState* const* states) {
  return iir::checkedChannels<float, float>(srcDst, srcDst, len, channels, states);
}
// Scale factors come as an array, in place of the single int of the one-channel functions.
ZepsStatus zepsIIR64f_32s_PSfs(const int32_t* const* src, int32_t* const* dst, int len, int channels,
                               IirState* const* states, const int* scaleFactors) {
  return iir::checkedChannels<double>(src, dst, len, channels, states, scaleFactors);
}
ZepsStatus zepsIIR64f_32s_IPSfs(int32_t* const* srcDst, int len, int channels, IirState* const* states,
                                const int* scaleFactors) {
  return iir::checkedChannels<double, int32_t>(srcDst, srcDst, len, channels, states, scaleFactors);
}

// Zero-phase filters have sizes of their own and take no structure: the count is an order, and
// real floating-point types are the only ones offered.
ZepsStatus zepsIIRIIRGetStateSize_32f(int order, int* size) { return iir::getZeroPhaseSize<float, float>(order, size); }
ZepsStatus zepsIIRIIRGetStateSize_64f(int order, int* size) {
  return iir::getZeroPhaseSize<double, double>(order, size);
}
ZepsStatus zepsIIRIIRGetStateSize64f_32f(int order, int* size) {
  return iir::getZeroPhaseSize<double, float>(order, size);
}
// The handle has the same type as that of the ordinary filters but is set up by initZeroPhase. It
// should go only to the zero-phase functions, and the compiler does not enforce this.
ZepsStatus zepsIIRIIRInit_32f(IirState** state, const float* taps, int order, const float* dlyLine, uint8_t* buffer) {
  return iir::initZeroPhase<float, float>(state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRIIRInit_64f(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer) {
  return iir::initZeroPhase<double, double>(state, taps, order, dlyLine, buffer);
}
ZepsStatus zepsIIRIIRInit64f_32f(IirState** state, const double* taps, int order, const double* dlyLine,
                                 uint8_t* buffer) {
  return iir::initZeroPhase<double, float>(state, taps, order, dlyLine, buffer);
}
// The delay line is again in the taps' type, and a separate function sets it because the state was
// laid out by the zero-phase init.
ZepsStatus zepsIIRIIRSetDlyLine_32f(IirState* state, const float* dlyLine) {
  return iir::setZeroPhaseDlyLine<float, float>(state, dlyLine);
}
ZepsStatus zepsIIRIIRSetDlyLine_64f(IirState* state, const double* dlyLine) {
  return iir::setZeroPhaseDlyLine<double, double>(state, dlyLine);
}
ZepsStatus zepsIIRIIRSetDlyLine64f_32f(IirState* state, const double* dlyLine) {
  return iir::setZeroPhaseDlyLine<double, float>(state, dlyLine);
}
ZepsStatus zepsIIRIIRGetDlyLine_32f(const IirState* state, float* dlyLine) {
  return iir::getZeroPhaseDlyLine<float, float>(state, dlyLine);
}
ZepsStatus zepsIIRIIRGetDlyLine_64f(const IirState* state, double* dlyLine) {
  return iir::getZeroPhaseDlyLine<double, double>(state, dlyLine);
}
ZepsStatus zepsIIRIIRGetDlyLine64f_32f(const IirState* state, double* dlyLine) {
  return iir::getZeroPhaseDlyLine<double, float>(state, dlyLine);
}

// Takes no scale factor, as there is no integer data to narrow to. The template argument is the
// taps' type, and the data type follows from the pointers.
ZepsStatus zepsIIRIIR_32f(const float* src, float* dst, int len, IirState* state) {
  return iir::filterZeroPhase<float>(src, dst, len, state);
}
ZepsStatus zepsIIRIIR_32f_I(float* srcDst, int len, IirState* state) {
  return iir::filterZeroPhase<float>(srcDst, srcDst, len, state);
}
ZepsStatus zepsIIRIIR_64f(const double* src, double* dst, int len, IirState* state) {
  return iir::filterZeroPhase<double>(src, dst, len, state);
}
ZepsStatus zepsIIRIIR_64f_I(double* srcDst, int len, IirState* state) {
  return iir::filterZeroPhase<double>(srcDst, srcDst, len, state);
}
// The state must have been made with double taps for float data, by zepsIIRIIRInit64f_32f. The
// argument types equal those of the all-float function, so the name is the only guide.
ZepsStatus zepsIIRIIR64f_32f(const float* src, float* dst, int len, IirState* state) {
  return iir::filterZeroPhase<double>(src, dst, len, state);
}
ZepsStatus zepsIIRIIR64f_32f_I(float* srcDst, int len, IirState* state) {
  return iir::filterZeroPhase<double>(srcDst, srcDst, len, state);
}

// The size is asked for before the positions are handed over, so the caller gives the last
// position of each part by hand. They must agree with the positions passed to the init function
// later.
ZepsStatus zepsIIRSparseGetStateSize_32f(int nFir, int nIir, int firLastPos, int iirLastPos, int* size) {
  return iir::getSparseSize(nFir, nIir, firLastPos, iirLastPos, size);
}
// Taps and positions are single arrays that serve both parts, divided by the counts nFir and nIir.
// The separate handle type makes the compiler refuse a sparse state in the ordinary functions, and
// the reverse.
ZepsStatus zepsIIRSparseInit_32f(ZepsIirSparseState** state, const float* taps, const int32_t* positions, int nFir,
                                 int nIir, const float* dlyLine, uint8_t* buffer) {
  return iir::initSparse(state, taps, positions, nFir, nIir, dlyLine, buffer);
}
// Sparse filtering is offered for float taps on float data alone, which is why no template
// arguments appear.
ZepsStatus zepsIIRSparse_32f(const float* src, float* dst, int len, ZepsIirSparseState* state) {
  return iir::filterSparse(src, dst, len, state);
}

// Design works in double whatever the filter will run in, so the size depends on the order only.
// The Matrix type that the design uses has room for 12 rows.
ZepsStatus zepsIIRGenGetBufferSize(int order, int* size) { return iir::getDesignBufferSize(order, size); }
// The result goes to taps and no state is created; a filter still has to be initialised with them.
// The design buffer is sized by zepsIIRGenGetBufferSize, not by a state size function.
ZepsStatus zepsIIRGenLowpass_64f(double rFreq, double rp, int order, double* taps, ZepsIirFilterType filterType,
                                 uint8_t* buffer) {
  return iir::design(iir::Band::lowpass, rFreq, rp, order, taps, filterType, buffer);
}
// Differs from the lowpass function in the band alone, so a change to the arguments of iir::design
// has to be made in both.
ZepsStatus zepsIIRGenHighpass_64f(double rFreq, double rp, int order, double* taps, ZepsIirFilterType filterType,
                                  uint8_t* buffer) {
  return iir::design(iir::Band::highpass, rFreq, rp, order, taps, filterType, buffer);
}
