/** @file
 *  The FFT, and the DFT of any length. */
#ifndef ZEPS_TRANSFORM_H
#define ZEPS_TRANSFORM_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
