/** @file
 *  Correlation, convolution, median filtering and pattern matching. */
#ifndef ZEPS_CORR_H
#define ZEPS_CORR_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
