/** @file
 *  zeps: one-dimensional signal-processing primitives for x86-64 with AVX2 and FMA.
 *
 *  A name reads `zeps<Operation>_<types>[_<modifiers>]`. Arrays may lie at any address. The arrays of one call do not
 *  overlap unless they are identical or the function says otherwise. Every function is reentrant, and only the
 *  allocation functions allocate. */
#ifndef ZEPS_H
#define ZEPS_H

#include "zeps/arith.h"
#include "zeps/convert.h"
#include "zeps/core.h"
#include "zeps/corr.h"
#include "zeps/elementwise.h"
#include "zeps/fir.h"
#include "zeps/generate.h"
#include "zeps/iir.h"
#include "zeps/sort.h"
#include "zeps/stats.h"
#include "zeps/transform.h"
#include "zeps/xform.h"

#endif
