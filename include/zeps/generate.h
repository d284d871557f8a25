/** @file
 *  Signal generators, windows and resampling. */
#ifndef ZEPS_GENERATE_H
#define ZEPS_GENERATE_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
