/** @file
 *  Elementary functions and operations on complex vectors and packed spectra. */
#ifndef ZEPS_ELEMENTWISE_H
#define ZEPS_ELEMENTWISE_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
