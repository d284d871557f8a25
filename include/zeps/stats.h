/** @file
 *  Sums, means, dot products, norms and searches. */
#ifndef ZEPS_STATS_H
#define ZEPS_STATS_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
