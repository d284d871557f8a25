/** @file
 *  Elementwise addition, subtraction, multiplication and division. */
#ifndef ZEPS_ARITH_H
#define ZEPS_ARITH_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
