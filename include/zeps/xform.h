/** @file
 *  The DCT and the Hilbert, Goertzel and wavelet transforms. */
#ifndef ZEPS_XFORM_H
#define ZEPS_XFORM_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
