/** @file
 *  IIR filters and their design. */
#ifndef ZEPS_IIR_H
#define ZEPS_IIR_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
