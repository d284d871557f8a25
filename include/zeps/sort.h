/** @file
 *  Sorting and top-K selection. */
#ifndef ZEPS_SORT_H
#define ZEPS_SORT_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
