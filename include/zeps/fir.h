/** @file
 *  FIR filters and their design. */
#ifndef ZEPS_FIR_H
#define ZEPS_FIR_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
