/*
 * Gives the window templates one plainly named entry point per element type and calling form. The
 * pointer types select the template's element type, so suffix and signature must agree: 16s is
 * int16_t, 32f float, 64f double, and a trailing c means the complex counterpart. Names ending in
 * _I work in place by passing one pointer as both source and destination. The functions keep no
 * state and check nothing themselves; whatever status the template returns goes straight back to
 * the caller.
 */
#include "generate/generate.hpp"
#include "zeps/generate.h"

using namespace q3::generate;

// The frame in window.hpp forms 16-bit products in single precision, then rounds and saturates
// them. With rounding to nearest, 1001 weighted by 0.25 is 250.25 and is stored as 250.
ZepsStatus zepsWinBartlett_16s(const int16_t* src, int16_t* dst, int len) { return winBartlett(src, dst, len); }
// Passing the same pointer twice suits the frame in window.hpp, since it writes each product to
// the index it was read from. A template that read neighbours after writing them would break this
// form.
ZepsStatus zepsWinBartlett_16s_I(int16_t* srcDst, int len) { return winBartlett(srcDst, srcDst, len); }
// len counts complex elements, not reals: 100 elements are 200 values of int16_t. The frame gives
// both parts of an element the same weight, so {1000, -200} at 0.5 becomes {500, -100}.
ZepsStatus zepsWinBartlett_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return winBartlett(src, dst, len);
}
ZepsStatus zepsWinBartlett_16sc_I(ZepsComplex16s* srcDst, int len) { return winBartlett(srcDst, srcDst, len); }
// Floating-point products are stored as they come, with neither the integer rounding nor the
// saturation of the 16-bit forms.
ZepsStatus zepsWinBartlett_32f(const float* src, float* dst, int len) { return winBartlett(src, dst, len); }
ZepsStatus zepsWinBartlett_32f_I(float* srcDst, int len) { return winBartlett(srcDst, srcDst, len); }
ZepsStatus zepsWinBartlett_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return winBartlett(src, dst, len);
}
ZepsStatus zepsWinBartlett_32fc_I(ZepsComplex32f* srcDst, int len) { return winBartlett(srcDst, srcDst, len); }
// Double data are weighed by double weights; the other element types use single-precision ones.
ZepsStatus zepsWinBartlett_64f(const double* src, double* dst, int len) { return winBartlett(src, dst, len); }
ZepsStatus zepsWinBartlett_64f_I(double* srcDst, int len) { return winBartlett(srcDst, srcDst, len); }
ZepsStatus zepsWinBartlett_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return winBartlett(src, dst, len);
}
ZepsStatus zepsWinBartlett_64fc_I(ZepsComplex64f* srcDst, int len) { return winBartlett(srcDst, srcDst, len); }

// The Hann group repeats the Bartlett pattern over the same six element types, and only the
// template differs. A further element type would also need an entry in Q3_FOR_WINDOW_TYPES, which
// lists the types the windows are instantiated for.
ZepsStatus zepsWinHann_16s(const int16_t* src, int16_t* dst, int len) { return winHann(src, dst, len); }
ZepsStatus zepsWinHann_16s_I(int16_t* srcDst, int len) { return winHann(srcDst, srcDst, len); }
ZepsStatus zepsWinHann_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) { return winHann(src, dst, len); }
ZepsStatus zepsWinHann_16sc_I(ZepsComplex16s* srcDst, int len) { return winHann(srcDst, srcDst, len); }
ZepsStatus zepsWinHann_32f(const float* src, float* dst, int len) { return winHann(src, dst, len); }
ZepsStatus zepsWinHann_32f_I(float* srcDst, int len) { return winHann(srcDst, srcDst, len); }
ZepsStatus zepsWinHann_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) { return winHann(src, dst, len); }
ZepsStatus zepsWinHann_32fc_I(ZepsComplex32f* srcDst, int len) { return winHann(srcDst, srcDst, len); }
ZepsStatus zepsWinHann_64f(const double* src, double* dst, int len) { return winHann(src, dst, len); }
ZepsStatus zepsWinHann_64f_I(double* srcDst, int len) { return winHann(srcDst, srcDst, len); }
ZepsStatus zepsWinHann_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) { return winHann(src, dst, len); }
ZepsStatus zepsWinHann_64fc_I(ZepsComplex64f* srcDst, int len) { return winHann(srcDst, srcDst, len); }

// The Hamming signatures are identical to the Hann ones, so a call to the wrong template would
// compile without complaint. The template name in the body is what distinguishes the two groups.
ZepsStatus zepsWinHamming_16s(const int16_t* src, int16_t* dst, int len) { return winHamming(src, dst, len); }
ZepsStatus zepsWinHamming_16s_I(int16_t* srcDst, int len) { return winHamming(srcDst, srcDst, len); }
ZepsStatus zepsWinHamming_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return winHamming(src, dst, len);
}
ZepsStatus zepsWinHamming_16sc_I(ZepsComplex16s* srcDst, int len) { return winHamming(srcDst, srcDst, len); }
ZepsStatus zepsWinHamming_32f(const float* src, float* dst, int len) { return winHamming(src, dst, len); }
ZepsStatus zepsWinHamming_32f_I(float* srcDst, int len) { return winHamming(srcDst, srcDst, len); }
ZepsStatus zepsWinHamming_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return winHamming(src, dst, len);
}
ZepsStatus zepsWinHamming_32fc_I(ZepsComplex32f* srcDst, int len) { return winHamming(srcDst, srcDst, len); }
ZepsStatus zepsWinHamming_64f(const double* src, double* dst, int len) { return winHamming(src, dst, len); }
ZepsStatus zepsWinHamming_64f_I(double* srcDst, int len) { return winHamming(srcDst, srcDst, len); }
ZepsStatus zepsWinHamming_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return winHamming(src, dst, len);
}
ZepsStatus zepsWinHamming_64fc_I(ZepsComplex64f* srcDst, int len) { return winHamming(srcDst, srcDst, len); }

// alpha is passed on as given, and any limits on it are the template's business. It is a float
// here because the weights for 16-bit data are single precision too.
ZepsStatus zepsWinBlackman_16s(const int16_t* src, int16_t* dst, int len, float alpha) {
  return winBlackman(src, dst, len, alpha);
}
ZepsStatus zepsWinBlackman_16s_I(int16_t* srcDst, int len, float alpha) {
  return winBlackman(srcDst, srcDst, len, alpha);
}
// alpha stays one real number for complex data, as it shapes the weights and is not itself
// multiplied into the samples.
ZepsStatus zepsWinBlackman_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, float alpha) {
  return winBlackman(src, dst, len, alpha);
}
ZepsStatus zepsWinBlackman_16sc_I(ZepsComplex16s* srcDst, int len, float alpha) {
  return winBlackman(srcDst, srcDst, len, alpha);
}
ZepsStatus zepsWinBlackman_32f(const float* src, float* dst, int len, float alpha) {
  return winBlackman(src, dst, len, alpha);
}
ZepsStatus zepsWinBlackman_32f_I(float* srcDst, int len, float alpha) {
  return winBlackman(srcDst, srcDst, len, alpha);
}
ZepsStatus zepsWinBlackman_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float alpha) {
  return winBlackman(src, dst, len, alpha);
}
ZepsStatus zepsWinBlackman_32fc_I(ZepsComplex32f* srcDst, int len, float alpha) {
  return winBlackman(srcDst, srcDst, len, alpha);
}
// alpha is a double for double data, so it is not narrowed before the weights are computed. A
// value such as 0.16 would already be off by about 4e-9 as a float.
ZepsStatus zepsWinBlackman_64f(const double* src, double* dst, int len, double alpha) {
  return winBlackman(src, dst, len, alpha);
}
ZepsStatus zepsWinBlackman_64f_I(double* srcDst, int len, double alpha) {
  return winBlackman(srcDst, srcDst, len, alpha);
}
ZepsStatus zepsWinBlackman_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double alpha) {
  return winBlackman(src, dst, len, alpha);
}
ZepsStatus zepsWinBlackman_64fc_I(ZepsComplex64f* srcDst, int len, double alpha) {
  return winBlackman(srcDst, srcDst, len, alpha);
}
// The Std group calls the same winBlackman, but with three arguments. The shape is then whatever
// that template uses when no alpha is given, and a change to it reaches these twelve functions
// without an edit here.
ZepsStatus zepsWinBlackmanStd_16s(const int16_t* src, int16_t* dst, int len) { return winBlackman(src, dst, len); }
ZepsStatus zepsWinBlackmanStd_16s_I(int16_t* srcDst, int len) { return winBlackman(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanStd_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return winBlackman(src, dst, len);
}
ZepsStatus zepsWinBlackmanStd_16sc_I(ZepsComplex16s* srcDst, int len) { return winBlackman(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanStd_32f(const float* src, float* dst, int len) { return winBlackman(src, dst, len); }
ZepsStatus zepsWinBlackmanStd_32f_I(float* srcDst, int len) { return winBlackman(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanStd_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return winBlackman(src, dst, len);
}
ZepsStatus zepsWinBlackmanStd_32fc_I(ZepsComplex32f* srcDst, int len) { return winBlackman(srcDst, srcDst, len); }
// With no alpha in the signature, the double forms differ from the float ones in the element type
// alone.
ZepsStatus zepsWinBlackmanStd_64f(const double* src, double* dst, int len) { return winBlackman(src, dst, len); }
ZepsStatus zepsWinBlackmanStd_64f_I(double* srcDst, int len) { return winBlackman(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanStd_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return winBlackman(src, dst, len);
}
ZepsStatus zepsWinBlackmanStd_64fc_I(ZepsComplex64f* srcDst, int len) { return winBlackman(srcDst, srcDst, len); }
// The Opt group has a template of its own, winBlackmanOpt, which receives only the pointers and
// the length. Its signatures match the Std ones, so swapping the two templates would change the
// results and not the build.
ZepsStatus zepsWinBlackmanOpt_16s(const int16_t* src, int16_t* dst, int len) { return winBlackmanOpt(src, dst, len); }
ZepsStatus zepsWinBlackmanOpt_16s_I(int16_t* srcDst, int len) { return winBlackmanOpt(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanOpt_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return winBlackmanOpt(src, dst, len);
}
ZepsStatus zepsWinBlackmanOpt_16sc_I(ZepsComplex16s* srcDst, int len) { return winBlackmanOpt(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanOpt_32f(const float* src, float* dst, int len) { return winBlackmanOpt(src, dst, len); }
ZepsStatus zepsWinBlackmanOpt_32f_I(float* srcDst, int len) { return winBlackmanOpt(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanOpt_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return winBlackmanOpt(src, dst, len);
}
ZepsStatus zepsWinBlackmanOpt_32fc_I(ZepsComplex32f* srcDst, int len) { return winBlackmanOpt(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanOpt_64f(const double* src, double* dst, int len) { return winBlackmanOpt(src, dst, len); }
ZepsStatus zepsWinBlackmanOpt_64f_I(double* srcDst, int len) { return winBlackmanOpt(srcDst, srcDst, len); }
ZepsStatus zepsWinBlackmanOpt_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return winBlackmanOpt(src, dst, len);
}
ZepsStatus zepsWinBlackmanOpt_64fc_I(ZepsComplex64f* srcDst, int len) { return winBlackmanOpt(srcDst, srcDst, len); }

// Kaiser has no form without alpha here, so the caller has to choose one. As with Blackman, it is
// a float for everything but double data.
ZepsStatus zepsWinKaiser_16s(const int16_t* src, int16_t* dst, int len, float alpha) {
  return winKaiser(src, dst, len, alpha);
}
ZepsStatus zepsWinKaiser_16s_I(int16_t* srcDst, int len, float alpha) { return winKaiser(srcDst, srcDst, len, alpha); }
ZepsStatus zepsWinKaiser_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, float alpha) {
  return winKaiser(src, dst, len, alpha);
}
ZepsStatus zepsWinKaiser_16sc_I(ZepsComplex16s* srcDst, int len, float alpha) {
  return winKaiser(srcDst, srcDst, len, alpha);
}
ZepsStatus zepsWinKaiser_32f(const float* src, float* dst, int len, float alpha) {
  return winKaiser(src, dst, len, alpha);
}
ZepsStatus zepsWinKaiser_32f_I(float* srcDst, int len, float alpha) { return winKaiser(srcDst, srcDst, len, alpha); }
// The length is again in complex elements, while alpha remains a single real parameter.
ZepsStatus zepsWinKaiser_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float alpha) {
  return winKaiser(src, dst, len, alpha);
}
ZepsStatus zepsWinKaiser_32fc_I(ZepsComplex32f* srcDst, int len, float alpha) {
  return winKaiser(srcDst, srcDst, len, alpha);
}
// The double forms keep alpha in double all the way to the template, real and complex alike.
ZepsStatus zepsWinKaiser_64f(const double* src, double* dst, int len, double alpha) {
  return winKaiser(src, dst, len, alpha);
}
ZepsStatus zepsWinKaiser_64f_I(double* srcDst, int len, double alpha) { return winKaiser(srcDst, srcDst, len, alpha); }
ZepsStatus zepsWinKaiser_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double alpha) {
  return winKaiser(src, dst, len, alpha);
}
// In place, the complex samples are overwritten by their weighted values, so a caller that still
// needs the originals must use the form with a separate dst.
ZepsStatus zepsWinKaiser_64fc_I(ZepsComplex64f* srcDst, int len, double alpha) {
  return winKaiser(srcDst, srcDst, len, alpha);
}
